/*
 * Runs a function in a forked child, which writes its text to a pipe and exits. `answer` and
 * `wait_for_any` both gather that text through `receive_some`, which closes `pipe_` at the end of
 * the stream. The exit status then tells a whole answer from a failed one.
 */
#include "util/forked_copy.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "util/errors.h"
#include "util/process.h"

namespace vanto::UnixUtil {
namespace {

/// The whole life of a copy. No exception may leave it, or the copy would go on as the verifier.
[[noreturn]] void send_and_exit(const std::function<std::string()>& work, const Descriptor& pipe) {
  int status = EXIT_SUCCESS;
  try {
    pipe.write_all(work());
  } catch (...) {
    status = EXIT_FAILURE;
  }
  // `_exit` skips the flushing of stdio buffers.
  std::fflush(nullptr);
  ::_exit(status);
}

}  // namespace

ForkedCopy::ForkedCopy(const std::function<std::string()>& work) {
  try {
    Pipe pipe = make_pipe();
    if (child_.fork() == Child::Side::Copy) send_and_exit(work, pipe.write_end);
    pipe_ = std::move(pipe.read_end);
  } catch (const SystemError& error) {
    // The copy has ended at once, without an answer.
    Util::report_run_without_answer("a copy of the verifier", std::strerror(error.error_number));
  }
}

std::optional<std::string> ForkedCopy::answer() {
  while (pipe_.is_open()) receive_some();
  // Reaped only after draining, since a copy blocked on a full pipe would never exit.
  child_.wait();
  if (child_.status() != EXIT_SUCCESS) return std::nullopt;
  return received_;
}

std::size_t ForkedCopy::wait_for_any(std::span<ForkedCopy* const> copies) {
  if (copies.empty()) throw InvalidArgument("ForkedCopy.wait_for_any");
  for (;;) {
    std::vector<pollfd> watched;
    for (const ForkedCopy* copy : copies) {
      // Each earlier copy added one entry, so with 0 and 1 open and 2 closed this returns 2.
      if (!copy->pipe_.is_open()) return watched.size();
      watched.push_back({copy->pipe_.number(), POLLIN, 0});
    }
    if (TEMP_FAILURE_RETRY(::poll(watched.data(), watched.size(), -1)) < 0) {
      throw SystemError("poll", errno);
    }
    for (std::size_t i = 0; i < copies.size(); ++i) {
      // Any event counts, as a hang-up may come without POLLIN.
      if (watched[i].revents != 0) copies[i]->receive_some();
    }
  }
}

void ForkedCopy::receive_some() {
  if (!pipe_.read_some(received_)) pipe_.close();
}

}  // namespace vanto::UnixUtil
