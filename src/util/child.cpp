#include "util/child.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <utility>

#include "util/errors.h"

namespace vanto::UnixUtil {
namespace {

/// Has `signal` sent to this process when `parent` dies, which it may have done already.
void die_with(pid_t parent, int signal) {
  ::prctl(PR_SET_PDEATHSIG, signal);
  if (::getppid() != parent) ::_exit(Child::cannot_execute);
}

/// A stream that the program inherits is left as it is, even if it is closed.
bool redirect(int stream, int target) { return target == stream || ::dup2(target, stream) >= 0; }

/// The child's side of `vfork`. It shares the parent's memory, so it only makes system calls, and
/// leaves the reason why it could not execute the program in `failure`.
[[noreturn]] void become(const Child::Program& program, char* const argv[], char* const envp[],
                         pid_t parent, const SignalHold& hold, volatile int& failure) {
  ::setpgid(0, 0);
  die_with(parent, SIGKILL);
  for (int signal : fatal_signals) std::signal(signal, SIG_DFL);
  std::signal(SIGXFSZ, SIG_DFL);
  hold.release();
  const bool ready =
      redirect(STDIN_FILENO, program.input) && redirect(STDOUT_FILENO, program.output) &&
      redirect(STDERR_FILENO, program.errors) &&
      (program.directory_descriptor < 0 || ::fchdir(program.directory_descriptor) == 0);
  if (ready) ::execvpe(program.path.c_str(), argv, envp);
  failure = errno;
  ::_exit(Child::cannot_execute);
}

/// The texts, followed by a null pointer.
std::vector<char*> c_list(const std::vector<std::string>& texts) {
  std::vector<char*> list;
  for (const std::string& text : texts) list.push_back(const_cast<char*>(text.c_str()));
  list.push_back(nullptr);
  return list;
}

/// Unlike `fork`, `vfork` takes no time that grows with the memory in use. The parent goes on only
/// once the child has executed the program or ended, so `failure` is final by then.
[[gnu::noinline]] pid_t spawn(const Child::Program& program, char* const argv[], char* const envp[],
                              const SignalHold& hold, int& failure) {
  const pid_t parent = ::getpid();
  volatile int reason = 0;
  const pid_t pid = ::vfork();
  if (pid == 0) become(program, argv, envp, parent, hold, reason);
  failure = reason;
  return pid;
}

}  // namespace

void Child::execute(const Program& program) {
  const std::vector<char*> argv = c_list(program.argv);
  const std::vector<char*> envp = c_list(program.environment);

  prepare_for_children();
  const SignalHold hold;
  leads_group_ = true;
  int failure = 0;
  adopt(spawn(program, argv.data(), envp.data(), hold, failure));
  if (failure == 0) return;
  wait();
  throw SystemError(program.path, failure);
}

Child::Side Child::fork() {
  prepare_for_children();
  const SignalHold hold;
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid != 0) {
    adopt(pid);
    return Side::Parent;
  }
  // The siblings are not the copy's to stop. It is ended by SIGTERM, not SIGKILL, so that it can
  // take the process group of its prover with it.
  disown_all_in_copy();
  die_with(parent, SIGTERM);
  return Side::Copy;
}

bool Child::has_ended() const {
  siginfo_t info{};
  return pid_ == 0 || ::waitid(P_PID, pid_, &info, WEXITED | WNOHANG | WNOWAIT) != 0 ||
         info.si_pid != 0;
}

void Child::stop() {
  if (pid_ == 0) return;
  const SignalHold hold;
  // Until it is reaped the child keeps its number, so this cannot reach a stranger.
  if (leads_group_) ::kill(-pid_, SIGKILL);
  ::kill(pid_, leads_group_ ? SIGKILL : SIGTERM);
  wait();
}

void Child::wait() {
  if (pid_ == 0) return;
  const SignalHold hold;
  int status = 0;
  if (TEMP_FAILURE_RETRY(::waitpid(pid_, &status, 0)) == pid_) status_ = status;
  pid_ = 0;
  withdraw();
}

void Child::adopt(int pid) {
  if (pid < 0) throw SystemError("fork", errno);
  pid_ = pid;
  enlist();
}

void Child::prepare_for_children() {
  std::fflush(nullptr);
  static bool prepared = false;
  if (std::exchange(prepared, true)) return;

  // If whoever started us ignores SIGCHLD, children would be reaped behind our back.
  std::signal(SIGCHLD, SIG_DFL);
  // Before the fork, so that a copy catches them too.
  catch_fatal_signals();
}

}  // namespace vanto::UnixUtil
