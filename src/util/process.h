// Running an external program under a time limit. Every prover is started this way.
//
// The program gets an argument vector (there is no shell) and a process group of its own. That
// group is killed and the program reaped when it ends, when its time is up, and when the verifier
// is interrupted or terminated; the program is also killed when the verifier dies in any other way.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "util/scratch_files.h"

namespace vanto::Util {

/// Where a program's standard input comes from.
struct Source {
  enum class Kind { Text, File };

  static Source text(std::string text) { return {Kind::Text, std::move(text)}; }
  /// A relative path is taken in `Invocation::runs_in`.
  static Source file(std::string path) { return {Kind::File, std::move(path)}; }
  static Source nothing() { return file("/dev/null"); }

  Kind kind;
  std::string value;
};

/// Where a program's standard output or standard error goes. What a program writes reaches the
/// terminal only as a message, `printable`, a line at a time: no byte of it reaches it raw.
struct Sink {
  enum class Kind { Capture, File, Discard, Shown, WithOutput };

  /// Into the `RunResult`.
  static Sink capture() { return {Kind::Capture}; }
  /// Into a file, which is created or emptied as `Util::OutputFile` does it: the run writes it by
  /// name, as it writes the user's outputs. A relative path is taken in `Invocation::runs_in`.
  static Sink file(std::string path) { return {Kind::File, std::move(path)}; }
  /// Into /dev/null.
  static Sink discard() { return {Kind::Discard}; }
  /// Onto the verifier's own stream as it comes, and not into the `RunResult`.
  static Sink inherit() { return {Kind::Shown, {}, true}; }
  /// Into the `RunResult`, and in verbose mode also onto the verifier's own stream as by
  /// `inherit`: for what a prover says besides its answer, such as that its time is up.
  static Sink verbose_only();
  /// For standard error: wherever standard output goes.
  static Sink with_output() { return {Kind::WithOutput}; }

  Kind kind;
  std::string path = {};
  bool shown = false;
};

/// Where a program's environment comes from.
enum class Inherited {
  Ours,     ///< the verifier's own variables, then those of `Invocation::environment`
  Nothing,  ///< those of `Invocation::environment` alone: the program reads nothing else of ours
};

/// `run_with_timeout({.program = "z3", .arguments = {"-in"}, .input = Source::text(problem),
///                    .seconds = 10})`
struct Invocation {
  std::string program;  ///< looked up with `find_program`
  std::vector<std::string> arguments = {};
  std::vector<std::string> environment = {};  ///< `NAME=value`
  Inherited inherited = Inherited::Ours;
  Source input = Source::nothing();
  Sink output = Sink::capture();
  Sink errors = Sink::discard();
  /// The program's working directory: the directory of a file made for it, or a private one,
  /// where it is given the `name()`s of its files.
  WorkingDirectory runs_in = {};
  int seconds = 1;  ///< the wall-clock limit; less than 1 counts as 1
};

struct RunResult {
  enum class Ending {
    Exited,     ///< `code` is the exit status
    Signalled,  ///< `code` is the signal
    TimedOut,   ///< killed at the limit
    Missing,    ///< there is no such program; nothing was started
  };

  Ending ending;
  int code = 0;
  std::string output = {};  ///< what was captured, also before a time-out or a crash
  std::string errors = {};

  bool exited() const { return ending == Ending::Exited; }
  bool succeeded() const { return exited() && code == 0; }
  bool timed_out() const { return ending == Ending::TimedOut; }
  bool missing() const { return ending == Ending::Missing; }
};

/// Runs the program to its end or to its time limit. Input and output may have any size. Throws
/// `SystemError` if the program cannot be started: a file, a pipe or a process cannot be made, or
/// the program cannot be executed. That is reported as by `report_run_without_answer`, and so is a
/// program that is not found (`RunResult::Ending::Missing`), unless it `is_left_out`.
RunResult run_with_timeout(const Invocation& invocation);

/// Runs the programs at the same time, each as `run_with_timeout` runs it alone, and gives their
/// results in the order of `invocations`: for checks that must all pass, which then cost what the
/// longest of them costs. Throws as `run_with_timeout` does, and then stops the others first.
std::vector<RunResult> run_together(std::span<const Invocation> invocations);

/// Whether `program` is left out of the run without a warning: it is not on the search path, and
/// the run names no provers with -usedp. The portfolio is then the provers that are installed; one
/// that the user names and that is missing is a prover that cannot start. Under -v each call that
/// leaves it out says so, as the prover is then skipped for a sequent.
bool is_left_out(const std::string& program);

/// Records a run of `program` that answered nothing for `reason`: it could not be started, or it
/// ran out of memory. The first such run of each program, in the verifier and in all its copies,
/// warns with the reason; the prover gives no verdict, and would not say why.
void report_run_without_answer(std::string_view program, std::string_view reason);

/// Records a run of a prover that did not take place for a trouble that its own warning tells,
/// such as a file for the prover that could not be written.
void count_run_without_answer();

/// How many runs have answered nothing so far, here and in the copies forked after the start-up.
/// A failure to prove that came with one of them refutes nothing.
unsigned runs_without_answer();

/// Makes `report_run_without_answer` warn once in a run for each program and count the runs of the
/// forked copies too. Part of the start-up: it must come before the first fork.
void share_runs_without_answer();

/// The executable file that `program` names: itself if it has a slash, else the first on $PATH.
std::optional<std::string> find_program(const std::string& program);

/// Runs a shell command line without a time limit. Gives its exit status, or 255 after a signal.
int run_command(const std::string& command_line);

}  // namespace vanto::Util
