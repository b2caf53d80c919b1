/*
 * Records where each line of a file starts, then finds the line of an offset by binary search and
 * quotes the text there for messages.
 */
#include "java/source.h"

#include <algorithm>

namespace vanto::Source {

Lines Lines::of(const File& file) {
  Lines lines{file.name, Util::kept_text(file.text), {0}};
  for (std::size_t i = 0; i < file.text.size(); ++i)
    if (file.text[i] == '\n') lines.starts.push_back(static_cast<Pos>(i + 1));
  return lines;
}

int Lines::line_at(Pos pos) const {
  if (pos == no_pos) return 1;
  // The first start beyond `pos` ends its line; `starts` begins with 0, so the count is at least 1.
  return static_cast<int>(std::ranges::upper_bound(starts, pos) - starts.begin());
}

Util::Place Lines::place(Pos pos, std::size_t length) const {
  if (pos == no_pos) return {file_name};
  const auto at = static_cast<std::size_t>(pos);
  // A stretch that would run past the end is quoted as nothing.
  const std::string_view written = at + length <= text.size() ? text.substr(at, length) : "";
  return {file_name, line_at(pos), {}, written};
}

Util::Locate Lines::locate_from(Pos start) const {
  if (start == no_pos) return {};
  return [this, start](std::size_t offset, std::size_t length) {
    return place(start + static_cast<Pos>(offset), length);
  };
}

}  // namespace vanto::Source
