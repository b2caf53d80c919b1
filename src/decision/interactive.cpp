/*
 * Gathers the goals that a prover leaves open into one file per run, to which several processes
 * append, and words the messages and options around a prover's run. `begin` resets the shared
 * state, `add_failure` makes the file or takes the one another process made, and `end` adds the
 * trailer. Whether the file exists is decided once per run, under a mutex in shared memory, while
 * each process keeps its own handle in `file_`.
 */
#include "decision/interactive.h"

#include <algorithm>
#include <cerrno>

#include "form/decorations.h"
#include "util/format.h"
#include "util/messages.h"
#include "util/scratch_files.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vanto::Interactive {

namespace {

/// Holds the mutex of `PendingFile::Shared`, whose last holder may have been stopped while it held
/// it: what it left is then taken as it is, since it says `Made` only once the file is whole.
class Holding {
 public:
  explicit Holding(pthread_mutex_t& mutex) : mutex_(mutex) {
    // `EOWNERDEAD` still gives this process the lock. Unlocking without marking the mutex
    // consistent would make it unusable for every later holder.
    if (::pthread_mutex_lock(&mutex_) == EOWNERDEAD) ::pthread_mutex_consistent(&mutex_);
  }
  ~Holding() { ::pthread_mutex_unlock(&mutex_); }
  Holding(const Holding&) = delete;
  Holding& operator=(const Holding&) = delete;

 private:
  pthread_mutex_t& mutex_;
};

}  // namespace

// A mutex with default attributes works only among the threads of one process, so it needs
// `PTHREAD_PROCESS_SHARED` to hold between forked copies.
PendingFile::Shared::Shared() {
  pthread_mutexattr_t attributes;
  ::pthread_mutexattr_init(&attributes);
  ::pthread_mutexattr_setpshared(&attributes, PTHREAD_PROCESS_SHARED);
  ::pthread_mutexattr_setrobust(&attributes, PTHREAD_MUTEX_ROBUST);
  ::pthread_mutex_init(&making, &attributes);
  ::pthread_mutexattr_destroy(&attributes);
}

// The shared block is created at the first run and reused by later ones, so its state and failure
// count are set back by hand.
void PendingFile::begin(const std::string& run_name, std::string_view extension, Header header) {
  suffix_ = run_name + std::string(extension);
  header_ = std::move(header);
  file_.reset();
  // No copy of the previous run is left, so nothing else reads what is shared.
  if (!shared_) shared_.emplace();
  (*shared_)->state = Shared::State::Unmade;
  (*shared_)->failed_writes = 0;
}

// The test for `Made` keeps a run without entries from getting a file here, since `write` would
// make one.
void PendingFile::end(std::string_view trailer) {
  if (!trailer.empty() && shared_ && (*shared_)->state == Shared::State::Made) write(trailer);
  file_.reset();
}

const Util::TemporaryFile* PendingFile::file() {
  if (file_ || !shared_) return file_ ? &*file_ : nullptr;
  Shared& shared = **shared_;
  const Holding holding(shared.making);
  // `Unmakeable` matches neither branch, so the result is null with no second attempt or warning.
  if (shared.state == Shared::State::Unmade) {
    make(shared);
  } else if (shared.state == Shared::State::Made) {
    try {
      file_ = Util::file_for_user(shared.made);
    } catch (const SystemError& error) {
      failed_to_write(error);
    }
  }
  return file_ ? &*file_ : nullptr;
}

void PendingFile::make(Shared& shared) {
  try {
    file_ = Util::new_file_for_user("pending_", suffix_);
  } catch (const SystemError& error) {
    Util::voice().warn_unplaced("{}", Util::Quote(error.message()));
    shared.state = Shared::State::Unmakeable;
    return;
  }
  // The others wait for the mutex, so the header comes before anything that they write.
  append(header_());
  // The identity is stored before the state says `Made`. A copy stopped before that leaves
  // `Unmade`, and the next one makes a new file.
  shared.made = file_->identity();
  shared.state = Shared::State::Made;
}

void PendingFile::write(std::string_view text) {
  if (file()) append(text);
}

void PendingFile::append(std::string_view text) {
  if ((*shared_)->failed_writes > 0) return;
  try {
    file_->append(text);
  } catch (const SystemError& error) {
    failed_to_write(error);
  }
}

// The atomic increment returns the old count: three processes that fail at once get 0, 1 and 2,
// and the one with 0 warns.
void PendingFile::failed_to_write(const SystemError& error) {
  // The message names the file, and the reason.
  if ((*shared_)->failed_writes++ == 0) {
    Util::voice().warn_unplaced(
        "Cannot write the pending proofs to {}. It keeps none of them from here on.",
        Util::Quote(error.message()));
  }
}

void PendingFile::add_failure(std::string_view prover, Form goal, std::string_view entry) {
  Util::Voice& voice = Util::voice();
  if (const std::string labels = FormUtil::extract_comments(goal); !labels.empty()) {
    voice.msg(
        fmt::format("Failed proof obligation in {} interface talks about: {}\n", prover, labels));
  }
  // Asking for the file may make it, so that the message can name its path. Where it is null,
  // `write` does nothing either.
  if (const Util::TemporaryFile* pending = file())
    voice.msg("(See file " + pending->path() + " for failed proof obligation.)\n");
  write(entry);
}

std::string lemma_name(const SqObligation& obligation) {
  std::string name = Common::identlike_pos(obligation.pos) + "_" + obligation.name;
  std::ranges::replace_if(
      name, [](char c) { return !Util::isalnum_(c); }, '_');
  return name;
}

// A "TimeOut" in `given` wins: with -timeout at 10 and 5 given, the result holds 5.
Common::Options with_defaults(Common::Options defaults, const Common::Options& given) {
  defaults["TimeOut"] = std::to_string(CmdLine::timeout);
  return Common::merge_opts(std::move(defaults), given);
}

void report_progress(int sequent_number, bool proved) {
  if (sequent_number == 0) return;
  const char* text =
      proved ? "Proof obligation proved valid.\n" : "Failed to show proof obligation valid.\n";
  // The dot stands for a finished run, whether it proved the goal or not.
  Util::voice().amsg(Util::verbose ? text : ".");
}

}  // namespace vanto::Interactive
