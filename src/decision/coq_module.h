// The module of hints that the user compiles from the pending Coq file of a run, and that the later
// runs of the same name import: whether Coq's own logic proves it, and the names that the lemmas of
// a later run take beside it.
#pragma once

#include <optional>
#include <string>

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
  /// every universe, fixpoint and inductive type of the module is checked in full. A module that
  /// Coq compiled with `-impredicative-set` or `-type-in-type`, or in which it was told to
  /// `Unset Guard Checking`, may prove False from axioms that are consistent in Coq's own logic.
  /// Checked once in the run, by whichever of its processes needs it first, within `seconds`; under
  /// -v a refusal says why.
  bool accepted(int seconds);

  /// Writes the module into `directory`, where Coq finds it.
  void place_in(const Util::PrivateDirectory& directory) const;

 private:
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

/// Why the answer of Coq's checker, run with `-silent -o` on a module, shows no module that Coq's
/// own logic proves, in the words of `accepted`; nothing if it shows one. Anything in the checker's
/// summary of the context that is not known to be harmless, such as what a later version may add,
/// refuses the module.
std::optional<Util::Words> checker_refusal(const Util::RunResult& answer);

}  // namespace vanto::Coq
