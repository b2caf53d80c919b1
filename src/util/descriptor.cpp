#include "util/descriptor.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/core.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <utility>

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

struct stat Descriptor::status() const {
  struct stat status {};
  if (::fstat(fd_, &status) != 0) throw SystemError(subject_, errno);
  return status;
}

std::string Descriptor::read_regular(const struct stat& status) const {
  require_regular(subject_, status);
  if (static_cast<std::uintmax_t>(status.st_size) > largest_file_read)
    throw SystemError(subject_, EFBIG);
  std::string text;
  text.reserve(static_cast<std::size_t>(status.st_size));
  // Also a file that grows while it is read.
  while (read_some(text)) {
    if (text.size() > largest_file_read) throw SystemError(subject_, EFBIG);
  }
  return text;
}

Pipe make_pipe() {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) throw SystemError("pipe", errno);
  return {{ends[0], "pipe"}, {ends[1], "pipe"}};
}

bool same_file(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

void require_regular(const std::string& path, const struct stat& status) {
  if (S_ISREG(status.st_mode)) return;
  if (S_ISDIR(status.st_mode)) throw SystemError(path, EISDIR);
  const mode_t type = status.st_mode & S_IFMT;
  const char* kind = type == S_IFIFO    ? "a FIFO, "
                     : type == S_IFSOCK ? "a socket, "
                     : type == S_IFCHR  ? "a character device, "
                     : type == S_IFBLK  ? "a block device, "
                     : type == S_IFLNK  ? "a symbolic link, "
                                        : "";
  throw SystemError(path, fmt::format("{}not a regular file", kind));
}

namespace {

/// Calls `make` with a name that has six random hexadecimal digits between `stem` and `suffix`,
/// and again with another while it fails with EEXIST, up to 1001 times. `make` returns what the
/// system call returned, negative on failure; so does this, with the name that it tried last.
template <typename Make>
std::pair<std::string, int> with_unique_name(std::string_view stem, std::string_view suffix,
                                             const Make& make) {
  constexpr int max_attempts = 1001;
  for (int attempt = 1;; ++attempt) {
    std::string name = fmt::format("{}{:06x}{}", stem, ::arc4random() & 0xffffff, suffix);
    const int result = make(name);
    if (result < 0 && errno == EEXIST && attempt < max_attempts) continue;
    return {std::move(name), result};
  }
}

}  // namespace

NewFile create_unique_file(int directory, std::string_view directory_path, std::string_view stem,
                           std::string_view suffix, unsigned mode, std::string_view subject) {
  const auto [name, fd] = with_unique_name(stem, suffix, [&](const std::string& name) {
    return ::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  });
  std::string path = std::string(directory_path) + name;
  Descriptor file(fd, subject.empty() ? path : std::string(subject));
  return {std::move(path), std::move(file)};
}

std::string make_unique_directory(int directory, std::string_view directory_path,
                                  std::string_view stem) {
  auto [name, result] = with_unique_name(
      stem, "", [&](const std::string& name) { return ::mkdirat(directory, name.c_str(), 0700); });
  if (result != 0) {
    const int error = errno;
    throw SystemError(std::string(directory_path) + name, error);
  }
  return std::move(name);
}

std::vector<std::string> entry_names(int directory) {
  std::vector<std::string> names;
  // Opened anew, for a copy of the descriptor would share its place in the listing, which
  // `readdir` leaves at the end.
  const int copy = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* listing = copy < 0 ? nullptr : ::fdopendir(copy);
  if (!listing) {
    if (copy >= 0) ::close(copy);
    return names;
  }
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(listing);
  return names;
}

}  // namespace vanto::UnixUtil
