/*
 * Undoes enlisted work when a fatal signal ends the process. `enlist` installs the handlers on
 * first use and puts the object at the head of a list, which the handler empties, newest first,
 * before the signal takes its default effect.
 */
#include "util/fatal_signals.h"

#include <utility>

namespace vanto::UnixUtil {
namespace {

/// The signal handler walks this list, so it changes only under `SignalHold`.
Undoable* first_enlisted = nullptr;

}  // namespace

// With the signal ignored, such a write fails with EFBIG instead of ending the process.
void fail_writes_past_size_limit() { std::signal(SIGXFSZ, SIG_IGN); }

SignalHold::SignalHold() {
  const sigset_t held = signals();
  ::sigprocmask(SIG_BLOCK, &held, &previous_);
}

// Restores the saved mask rather than unblocking, so releasing an inner hold leaves the signals
// blocked for an outer one.
void SignalHold::release() const { ::sigprocmask(SIG_SETMASK, &previous_, nullptr); }

sigset_t SignalHold::signals() {
  sigset_t set;
  ::sigemptyset(&set);
  for (int signal : fatal_signals) ::sigaddset(&set, signal);
  return set;
}

void Undoable::catch_fatal_signals() {
  static bool caught = false;
  if (std::exchange(caught, true)) return;
  struct sigaction action {};
  action.sa_handler = undo_all_and_die;
  action.sa_mask = SignalHold::signals();
  for (int signal : fatal_signals) {
    struct sigaction previous {};
    ::sigaction(signal, nullptr, &previous);
    // A signal that was already ignored, as under nohup, stays ignored.
    if (previous.sa_handler != SIG_IGN) ::sigaction(signal, &action, nullptr);
  }
}

void Undoable::disown_all_in_copy() {
  first_enlisted = nullptr;
  std::signal(SIGTERM, undo_all_and_die);
}

void Undoable::enlist() {
  catch_fatal_signals();
  const SignalHold hold;
  // Without this, enlisting the first object again would make it its own successor, and a walk of
  // the list would not end.
  withdraw();
  next_ = std::exchange(first_enlisted, this);
}

void Undoable::withdraw() {
  const SignalHold hold;
  for (Undoable** link = &first_enlisted; *link; link = &(*link)->next_) {
    if (*link == this) {
      *link = next_;
      break;
    }
  }
}

void Undoable::undo_all_and_die(int signal) {
  const SignalHold hold;
  while (Undoable* undoable = first_enlisted) {
    // Taken off before `undo`, so that the loop advances and no object is undone twice.
    undoable->withdraw();
    undoable->undo();
  }
  std::signal(signal, SIG_DFL);
  // The signal is blocked here, so it stays pending and ends the process once the mask is
  // restored.
  std::raise(signal);
}

}  // namespace vanto::UnixUtil
