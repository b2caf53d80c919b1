#include "util/large_stack.h"

#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

namespace vanto::Util {
namespace {

constexpr std::size_t megabyte = 1 << 20;
constexpr std::size_t guard_size = megabyte;

/// The start of the inaccessible pages below the stack.
std::uintptr_t guard_start = 0;
struct sigaction previous_fault_action;

void report_overflow(int signal, siginfo_t* info, void*) {
  if (reinterpret_cast<std::uintptr_t>(info->si_addr) - guard_start < guard_size) {
    constexpr std::string_view report = "Vanto exception thrown:\nStack_overflow\n";
    [[maybe_unused]] const auto written = ::write(STDOUT_FILENO, report.data(), report.size());
    ::_exit(EXIT_FAILURE);
  }
  // Any other fault strikes again on return, and is then handled as it would have been.
  ::sigaction(signal, &previous_fault_action, nullptr);
}

/// Makes the calling thread report an overflow, for the length of a scope.
class OverflowWatch {
 public:
  OverflowWatch() {
    static char handler_stack[1 << 16];
    const stack_t alternate{.ss_sp = handler_stack, .ss_flags = 0, .ss_size = sizeof handler_stack};
    ::sigaltstack(&alternate, &previous_stack_);
    struct sigaction action {};
    action.sa_sigaction = report_overflow;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    ::sigaction(SIGSEGV, &action, &previous_fault_action);
  }

  ~OverflowWatch() {
    ::sigaction(SIGSEGV, &previous_fault_action, nullptr);
    ::sigaltstack(&previous_stack_, nullptr);
  }

 private:
  stack_t previous_stack_{};
};

/// As large a stack as the limit on address space allows, or none.
std::span<char> map_stack() {
  for (std::size_t size = 1024 * megabyte; size >= 16 * megabyte; size /= 4) {
    void* start = ::mmap(nullptr, size, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
    if (start == MAP_FAILED) continue;
    ::mprotect(start, guard_size, PROT_NONE);
    guard_start = reinterpret_cast<std::uintptr_t>(start);
    return std::span(static_cast<char*>(start), size).subspan(guard_size);
  }
  return {};
}

struct Job {
  const std::function<int()>& body;
  sigset_t signal_mask = {};
  int result = 0;
};

void* run_job(void* argument) {
  Job& job = *static_cast<Job*>(argument);
  ::pthread_sigmask(SIG_SETMASK, &job.signal_mask, nullptr);
  const OverflowWatch watch;
  job.result = job.body();
  return nullptr;
}

}  // namespace

// A thread is the portable way to choose a stack. The first thread only waits, with all signals
// blocked, so the program still behaves as one with a single thread.
int run_on_large_stack(const std::function<int()>& body) {
  const std::span<char> stack = map_stack();
  if (stack.empty()) return body();
  ::mallopt(M_ARENA_MAX, 1);

  Job job{body};
  sigset_t all_signals;
  ::sigfillset(&all_signals);
  ::pthread_sigmask(SIG_BLOCK, &all_signals, &job.signal_mask);

  pthread_attr_t attributes;
  ::pthread_attr_init(&attributes);
  ::pthread_attr_setstack(&attributes, stack.data(), stack.size());
  pthread_t thread;
  const bool started = ::pthread_create(&thread, &attributes, run_job, &job) == 0;
  ::pthread_attr_destroy(&attributes);
  if (started) ::pthread_join(thread, nullptr);

  ::pthread_sigmask(SIG_SETMASK, &job.signal_mask, nullptr);
  return started ? job.result : body();
}

}  // namespace vanto::Util
