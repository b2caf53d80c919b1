// Reading the command line into the settings of util/settings.h.
#pragma once

#include <string>
#include <vector>

namespace vanto::CmdLine {

/// Applies the options of `argv`, whose first element is the program's name, takes the other
/// arguments for Java files, and ends with `check_soundness`.
///
/// Throws `Exit` after printing the help (status 0) or a malformed option (status 2), and `Failure`
/// for a value that an option cannot read.
void process(const std::vector<std::string>& argv);

/// Sets `unsound`, and says so if an option in use makes the results unsound.
void check_soundness();

}  // namespace vanto::CmdLine
