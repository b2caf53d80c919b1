#include "util/place.h"

#include <fmt/format.h>

namespace vanto::Util {

std::string Place::where() const {
  if (empty()) return {};
  std::string where = line == 0 ? "file " + file : fmt::format("file {}, line {}", file, line);
  if (!within.empty()) where += ", in " + within;
  return where;
}

}  // namespace vanto::Util
