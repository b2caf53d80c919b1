#include "util/place.h"

#include <fmt/format.h>

#include <deque>

namespace vanto::Util {

std::string Place::where() const {
  if (empty()) return {};
  std::string where =
      line == 0 ? "file " + file.str() : fmt::format("file {}, line {}", file.str(), line);
  if (!within.empty()) where += ", in " + within.str();
  return where;
}

std::string_view kept_text(std::string text) {
  // A deque never moves what it holds, so the views into its texts stay valid.
  static std::deque<std::string> kept;
  return kept.emplace_back(std::move(text));
}

}  // namespace vanto::Util
