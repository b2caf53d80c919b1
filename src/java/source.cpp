#include "java/source.h"

#include <algorithm>

namespace vanto::Source {

std::string location(const std::string& file_name, int line) {
  return "file " + file_name + ", line " + std::to_string(line);
}

std::string File::location() const { return Source::location(name, line); }

Lines Lines::of(const File& file) {
  Lines lines{file.name, {0}};
  for (std::size_t i = 0; i < file.text.size(); ++i)
    if (file.text[i] == '\n') lines.starts.push_back(static_cast<Pos>(i + 1));
  return lines;
}

int Lines::line_at(Pos pos) const {
  if (pos == no_pos) return 1;
  // The first start beyond `pos` ends its line; `starts` begins with 0, so the count is at least 1.
  return static_cast<int>(std::ranges::upper_bound(starts, pos) - starts.begin());
}

std::string Lines::location(Pos pos) const {
  if (pos == no_pos) return "file " + file_name;
  return Source::location(file_name, line_at(pos));
}

Util::Locate Lines::locate_from(Pos start) const {
  if (start == no_pos) return {};
  return [this, start](std::size_t offset) { return location(start + static_cast<Pos>(offset)); };
}

}  // namespace vanto::Source
