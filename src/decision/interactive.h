// What the interfaces to Isabelle and Coq share: their messages, and the file in which each
// collects the sequents that are left for the user to prove.
#pragma once

#include <pthread.h>

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "form/sequent.h"
#include "util/errors.h"
#include "util/process.h"
#include "util/scratch_files.h"
#include "util/shared_flag.h"

namespace vanto::Interactive {

/// The pending proofs of one run. The file is made when the first entry is added, by whichever
/// process of the run adds it: forked copies of the verifier may add entries at the same time, and
/// all of them write to the one file. A run that leaves nothing to the user makes none.
class PendingFile {
 public:
  using Header = std::function<std::string()>;

  /// Begins the pending proofs of a run. Its file, once made, is named after `run_name` with
  /// `extension`, and opens with what `header` gives then. Comes before the run forks its copies.
  void begin(const std::string& run_name, std::string_view extension, Header header);
  /// Ends the pending proofs of the run with `trailer`, where its file was made.
  void end(std::string_view trailer = {});

  /// Tells the user that `prover` has left this goal to them, and writes `entry`. If the file
  /// cannot be made, the first process of the run to see it warns. If writing fails, the first
  /// process of the run to see it warns, and none writes to the file again: no verdict depends on
  /// it, and what it keeps is then a beginning of the entries, with none missing in between.
  void add_failure(std::string_view prover, Form goal, std::string_view entry);

 private:
  /// What the processes of a run share of its file.
  struct Shared {
    Shared();

    /// Held while the file is made. Robust, since a copy may be stopped while it holds it.
    pthread_mutex_t making;
    enum class State { Unmade, Made, Unmakeable } state = State::Unmade;
    Util::TemporaryFile::Identity made;  ///< once `Made`
    std::atomic<unsigned> failed_writes = 0;
  };

  /// The file of the run, made by this process or by the copy that came first; null where it
  /// cannot be made or taken.
  const Util::TemporaryFile* file();
  /// Makes the file, with its header, and says so to the other processes of the run.
  void make(Shared& shared);
  /// Writes `text` to the file of the run, making it first where no process has.
  void write(std::string_view text);
  /// Writes `text` to the file that this process holds.
  void append(std::string_view text);
  /// The first process of the run to fail warns; none writes to the file again.
  void failed_to_write(const SystemError& error);

  std::string suffix_;
  Header header_;
  std::optional<Util::TemporaryFile> file_;
  std::optional<UnixUtil::SharedValue<Shared>> shared_;
};

/// The position and the name of the obligation, in letters, digits and underscores.
std::string lemma_name(const SqObligation& obligation);

/// `given` over the defaults of a prover and the time limit of -timeout.
Common::Options with_defaults(Common::Options defaults, const Common::Options& given);

/// Shows the outcome of a prover's run, unless the obligation was not split.
void report_progress(int sequent_number, bool proved);

}  // namespace vanto::Interactive
