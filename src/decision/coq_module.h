// The module of hints that the user compiles from the pending Coq file of a run, and that the later
// runs of the same name import: whether Coq's own logic proves it, and the names that the lemmas of
// a later run take beside it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "util/messages.h"
#include "util/process.h"
#include "util/scratch_files.h"
#include "util/shared_flag.h"

namespace vanto::Coq {

/// The module `already_proven_<run>.vo` of the user's working directory, as it was when the run
/// began. The run reads it once and uses those bytes alone: it has them checked, and puts a copy of
/// them beside each script, so that nothing that the directory holds later stands in for what was
/// checked.
class ProvenModule {
 public:
  /// Forgets the module of the last run, and reads that of `run` where there is one. Comes before
  /// the run forks its copies.
  void read(const std::string& run);

  /// The module's name, for `Require`.
  const std::string& name() const { return name_; }

  bool exists() const { return bytes_.has_value(); }

  /// What the names of the run's lemmas end in, so that the lemmas of its pending file, which
  /// imports the module, can join it: "_" and a digest of the module, or nothing where there is
  /// none. The module's own lemmas were named before it was made, so none of them ends in it.
  const std::string& lemma_suffix() const { return lemma_suffix_; }

  /// Whether Coq's checker, with its default options, proves the module: Set is predicative, and
  /// every universe, fixpoint and inductive type of the module is checked in full, and so is every
  /// library on which it rests besides Coq's standard library and lib/. A module that Coq compiled
  /// with `-impredicative-set` or `-type-in-type`, or in which it was told to `Unset Guard
  /// Checking`, may prove False from axioms that are consistent in Coq's own logic, and so may one
  /// that loads such a library. Nor does a module count that loads a plugin which Coq's own
  /// distribution does not hold. Checked once in the run, by whichever of its processes needs it
  /// first, within `seconds` for each run of Coq; under -v a refusal says why.
  bool accepted(int seconds);

  /// Writes the module into `directory`, where Coq finds it.
  void place_in(const Util::PrivateDirectory& directory) const;

 private:
  /// Why Coq's checks, which `accepted` says, do not pass on the module; nothing if they do.
  std::optional<Util::Words> why_refused(int seconds) const;

  /// Why `answer`, that of Coq's checker run with -norec on the module in `directory`, which holds
  /// it, and that of a second run on the libraries beneath it where it needs one, show no module
  /// that Coq's logic proves, as `accepted` says it; nothing if they show one.
  std::optional<Util::Words> checker_refusal(const Util::PrivateDirectory& directory,
                                             const Util::RunResult& answer, int seconds) const;

  /// Why the module does not count for a plugin that coqc loads with it: the checker loads none,
  /// and one that is not of Coq's own distribution may do anything in every coqc that imports the
  /// module. `answer` is that of coqc on a script that loads the module and prints its plugins,
  /// `configuration` that of `coqc -config`. Nothing where each plugin is one of Coq's own.
  std::optional<Util::Words> plugin_refusal(const Util::RunResult& answer,
                                            const Util::RunResult& configuration) const;

  std::string name_;
  std::optional<std::string> bytes_;
  std::string lemma_suffix_;  ///< made once from the bytes, which every lemma of the run asks
  /// 0 until checked, then one of the verdicts of `accepted`, for all the copies of the run.
  std::optional<UnixUtil::SharedWord> verdict_;
};

/// Runs a program of Coq's, coqc or coqchk, with an environment that names no folder of the user's:
/// Coq then reads its own library, the folders that the arguments name, and the directory where it
/// runs. Whatever `invocation` gives as its environment is replaced.
Util::RunResult run_coq(Util::Invocation invocation);

/// Why the answer of Coq's checker, run with `-o` on a module, shows no module that Coq's
/// own logic proves, in the words of `accepted`; nothing if it shows one. Anything in the checker's
/// summary of the context that is not known to be harmless, such as what a later version may add,
/// refuses the module.
std::optional<Util::Words> checker_refusal(const Util::RunResult& answer);

/// The libraries that the checker's trace, on its standard error without `-silent`, says that it
/// admitted without a check; nothing where the trace does not say of every library of its ordered
/// list whether it checked it or admitted it.
std::optional<std::vector<std::string>> admitted_libraries(std::string_view trace);

/// The plugins that coqc lists after `Print ML Modules`, by the names under which it lists them;
/// nothing if its answer holds anything else after the heading.
std::optional<std::vector<std::string>> loaded_plugins(std::string_view answer);

}  // namespace vanto::Coq
