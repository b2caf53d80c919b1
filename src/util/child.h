// The ownership of child processes, below util/process.h and util/forked_copy.h: no child outlives
// its owner or the verifier, and no signal goes to a process that has been reaped.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "util/fatal_signals.h"

namespace vanto::UnixUtil {

class Child : Undoable {
 public:
  /// A program to execute, and the descriptors that become its standard streams.
  struct Program {
    std::string path;
    std::vector<std::string> argv;
    std::vector<std::string> environment;  ///< the whole of it: nothing of ours is added
    int directory_descriptor = -1;         ///< an open directory to run in; negative for ours
    int input, output, errors;
  };

  /// The exit status of a program that could not be executed.
  static constexpr int cannot_execute = 127;

  Child() = default;
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  ~Child() { stop(); }

  /// Starts `program` as the leader of a new process group. Throws `SystemError` if no process can
  /// be made, or if the program cannot be executed in it; that process is reaped.
  void execute(const Program& program);

  enum class Side { Parent, Copy };

  /// Forks the verifier, and returns in both processes. The copy must leave by `_exit`.
  Side fork();

  int pid() const { return pid_; }

  /// Whether the child has ended; it is not reaped by asking.
  bool has_ended() const;

  /// Ends the child if it still runs, with whatever it has started, and reaps it.
  void stop();

  /// Reaps a child that is about to end by itself. Signals are held back meanwhile.
  void wait();

  /// The status that wait(2) gave, once the child has been reaped.
  std::optional<int> status() const { return status_; }

 private:
  void adopt(int pid);
  void undo() override { stop(); }
  static void prepare_for_children();

  int pid_ = 0;  ///< 0 when there is nothing to reap
  bool leads_group_ = false;
  std::optional<int> status_;
};

}  // namespace vanto::UnixUtil
