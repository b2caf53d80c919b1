// What the verifier undoes when SIGINT, SIGTERM, SIGHUP, SIGQUIT or SIGPIPE ends it: it stops its
// child processes and removes the files it has only half written. Then the signal takes its usual
// effect, so that whoever started the verifier still sees what ended it. SIGXFSZ ends nothing: a
// write past the file size limit fails, as any other failed write does.
#pragma once

#include <csignal>

namespace vanto::UnixUtil {

inline constexpr int fatal_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};

/// Makes a write past the file size limit fail with EFBIG, for the caller to report, where SIGXFSZ
/// would end the run without a verdict. Programs that are executed get its usual effect back. Part
/// of the start-up.
void fail_writes_past_size_limit();

/// Holds back the fatal signals for the length of a scope.
class SignalHold {
 public:
  SignalHold();
  ~SignalHold() { release(); }
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;

  void release() const;

  static sigset_t signals();

 private:
  sigset_t previous_;
};

/// Something that a fatal signal undoes while it is enlisted, such as a child process or a draft.
/// `undo` runs in the signal handler, so it makes only async-signal-safe calls. A derived class
/// withdraws in its own destructor, since a signal must not reach a half-destroyed object.
class Undoable {
 public:
  Undoable(const Undoable&) = delete;
  Undoable& operator=(const Undoable&) = delete;

  /// Makes the fatal signals undo what is enlisted, unless whoever started us ignores them.
  static void catch_fatal_signals();

  /// For a forked copy: what is enlisted is the original's to undo, not the copy's. The original
  /// ends a copy by SIGTERM, which then undoes what the copy enlists itself.
  static void disown_all_in_copy();

 protected:
  Undoable() = default;
  ~Undoable() { withdraw(); }

  /// From now on a fatal signal undoes this.
  void enlist();
  /// Does nothing if this is not enlisted.
  void withdraw();

  virtual void undo() = 0;

 private:
  static void undo_all_and_die(int signal);

  Undoable* next_ = nullptr;  ///< in the list of what is enlisted, newest first
};

}  // namespace vanto::UnixUtil
