// One run, from the Java files on the command line to the verdict line.
#pragma once

#include <string>
#include <vector>

namespace vanto {

/// The sources of the standard classes, which are parsed before the user's; none under -builtinstd.
std::vector<std::string> library_files();

/// Runs the phases that the settings select. True if everything selected was verified, and
/// under -static, which verifies nothing.
bool invoke();

}  // namespace vanto
