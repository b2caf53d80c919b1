// Reading the command line into the settings of util/settings.h.
#pragma once

#include <string>
#include <vector>

namespace vanto::CmdLine {

/// The names that the command line takes from the modules above util/, which it cannot include.
struct Vocabulary {
  std::vector<std::string> provers;  ///< the identifiers for -usedp and -excludedp
};

/// Applies the options of `argv`, whose first element is the program's name, takes the other
/// arguments for Java files, checks the provers against `known`, says which options the run will
/// not read, and ends with `check_soundness`.
///
/// Throws `Exit` after printing the help (status 0), or a malformed option, a value that the option
/// does not take or a prover that is not known (status 2). A handler tells the value that it does
/// not take by `InvalidArgument`, whose message says what it expects; any other exception of a
/// handler passes.
void process(const std::vector<std::string>& argv, const Vocabulary& known);

/// Sets `unsound`, and says so if an option in use makes the results unsound.
void check_soundness();

}  // namespace vanto::CmdLine
