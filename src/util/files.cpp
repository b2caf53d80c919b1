#include "util/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>

#include "util/fatal_signals.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto::Util {

using UnixUtil::Descriptor;
using UnixUtil::require_regular;
using UnixUtil::same_file;

struct ReplacementTarget {
  std::string subject;  ///< the path that named the file, for errors
  Descriptor file;      ///< open for reading; closed where there is no file yet
  struct stat status {};
  Descriptor directory;  ///< where the file stands
  std::string name;      ///< its name there
  std::string shown;     ///< the path of its place, for messages
};

namespace {

/// What the symbolic link `path` points to. Throws `SystemError` if it is no link.
std::string link_target(const std::string& path) {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlink(path.c_str(), buffer, sizeof buffer);
  if (length < 0) throw SystemError(path, errno);
  if (length == sizeof buffer) throw SystemError(path, ENAMETOOLONG);
  return {buffer, static_cast<std::size_t>(length)};
}

/// `file` in `directory`, which is relative to the executable; `file` itself if that is unknown.
std::string installed_path(std::string_view directory, std::string_view file) {
  try {
    return fmt::format("{}{}{}", get_path(link_target("/proc/self/exe")), directory, file);
  } catch (const SystemError&) {
    return std::string(file);
  }
}

/// Gives `file` the mode of the file of `model`, and its owner and group as far as this process
/// may, so that whoever could use that file can use this one.
void give_permissions(const struct stat& model, const Descriptor& file,
                      const std::string& subject) {
  const int fd = file.number();
  if (::fchown(fd, model.st_uid, model.st_gid) != 0 && ::fchown(fd, -1, model.st_gid) != 0) {
    // Only root gives a file away, and others give it only a group of their own: the file keeps
    // this process's.
  }
  // After the owner, whose change clears the set-user-ID and set-group-ID bits.
  if (::fchmod(fd, model.st_mode & 07777) != 0) throw SystemError(subject, errno);
}

void write_with(int flags, const std::string& path, std::string_view text) {
  Descriptor file = Descriptor::open(path, O_WRONLY | flags);
  file.write_all(text);
  file.close();
}

/// The name of a draft of `path` is that of `path`, a dot, six hexadecimal digits and this.
constexpr std::string_view draft_suffix = ".tmp";

/// Whether `path` names a symbolic link itself.
bool is_link(const std::string& path) {
  struct stat status {};
  return ::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

/// Whether the system refuses to follow the link `path` for this process. With
/// fs.protected_symlinks, a link in a sticky directory that everybody may write is followed only
/// for its owner and for the directory's.
bool is_protected_link(const std::string& path) {
  try {
    if (!read_file("/proc/sys/fs/protected_symlinks").starts_with('1')) return false;
  } catch (const SystemError&) {
    return false;
  }
  const std::string parent = get_path(path);
  struct stat link {};
  struct stat directory {};
  constexpr unsigned shared = S_ISVTX | S_IWOTH;
  return ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode) &&
         ::stat(parent.empty() ? "." : parent.c_str(), &directory) == 0 &&
         (directory.st_mode & shared) == shared && link.st_uid != ::geteuid() &&
         link.st_uid != directory.st_uid;
}

/// Gives `target` the place that `path` names: its directory, as the system finds it, and its last
/// part.
void place_at(ReplacementTarget& target, const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "."
                                : slash == 0               ? "/"
                                                           : path.substr(0, slash);
  target.directory =
      Descriptor(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC), target.subject);
  target.name = path.substr(slash + 1);
}

/// The file that opening `path` opens, and its place. Where `path` names a link, the place is that
/// of the file that the system opened through it.
ReplacementTarget open_target(const std::string& path) {
  ReplacementTarget target{.subject = path, .shown = path};
  // Without O_NONBLOCK, opening a FIFO would wait for a writer.
  constexpr int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int fd = ::open(path.c_str(), flags);
  const bool dangling = fd < 0 && errno == ENOENT && is_link(path);
  if (dangling) fd = ::open(path.c_str(), flags | O_CREAT, 0666);
  if (fd < 0) {
    const int error = errno;
    if (error == EACCES && is_protected_link(path)) {
      throw SystemError(path,
                        std::string_view("Permission denied: the system does not follow "
                                         "another user's symbolic link in a sticky directory"));
    }
    if (error != ENOENT || dangling) throw SystemError(path, error);
    place_at(target, path);
    return target;
  }
  target.file = Descriptor(fd, path);
  target.status = target.file.status();
  require_regular(path, target.status);
  if (is_link(path)) {
    // Where the system found the file.
    target.shown = link_target(fmt::format("/proc/self/fd/{}", fd));
  }
  place_at(target, target.shown);
  return target;
}

bool same_place(const ReplacementTarget& one, const ReplacementTarget& other) {
  struct stat first {};
  struct stat second {};
  return one.name == other.name && ::fstat(one.directory.number(), &first) == 0 &&
         ::fstat(other.directory.number(), &second) == 0 && same_file(first, second);
}

/// Whether the place of `target` still holds its file, or still nothing where it had none.
bool still_in_place(const ReplacementTarget& target) {
  struct stat now {};
  if (::fstatat(target.directory.number(), target.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT && !target.file.is_open();
  return target.file.is_open() && same_file(now, target.status);
}

/// Throws unless the process may write the file of `target`. A file that its owner made read-only
/// is not replaced, even in a directory where it could be.
void require_leave_to_write(const ReplacementTarget& target) {
  if (!target.file.is_open()) return;
  // Opened anew through the descriptor, so that the system judges the same file.
  const int fd = ::open(fmt::format("/proc/self/fd/{}", target.file.number()).c_str(),
                        O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  const Descriptor check(fd, target.subject);
}

/// The error of renaming over the file of `target`. In a sticky directory only the owner of a file,
/// or of the directory, may replace it.
SystemError rename_error(const ReplacementTarget& target, int error) {
  struct stat directory {};
  if (error == EPERM && target.file.is_open() && target.status.st_uid != ::geteuid() &&
      ::fstat(target.directory.number(), &directory) == 0 && (directory.st_mode & S_ISVTX)) {
    return SystemError(target.subject,
                       std::string_view("Operation not permitted: the directory is sticky and the "
                                        "file belongs to another user, so only its owner can "
                                        "replace it"));
  }
  return SystemError(target.subject, error);
}

/// A new file beside the file of a target, that is to replace it, and that is removed unless it
/// does. Its errors name the file that it is to replace.
class Draft final : UnixUtil::Undoable {
 public:
  explicit Draft(const ReplacementTarget& target) : target_(target) {
    // Held, so that no signal comes between making the file and enlisting it.
    const UnixUtil::SignalHold hold;
    UnixUtil::NewFile draft = UnixUtil::create_unique_file(
        target.directory.number(), "", target.name + ".", draft_suffix, 0666, target.subject);
    name_ = std::move(draft.path);
    file_ = std::move(draft.file);
    enlist();
  }
  ~Draft() {
    const UnixUtil::SignalHold hold;
    undo();
    withdraw();
  }
  Draft(const Draft&) = delete;
  Draft& operator=(const Draft&) = delete;

  void write(std::string_view text) const { file_.write_all(text); }

  /// The draft takes the place of the target's file, which keeps its mode, owner and group; a new
  /// file keeps what the umask gave it.
  void replace_target() {
    if (target_.file.is_open()) give_permissions(target_.status, file_, target_.subject);
    file_.close();
    const UnixUtil::SignalHold hold;
    if (!still_in_place(target_)) {
      throw SystemError(target_.subject,
                        std::string_view("replaced by another process in the meantime"));
    }
    const int directory = target_.directory.number();
    if (::renameat(directory, name_.c_str(), directory, target_.name.c_str()) != 0)
      throw rename_error(target_, errno);
    name_.clear();
    withdraw();
  }

 private:
  void undo() override {
    if (!name_.empty()) ::unlinkat(target_.directory.number(), name_.c_str(), 0);
  }

  const ReplacementTarget& target_;
  std::string name_;  ///< empty once it has replaced the target
  Descriptor file_;
};

void replace(const ReplacementTarget& target, std::string_view text) {
  require_leave_to_write(target);
  Draft draft(target);
  draft.write(text);
  draft.replace_target();
}

bool is_draft_of(std::string_view name, std::string_view target) {
  constexpr std::size_t digits = 6;
  if (name.size() != target.size() + 1 + digits + draft_suffix.size() ||
      !name.starts_with(target) || name[target.size()] != '.' || !name.ends_with(draft_suffix))
    return false;
  const std::string_view random = name.substr(target.size() + 1, digits);
  return std::ranges::all_of(random, [](char c) { return std::isxdigit(c) != 0; });
}

void remove_drafts(const ReplacementTarget& target) {
  const int directory = target.directory.number();
  for (const std::string& name : UnixUtil::entry_names(directory))
    if (is_draft_of(name, target.name)) ::unlinkat(directory, name.c_str(), 0);
}

/// The lock beside the file of `target`, made on first use. A new lock takes the permissions of
/// the file, so that whoever may store into it may take its lock, whatever the umask of the first
/// storer.
Descriptor open_lock(const ReplacementTarget& target) {
  const std::string name = target.name + ".lock";
  const std::string shown = target.shown + ".lock";
  const int directory = target.directory.number();
  const int made = ::openat(directory, name.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (made >= 0 || errno != EEXIST) {
    Descriptor lock(made, shown);
    if (target.file.is_open()) give_permissions(target.status, lock, shown);
    return lock;
  }
  const int fd =
      ::openat(directory, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
  if (fd < 0 && errno == ELOOP) throw SystemError(shown, std::string_view("not a regular file"));
  Descriptor lock(fd, shown);
  require_regular(shown, lock.status());
  return lock;
}
}  // namespace

std::string lib_name(std::string_view file) { return installed_path("../lib/", file); }

std::string qualify_helper_fn(std::string_view file) { return installed_path("", file); }

std::string extension(std::string_view file) {
  const std::size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) throw NotFound();
  return std::string(file.substr(dot));
}

std::string get_path(std::string_view file) {
  const std::size_t slash = file.rfind('/');
  return slash == std::string_view::npos ? "" : std::string(file.substr(0, slash + 1));
}

bool file_exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

std::string read_file(const std::string& path) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer. It changes nothing for a regular
  // file.
  const Descriptor file = Descriptor::open(path, O_RDONLY | O_NONBLOCK);
  return file.read_regular(file.status());
}

std::string string_of_file(const std::string& path) {
  if (file_exists(path)) return read_file(path);
  warn("Could not read file " + path + "; assuming empty content.");
  return "";
}

std::string fileLine(const std::string& path) {
  const std::string text = read_file(path);
  if (text.empty()) throw EndOfFile();
  return std::string(first_line(text));
}

void write_file(const std::string& path, std::string_view text) {
  write_with(O_CREAT | O_TRUNC, path, text);
}

void write_new_file(const std::string& path, std::string_view text) {
  write_with(O_CREAT | O_EXCL, path, text);
}

void append_to_file(const std::string& path, std::string_view text) {
  write_with(O_APPEND, path, text);
}

void replace_file(const std::string& path, std::string_view text) {
  replace(open_target(path), text);
}

FileLock::FileLock(const std::string& path, std::string_view waiting) {
  for (bool told = false;;) {
    ReplacementTarget target = open_target(path);
    Descriptor lock = open_lock(target);
    if (::flock(lock.number(), LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK) throw SystemError(target.shown + ".lock", errno);
      if (!std::exchange(told, true)) amsg(waiting);
      if (TEMP_FAILURE_RETRY(::flock(lock.number(), LOCK_EX)) != 0)
        throw SystemError(target.shown + ".lock", errno);
    }
    // Until the lock was held, another process may have replaced the file, or a link may have
    // come to name another one.
    ReplacementTarget held = open_target(path);
    if (same_place(held, target)) {
      target_ = std::make_unique<ReplacementTarget>(std::move(held));
      lock_ = std::move(lock);
      return;
    }
  }
}

FileLock::~FileLock() = default;

std::string FileLock::read() const {
  if (!target_->file.is_open()) return "";
  if (::lseek(target_->file.number(), 0, SEEK_SET) != 0) throw SystemError(target_->subject, errno);
  return target_->file.read_regular(target_->status);
}

void FileLock::replace_file(std::string_view text) const {
  remove_drafts(*target_);
  replace(*target_, text);
}

}  // namespace vanto::Util
