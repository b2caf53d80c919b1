// Reading the command line into the settings of util/settings.h.
#pragma once

#include <string>
#include <string_view>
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

/// A class, method or lemma named on the command line that the program lacks.
struct UnknownName {
  std::string_view option;         ///< "-method"
  std::string_view kind;           ///< "method"
  std::string_view kinds;          ///< "methods"
  std::string_view name;           ///< the name that matches nothing, "nosuch"
  std::string_view owner;          ///< the class of the method or lemma; empty for a class
  std::vector<std::string> known;  ///< the names of that kind, in the owner, that exist
};

/// Refuses the name as a command line that cannot be read is refused, with status 2. The message
/// lists the names that exist, the closest to the one given first.
[[noreturn]] void refuse_unknown(const UnknownName& unknown);

}  // namespace vanto::CmdLine
