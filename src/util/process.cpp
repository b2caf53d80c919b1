#include "util/process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <list>
#include <span>
#include <string_view>
#include <utility>

#include "util/child.h"
#include "util/descriptor.h"
#include "util/files.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/settings.h"
#include "util/shared_flag.h"

namespace vanto::Util {
namespace {

using UnixUtil::Child;
using UnixUtil::Descriptor;
using Ending = RunResult::Ending;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

/// The file `path`, a relative one in `directory` if that is open.
Descriptor open_in(int directory, const std::string& path, int flags) {
  return {::openat(directory < 0 ? AT_FDCWD : directory, path.c_str(), flags | O_CLOEXEC), path};
}

/// A text is handed over in an anonymous file rather than a pipe, so that neither side can block
/// the other, and a program that stops reading sends us no SIGPIPE.
Descriptor open_source(const Source& source, int directory) {
  if (source.kind == Source::Kind::File) return open_in(directory, source.value, O_RDONLY);
  Descriptor file(::memfd_create("input", MFD_CLOEXEC), "standard input");
  file.write_all(source.value);
  ::lseek(file.number(), 0, SEEK_SET);
  return file;
}

/// An output stream of the program, and what has been captured of it.
struct Stream {
  /// `show` prints what is to be shown of the stream, on the verifier's stream of the same name.
  Stream(const Sink& sink, int directory, void (Voice::*show)(std::string_view))
      : show(sink.shown ? show : nullptr), kept(sink.kind == Sink::Kind::Capture) {
    if (sink.kind == Sink::Kind::Capture || sink.kind == Sink::Kind::Shown) {
      ends = UnixUtil::make_pipe();
    } else if (sink.kind == Sink::Kind::File) {
      // Kept open until the program has ended, for a file that is made gets its mode only then.
      file.emplace(sink.path, OutputFile::Opening::Emptied, directory);
    } else if (sink.kind == Sink::Kind::Discard) {
      ends.write_end = Descriptor::open("/dev/null", O_WRONLY);
    }
  }

  /// The descriptor for the program: every sink but `WithOutput` opens one.
  int target() const { return file ? file->descriptor() : ends.write_end.number(); }

  void capture_some() {
    const std::size_t read_from = text.size();
    if (!ends.read_end.read_some(text)) ends.read_end.close();
    // Whole lines, so that no character is cut in two and escaped as foreign bytes. Only what has
    // just come is searched, so that a program that writes no line break costs no more.
    const std::size_t line_end = std::string_view(text).substr(read_from).rfind('\n');
    if (line_end != std::string_view::npos) show_up_to(read_from + line_end + 1);
  }

  /// Shows what is left once the program has ended.
  void show_rest() { show_up_to(text.size()); }

  void show_up_to(std::size_t end) {
    if (!show || end <= shown_up_to) return;
    (voice().*show)(std::string_view(text).substr(shown_up_to, end - shown_up_to));
    shown_up_to = end;
    // What is only shown need not be held: a program that the user watches may run for days.
    if (!kept) text.erase(0, std::exchange(shown_up_to, 0));
  }

  UnixUtil::Pipe ends;
  std::optional<OutputFile> file;
  std::string text;
  void (Voice::*show)(std::string_view);
  bool kept;  ///< whether the text goes into the `RunResult`
  std::size_t shown_up_to = 0;
};

/// A descriptor that becomes readable when `child` ends; closed if the kernel has no such thing.
Descriptor watch_end_of(const Child& child) {
  const int fd = static_cast<int>(::syscall(SYS_pidfd_open, child.pid(), 0));
  return fd < 0 ? Descriptor() : Descriptor(fd, "child");
}

/// Waits at most `limit` for any of `watched`. Closed descriptors are passed over.
void wait_for(std::span<pollfd> watched, milliseconds limit) {
  if (TEMP_FAILURE_RETRY(::poll(watched.data(), watched.size(), static_cast<int>(limit.count()))) <
      0) {
    throw SystemError("poll", errno);
  }
}

RunResult result_of(int wait_status) {
  if (WIFEXITED(wait_status)) return {Ending::Exited, WEXITSTATUS(wait_status)};
  return {Ending::Signalled, WTERMSIG(wait_status)};
}

/// Where a program was found, or why it was not: ENOENT for nothing at its name, EACCES for a file
/// there that may not be executed, as the system's search would say.
struct Location {
  std::optional<std::string> path;
  int error = ENOENT;
};

/// Whether `path` names an executable file; a file there that is not one is noted in `location`.
bool is_executable_file(const std::string& path, Location& location) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
  if (S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0) return true;
  location.error = EACCES;
  return false;
}

/// The executable file that `program` names: itself if it has a slash, else the first on $PATH.
/// An entry of $PATH that is empty or relative is passed over: it names a directory by the working
/// directory, which would let whoever may write that one choose the program.
Location locate(const std::string& program) {
  Location location;
  if (program.find('/') != std::string::npos) {
    if (is_executable_file(program, location)) location.path = program;
    return location;
  }
  const char* variable = std::getenv("PATH");
  const std::string search_path = variable ? variable : "/bin:/usr/bin";
  for (std::size_t start = 0; start <= search_path.size();) {
    const std::size_t end = std::min(search_path.find(':', start), search_path.size());
    const std::string directory = search_path.substr(start, end - start);
    const std::string candidate = directory + "/" + program;
    if (directory.starts_with('/') && is_executable_file(candidate, location)) {
      location.path = candidate;
      return location;
    }
    start = end + 1;
  }
  return location;
}

/// Whether `program`, at `location`, is not installed, and no -usedp asks for it; -v says so, for
/// the prover then answers nothing without having run.
bool is_left_out(const std::string& program, const Location& location) {
  if (location.path || location.error != ENOENT || !CmdLine::used_provers.empty()) return false;
  voice().msg(program + " is not on the search path.\n");
  return true;
}

/// A path that stays right when the child changes its directory.
std::string absolute(const std::string& path) {
  char directory[PATH_MAX];
  if (path.starts_with('/') || !::getcwd(directory, sizeof directory)) return path;
  return directory + ("/" + path);
}

/// Set for each run that answered nothing, and the programs of those that have warned. Shared by
/// `share_runs_without_answer`.
UnixUtil::RunFlag unanswered_runs;
UnixUtil::RunShared<UnixUtil::SharedNames> programs_told;

/// The system's reason, or the verifier's own where the system gave none.
std::string reason_of(const SystemError& error) {
  return error.error_number != 0 ? std::strerror(error.error_number) : error.message();
}

/// The result of a run of `program`, which is not at `location`.
RunResult missing(const std::string& program, const Location& location) {
  if (!is_left_out(program, location)) {
    const bool searched = location.error == ENOENT && program.find('/') == std::string::npos;
    report_run_without_answer(program,
                              searched ? "not on the search path" : std::strerror(location.error));
  }
  return {Ending::Missing, Child::cannot_execute};
}

/// The whole environment of the program that `invocation` runs.
std::vector<std::string> environment_of(const Invocation& invocation) {
  std::vector<std::string> variables;
  if (invocation.inherited == Inherited::Ours)
    for (char** variable = environ; *variable; ++variable) variables.emplace_back(*variable);
  return concat(std::move(variables), invocation.environment);
}

/// A program that runs, with its streams, until its result is known.
class Run {
 public:
  /// Opens the files of the program, and starts it unless it is missing.
  explicit Run(const Invocation& invocation)
      : program_(invocation.program),
        // The files come first, so that no stale answer stays in them when the program is missing.
        input_(open_source(invocation.input, invocation.runs_in.descriptor())),
        output_(invocation.output, invocation.runs_in.descriptor(), &Voice::amsg),
        errors_(invocation.errors, invocation.runs_in.descriptor(), &Voice::emsg) {
    const Location location = locate(program_);
    const auto& path = location.path;
    if (!path) {
      result_ = missing(program_, location);
      return;
    }
    const bool merged = invocation.errors.kind == Sink::Kind::WithOutput;
    child_.execute({.path = absolute(*path),
                    .argv = concat(std::vector{program_}, invocation.arguments),
                    .environment = environment_of(invocation),
                    .directory_descriptor = invocation.runs_in.descriptor(),
                    .input = input_.number(),
                    .output = output_.target(),
                    .errors = merged ? STDOUT_FILENO : errors_.target()});
    output_.ends.write_end.close();
    errors_.ends.write_end.close();
    end_watch_ = watch_end_of(child_);
    deadline_ = Clock::now() + std::chrono::seconds(std::max(invocation.seconds, 1));
  }

  const std::string& program() const { return program_; }

  /// Whether the result is still to come.
  bool running() const { return !result_; }

  Clock::time_point deadline() const { return deadline_; }

  /// Whether the end of the program wakes `wait_for`; if not, it is to be asked for often.
  bool end_is_watched() const { return end_watch_.is_open(); }

  /// The output, the errors and the end of the program, for `wait_for`.
  std::array<pollfd, 3> watched() const {
    return {{{output_.ends.read_end.number(), POLLIN, 0},
             {errors_.ends.read_end.number(), POLLIN, 0},
             {end_watch_.number(), POLLIN, 0}}};
  }

  /// Reads the streams that `watched`, as `wait_for` left it, shows to be ready. Returns whether a
  /// stream was read.
  bool read(std::span<const pollfd, 3> watched) {
    if (watched[0].revents != 0) output_.capture_some();
    if (watched[1].revents != 0) errors_.capture_some();
    return watched[0].revents != 0 || watched[1].revents != 0;
  }

  /// Stops and reaps the program, and takes its result, once it has ended or its time is up.
  void finish_if_due() {
    if (result_ || (!child_.has_ended() && Clock::now() < deadline_)) return;
    const bool in_time = child_.has_ended();
    child_.stop();
    // Take what is in the pipes without waiting for their end: a process that has left the group
    // could hold them open for ever.
    const auto last_call = Clock::now() + std::chrono::seconds(1);
    for (auto streams = watched(); Clock::now() < last_call; streams = watched()) {
      wait_for(streams, milliseconds(0));
      if (!read(streams)) break;
    }
    output_.show_rest();
    errors_.show_rest();
    if (!in_time) voice().msg("Timeout occurred.");
    if (!child_.status()) throw SystemError(program_, ECHILD);

    RunResult result = in_time ? result_of(*child_.status()) : RunResult{Ending::TimedOut, SIGKILL};
    if (output_.kept) result.output = std::move(output_.text);
    if (errors_.kept) result.errors = std::move(errors_.text);
    result_ = std::move(result);
  }

  RunResult result() && { return std::move(*result_); }

 private:
  std::string program_;
  Descriptor input_;
  Stream output_;
  Stream errors_;
  Child child_;
  Descriptor end_watch_;
  Clock::time_point deadline_;
  std::optional<RunResult> result_;
};

/// Captures the output of every run until each program has ended or its time is up, and takes
/// their results.
void supervise(std::list<Run>& runs) {
  for (;;) {
    std::vector<pollfd> watched;
    auto next_deadline = Clock::time_point::max();
    bool ends_watched = true;
    for (Run& run : runs) {
      run.finish_if_due();
      if (!run.running()) continue;
      append(watched, run.watched());
      next_deadline = std::min(next_deadline, run.deadline());
      ends_watched &= run.end_is_watched();
    }
    if (watched.empty()) return;
    const milliseconds longest_wait(ends_watched ? INT_MAX : 1);
    const auto left = std::chrono::ceil<milliseconds>(next_deadline - Clock::now());
    wait_for(watched, std::clamp(left, milliseconds(0), longest_wait));
    auto entries = std::span(watched).begin();
    for (Run& run : runs) {
      if (!run.running()) continue;
      run.read(std::span<const pollfd, 3>(entries, 3));
      entries += 3;
    }
  }
}

}  // namespace

Sink Sink::verbose_only() { return {Kind::Capture, {}, verbose}; }

RunResult run_with_timeout(const Invocation& invocation) {
  return std::move(run_together(std::span(&invocation, 1)).front());
}

std::vector<RunResult> run_together(std::span<const Invocation> invocations) {
  std::list<Run> runs;
  for (const Invocation& invocation : invocations) {
    try {
      runs.emplace_back(invocation);
    } catch (const SystemError& error) {
      report_run_without_answer(invocation.program, reason_of(error));
      throw;
    }
  }
  try {
    supervise(runs);
  } catch (const SystemError& error) {
    for (const Run& run : runs)
      if (run.running()) report_run_without_answer(run.program(), reason_of(error));
    throw;
  }
  std::vector<RunResult> results;
  for (Run& run : runs) results.push_back(std::move(run).result());
  return results;
}

bool is_left_out(const std::string& program) { return is_left_out(program, locate(program)); }

void report_run_without_answer(std::string_view program, std::string_view reason) {
  count_run_without_answer();
  if (!programs_told.get().add_first(program)) return;
  voice().warn_unplaced("Cannot run {}: {}. A prover that cannot run gives no verdict.",
                        Quote(program), Quote(reason));
}

void count_run_without_answer() { unanswered_runs.get().set_first(); }

unsigned runs_without_answer() { return unanswered_runs.get().times_set(); }

void share_runs_without_answer() {
  unanswered_runs.share();
  programs_told.share();
}

std::optional<std::string> find_program(const std::string& program) { return locate(program).path; }

int run_command(const std::string& command_line) {
  const RunResult result = run_with_timeout({.program = "/bin/sh",
                                             .arguments = {"-c", command_line},
                                             .output = Sink::inherit(),
                                             .errors = Sink::inherit(),
                                             .seconds = INT_MAX});
  if (result.missing()) throw SystemError("/bin/sh", ENOENT);
  return result.exited() ? result.code : 255;
}

}  // namespace vanto::Util
