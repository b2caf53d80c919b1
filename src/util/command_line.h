// Reading the command line into the settings of util/settings.h.
#pragma once

#include <string>
#include <vector>

#include "util/common.h"

namespace vanto::CmdLine {

/// A prover as the command line knows it.
struct KnownProver {
  std::string id;               ///< for -usedp and -excludedp
  Common::OptionSpecs options;  ///< what it takes after its identifier in -usedp
};

/// The names that the command line takes from the modules above util/, which it cannot include.
struct Vocabulary {
  std::vector<KnownProver> provers;
};

/// Applies the options of `argv`, whose first element is the program's name, takes the other
/// arguments for Java files, checks the provers and their options against `known`, says which
/// options the run will not read, and ends with `check_soundness`.
///
/// Throws `Exit` after printing the help (status 0), or a malformed option, a value that the option
/// does not take, a prover that is not known or an option or value that its prover does not take
/// (status 2), whatever -resilient says. A handler tells the value that it does not take by
/// `InvalidArgument`, whose message says what it expects; any other exception of a handler passes.
void process(const std::vector<std::string>& argv, const Vocabulary& known);

/// Sets `unsound`, and says so if an option in use makes the results unsound.
void check_soundness();

}  // namespace vanto::CmdLine
