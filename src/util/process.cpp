#include "util/process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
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

/// Waits at most `limit` for output or for `wake_up`. Returns whether a stream was read.
bool capture_some(Stream& output, Stream& errors, const Descriptor& wake_up, milliseconds limit) {
  pollfd watched[] = {{output.ends.read_end.number(), POLLIN, 0},
                      {errors.ends.read_end.number(), POLLIN, 0},
                      {wake_up.number(), POLLIN, 0}};
  if (TEMP_FAILURE_RETRY(::poll(watched, std::size(watched), static_cast<int>(limit.count()))) <
      0) {
    throw SystemError("poll", errno);
  }
  if (watched[0].revents != 0) output.capture_some();
  if (watched[1].revents != 0) errors.capture_some();
  return watched[0].revents != 0 || watched[1].revents != 0;
}

/// Captures until `child` ends or `deadline` passes, then stops and reaps it. Returns whether it
/// ended in time.
bool supervise(Child& child, Stream& output, Stream& errors, Clock::time_point deadline) {
  const Descriptor end_watch = watch_end_of(child);
  const milliseconds longest_wait(end_watch.is_open() ? INT_MAX : 1);
  while (!child.has_ended() && Clock::now() < deadline) {
    const auto left = std::chrono::ceil<milliseconds>(deadline - Clock::now());
    capture_some(output, errors, end_watch, std::clamp(left, milliseconds(0), longest_wait));
  }
  const bool in_time = child.has_ended();
  child.stop();
  // Take what is in the pipes without waiting for their end: a process that has left the group
  // could hold them open for ever.
  const auto last_call = Clock::now() + std::chrono::seconds(1);
  while (capture_some(output, errors, Descriptor(), milliseconds(0)) && Clock::now() < last_call) {
  }
  return in_time;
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

RunResult run_in_time(const Invocation& invocation) {
  // The files come first, so that no stale answer stays in them when the program is missing.
  const int directory = invocation.runs_in.descriptor();
  const Descriptor input = open_source(invocation.input, directory);
  Stream output(invocation.output, directory, &Voice::amsg);
  Stream errors(invocation.errors, directory, &Voice::emsg);
  const Location location = locate(invocation.program);
  const auto& path = location.path;
  if (!path) return missing(invocation.program, location);

  const bool merged = invocation.errors.kind == Sink::Kind::WithOutput;
  Child child;
  child.execute({.path = absolute(*path),
                 .argv = concat(std::vector{invocation.program}, invocation.arguments),
                 .environment = environment_of(invocation),
                 .directory_descriptor = directory,
                 .input = input.number(),
                 .output = output.target(),
                 .errors = merged ? STDOUT_FILENO : errors.target()});
  output.ends.write_end.close();
  errors.ends.write_end.close();

  const auto deadline = Clock::now() + std::chrono::seconds(std::max(invocation.seconds, 1));
  const bool in_time = supervise(child, output, errors, deadline);
  output.show_rest();
  errors.show_rest();
  if (!in_time) voice().msg("Timeout occurred.");
  if (!child.status()) throw SystemError(invocation.program, ECHILD);

  RunResult result = in_time ? result_of(*child.status()) : RunResult{Ending::TimedOut, SIGKILL};
  if (output.kept) result.output = std::move(output.text);
  if (errors.kept) result.errors = std::move(errors.text);
  return result;
}

}  // namespace

Sink Sink::verbose_only() { return {Kind::Capture, {}, verbose}; }

RunResult run_with_timeout(const Invocation& invocation) {
  try {
    return run_in_time(invocation);
  } catch (const SystemError& error) {
    report_run_without_answer(invocation.program, reason_of(error));
    throw;
  }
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
