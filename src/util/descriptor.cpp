#include "util/descriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "util/errors.h"

namespace vanto::UnixUtil {

Descriptor::Descriptor(int fd, std::string subject) : fd_(fd), subject_(std::move(subject)) {
  if (fd < 0) throw SystemError(subject_, errno);
  if (fd > STDERR_FILENO) return;
  // A standard stream was closed when the run began. Keep clear of its number, which messages and
  // the redirections of a child would write over.
  fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
  const int error = errno;
  ::close(fd);
  if (fd_ < 0) throw SystemError(subject_, error);
}

Descriptor Descriptor::open(const std::string& path, int flags, unsigned mode) {
  return {::open(path.c_str(), flags | O_CLOEXEC, mode), path};
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
  std::swap(fd_, other.fd_);
  std::swap(subject_, other.subject_);
  return *this;
}

Descriptor::~Descriptor() {
  if (is_open()) ::close(fd_);
}

void Descriptor::write_all(std::string_view text) const {
  while (!text.empty()) {
    const ssize_t written = TEMP_FAILURE_RETRY(::write(fd_, text.data(), text.size()));
    if (written < 0) throw SystemError(subject_, errno);
    text.remove_prefix(static_cast<std::size_t>(written));
  }
}

bool Descriptor::read_some(std::string& text) const {
  char buffer[1 << 16];
  const ssize_t count = TEMP_FAILURE_RETRY(::read(fd_, buffer, sizeof buffer));
  if (count < 0) throw SystemError(subject_, errno);
  text.append(buffer, static_cast<std::size_t>(count));
  return count > 0;
}

void Descriptor::close() {
  if (is_open() && ::close(std::exchange(fd_, -1)) != 0) throw SystemError(subject_, errno);
}

Pipe make_pipe() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) throw SystemError("pipe", errno);
  return {{ends[0], "pipe"}, {ends[1], "pipe"}};
}

}  // namespace vanto::UnixUtil
