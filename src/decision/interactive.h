// What the interfaces to Isabelle and Coq share: their messages, and the file in which each
// collects the sequents that are left for the user to prove.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "form/sequent.h"
#include "util/process.h"
#include "util/scratch_files.h"
#include "util/shared_flag.h"

namespace vanto::Interactive {

/// The pending proofs of one run. Forked copies of the verifier may append at the same time.
class PendingFile {
 public:
  /// Creates a new temporary file. If that fails, warns and stays closed.
  bool open(const std::string& run_name, std::string_view extension);
  /// Removes the file if no process of the run has added an entry to it: the user has nothing to
  /// prove there.
  void close();

  /// Does nothing unless the file is open. If writing fails, the first process of the run to see
  /// it warns, and none writes to the file again: no verdict depends on it, and what it keeps is
  /// then a beginning of the entries, with none missing in between.
  void write(std::string_view text);

  /// Tells the user that `prover` has left this goal to them, and writes `entry`. Texts other than
  /// entries, such as a header, go through `write`.
  void add_failure(std::string_view prover, Form goal, std::string_view entry);

 private:
  std::optional<Util::TemporaryFile> file_;
  std::string path_;  ///< of the last file opened, for messages
  /// Made anew by each `open`, before the run forks its copies.
  std::optional<UnixUtil::SharedFlag> unwritable_;
  std::optional<UnixUtil::SharedFlag> has_entries_;
};

/// The position and the name of the obligation, in letters, digits and underscores.
std::string lemma_name(const SqObligation& obligation);

/// `given` over the defaults of a prover and the time limit of -timeout.
Common::Options with_defaults(Common::Options defaults, const Common::Options& given);

/// Shows the outcome of a prover's run, unless the obligation was not split.
void report_progress(int sequent_number, bool proved);

}  // namespace vanto::Interactive
