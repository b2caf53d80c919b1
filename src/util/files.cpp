#include "util/files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <deque>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "util/fatal_signals.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto::Util {

using UnixUtil::Descriptor;
using UnixUtil::require_regular;
using UnixUtil::same_file;
using Clock = std::chrono::steady_clock;

namespace {

/// What the symbolic link `name` in `directory` points to; an empty `name` is the link open at
/// `directory` itself. Errors name `subject`. Throws `SystemError` if it is no link.
std::string link_target(int directory, const char* name, const std::string& subject) {
  char buffer[PATH_MAX];
  const ssize_t length = ::readlinkat(directory, name, buffer, sizeof buffer);
  if (length < 0) throw SystemError(subject, errno);
  if (length == sizeof buffer) throw SystemError(subject, ENAMETOOLONG);
  return {buffer, static_cast<std::size_t>(length)};
}

/// `file` in `directory`, which is relative to the executable; `file` itself if that is unknown.
std::string installed_path(std::string_view directory, std::string_view file) {
  try {
    return fmt::format("{}{}{}",
                       get_path(link_target(AT_FDCWD, "/proc/self/exe", "/proc/self/exe")),
                       directory, file);
  } catch (const SystemError&) {
    return std::string(file);
  }
}

/// The most links that a path may pass through, as for the system.
constexpr int max_links = 40;

/// Who besides the user may change what a name in a directory leads to.
enum class Sharing {
  Private,  ///< nobody but the user and root
  Sticky,   ///< others may add names, but rename or remove only their own entries
  Open,     ///< others may rename or replace whatever it holds
};

/// Others may write a directory that its mode lets its group or everybody write, and one whose
/// owner is neither the user nor root, for he may give himself that right at any time and, sticky
/// or not, rename whatever it holds. The sticky bit keeps them only from the entries of others.
Sharing sharing_of(const Descriptor& directory) {
  const struct stat status = directory.status();
  if (status.st_uid != ::geteuid() && status.st_uid != 0) return Sharing::Open;
  if ((status.st_mode & (S_IWGRP | S_IWOTH)) == 0) return Sharing::Private;
  return (status.st_mode & S_ISVTX) != 0 ? Sharing::Sticky : Sharing::Open;
}

/// Where a file is written by name: the directory that holds it, held open, and its name there.
struct DirectoryEntry {
  Descriptor directory;  ///< open only as a place in the tree of files (O_PATH)
  std::string name;
  std::string shown;  ///< the path of the file, through the links followed, for messages
  Sharing sharing = Sharing::Private;
};

/// Whether the last part of a path, if it is a link that may be followed, is followed.
enum class LastPart { Followed, Kept };

/// The name of the user `uid`, or the number where it has none.
std::string user_name(uid_t uid) {
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) == 0 && found) return found->pw_name;
  return std::to_string(uid);
}

/// Why the symbolic link of `status`, in a directory of `sharing`, is not followed; nothing if it
/// is. Whoever may rename the entries of a directory may bring any link to any name in it, even one
/// of the user's own. In a sticky one, as with the kernel's `protected_symlinks`, he may put there
/// only a link of his own, or one of the user's by a second name. Elsewhere nobody but the user and
/// root makes a link.
std::optional<std::string> refusal_to_follow(const struct stat& link, Sharing sharing) {
  if (sharing == Sharing::Open) {
    return "a symbolic link in a directory that other users may write, which is not written "
           "through";
  }
  if (link.st_uid != ::geteuid() && (sharing == Sharing::Sticky || link.st_uid != 0)) {
    return fmt::format("a symbolic link of another user, {}, which is not written through",
                       user_name(link.st_uid));
  }
  if (sharing == Sharing::Sticky && link.st_nlink > 1) {
    return "a symbolic link with a second name in a directory that other users may write, which "
           "is not written through";
  }
  return std::nullopt;
}

/// The parts of `path` between its slashes, but for empty ones and ".".
std::deque<std::string> parts_of(std::string_view path) {
  std::deque<std::string> parts;
  for (std::string_view part : split_by("/", path))
    if (!part.empty() && part != ".") parts.emplace_back(part);
  return parts;
}

/// Where `path` leads, found part by part from `from` (the working directory if negative) or the
/// root, each through the descriptor of the one before it, so that nobody can change what a part
/// that has been checked leads to. A symbolic link is followed only where `refusal_to_follow`
/// allows, at the last part only if `last` says so; another throws.
DirectoryEntry place_to_write(const std::string& path, LastPart last, int from) {
  std::deque<std::string> parts = parts_of(path);
  if (path.empty()) throw SystemError(path, ENOENT);
  if (parts.empty() || path.ends_with('/')) throw SystemError(path, EISDIR);
  const auto start_at = [from](std::string_view path) {
    const bool absolute = path.starts_with('/');
    return Descriptor(::openat(absolute || from < 0 ? AT_FDCWD : from, absolute ? "/" : ".",
                               O_PATH | O_DIRECTORY | O_CLOEXEC),
                      std::string(path));
  };
  Descriptor directory = start_at(path);
  std::string at(path.starts_with('/') ? 1 : 0, '/');  ///< the path of `directory`
  for (int links = 0;;) {
    std::string part = std::move(parts.front());
    parts.pop_front();
    std::string shown = at + part;
    const bool is_last = parts.empty();
    const Sharing sharing = sharing_of(directory);
    const auto place = [&] {
      return DirectoryEntry{std::move(directory), std::move(part), shown, sharing};
    };
    if (is_last && last == LastPart::Kept) return place();
    const int fd = ::openat(directory.number(), part.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT && is_last) return place();
    Descriptor entry(fd, path);
    const struct stat status = entry.status();
    if (S_ISLNK(status.st_mode)) {
      if (++links > max_links) throw SystemError(path, ELOOP);
      if (const auto refusal = refusal_to_follow(status, sharing))
        throw SystemError(shown, *refusal);
      const std::string target = link_target(entry.number(), "", entry.subject());
      if (target.empty()) throw SystemError(path, ENOENT);
      std::deque<std::string> more = parts_of(target);
      if (is_last && (more.empty() || target.ends_with('/'))) throw SystemError(path, EISDIR);
      parts.insert(parts.begin(), more.begin(), more.end());
      if (target.starts_with('/')) {
        directory = start_at(target);
        at.assign(1, '/');
      }
      continue;
    }
    if (is_last) return place();
    if (!S_ISDIR(status.st_mode)) throw SystemError(path, ENOTDIR);
    directory = std::move(entry);
    at = std::move(shown) + '/';
  }
}

/// The file at `place`, opened with `flags`, never through a link; negative with `errno` where that
/// fails. Where others may write its directory, a file that has a second name there throws before
/// anything is written into it: whoever may add names could have given that name to a file of the
/// user's.
int open_at(const DirectoryEntry& place, int flags, unsigned mode = 0) {
  const int fd =
      ::openat(place.directory.number(), place.name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd < 0 || place.sharing == Sharing::Private) return fd;
  struct stat status {};
  const int error = ::fstat(fd, &status) == 0 ? 0 : errno;
  if (error == 0 && (S_ISDIR(status.st_mode) || status.st_nlink == 1)) return fd;
  ::close(fd);
  if (error != 0) throw SystemError(place.shown, error);
  throw SystemError(place.shown, std::string_view("a file with a second name in a directory that "
                                                  "other users may write, which is not written "
                                                  "into"));
}

/// Opens the file that `path`, from `from`, leads to with `open`, a call of `open_at`. A link that
/// comes to its name once the place has been found fails there with ELOOP, and the place is found
/// anew.
template <typename Open>
std::pair<DirectoryEntry, int> open_where_it_leads(const std::string& path, LastPart last, int from,
                                                   Open open) {
  for (int attempt = 1;; ++attempt) {
    DirectoryEntry place = place_to_write(path, last, from);
    const int fd = open(place);
    if (fd < 0 && errno == ELOOP && last == LastPart::Followed && attempt < max_links) continue;
    return {std::move(place), fd};
  }
}

/// The mode that the umask gives a file made anew.
mode_t mode_from_umask() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

/// Gives `file` the owner and group of the file of `model` as far as this process may, so that
/// whoever could use that file can use this one.
void give_owner(const struct stat& model, const Descriptor& file) {
  const int fd = file.number();
  if (::fchown(fd, model.st_uid, model.st_gid) != 0 && ::fchown(fd, -1, model.st_gid) != 0) {
    // Only root gives a file away, and others give it only a group of their own: the file keeps
    // this process's.
  }
}

/// Gives `file` the permissions of `mode` for its owner, its group and the others, and never a
/// set-user-ID, set-group-ID or sticky bit, which a file that is only read and written has no use
/// for, and which would let whoever may write it have it run as another. After its owner.
void give_mode(mode_t mode, const Descriptor& file) {
  if (::fchmod(file.number(), mode & 0777) != 0) throw SystemError(file.subject(), errno);
}

}  // namespace

struct ReplacementTarget {
  std::string subject;  ///< the path that named the file, for errors
  DirectoryEntry place;
  Descriptor file;  ///< open for reading; closed where there is no file yet
  struct stat status {};
};

namespace {

void write_with(OutputFile::Opening opening, const std::string& path, std::string_view text) {
  OutputFile file(path, opening);
  file.write(text);
  file.close();
}

/// The name of a draft of `path` is that of `path`, a dot, six hexadecimal digits and this.
constexpr std::string_view draft_suffix = ".tmp";

/// The file that `path` leads to, and its place.
ReplacementTarget open_target(const std::string& path) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer.
  auto [place, fd] = open_where_it_leads(
      path, LastPart::Followed, -1,
      [](const DirectoryEntry& place) { return open_at(place, O_RDONLY | O_NONBLOCK | O_NOCTTY); });
  ReplacementTarget target{.subject = path, .place = std::move(place)};
  if (fd < 0) {
    if (errno != ENOENT) throw SystemError(path, errno);
    return target;
  }
  target.file = Descriptor(fd, path);
  target.status = target.file.status();
  require_regular(path, target.status);
  return target;
}

bool same_place(const ReplacementTarget& one, const ReplacementTarget& other) {
  struct stat first {};
  struct stat second {};
  return one.place.name == other.place.name && ::fstat(one.place.directory.number(), &first) == 0 &&
         ::fstat(other.place.directory.number(), &second) == 0 && same_file(first, second);
}

/// Whether the place of `target` still holds its file, or still nothing where it had none.
bool still_in_place(const ReplacementTarget& target) {
  struct stat now {};
  if (::fstatat(target.place.directory.number(), target.place.name.c_str(), &now,
                AT_SYMLINK_NOFOLLOW) != 0)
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
      ::fstat(target.place.directory.number(), &directory) == 0 && (directory.st_mode & S_ISVTX)) {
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
    // Nobody else may open it until it is whole, or he could read it, or write into the file that
    // it becomes, whatever the mode that it then gets.
    UnixUtil::NewFile draft =
        UnixUtil::create_unique_file(target.place.directory.number(), "", target.place.name + ".",
                                     draft_suffix, 0600, target.subject);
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

  /// The draft takes the place of the target's file, with its mode, owner and group; a new file
  /// gets the mode that the umask gives.
  void replace_target() {
    if (target_.file.is_open()) give_owner(target_.status, file_);
    give_mode(target_.file.is_open() ? target_.status.st_mode : mode_from_umask(), file_);
    file_.close();
    const UnixUtil::SignalHold hold;
    if (!still_in_place(target_)) {
      throw SystemError(target_.subject,
                        std::string_view("replaced by another process in the meantime"));
    }
    const int directory = target_.place.directory.number();
    if (::renameat(directory, name_.c_str(), directory, target_.place.name.c_str()) != 0)
      throw rename_error(target_, errno);
    name_.clear();
    withdraw();
  }

 private:
  void undo() override {
    if (!name_.empty()) ::unlinkat(target_.place.directory.number(), name_.c_str(), 0);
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
  const int directory = target.place.directory.number();
  // Listed through a descriptor opened to read, which the place's is not.
  const int listing = ::openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  const Descriptor held(listing, target.place.shown);
  for (const std::string& name : UnixUtil::entry_names(held.number()))
    if (is_draft_of(name, target.place.name)) ::unlinkat(directory, name.c_str(), 0);
}

/// The mode of the lock of a file of mode `mode`: read and write for its owner and for the classes
/// of users who may write the file, nothing for the others. Whoever may open the lock can hold it
/// for as long as he likes, and the right to open it for reading is enough for that.
mode_t lock_mode(mode_t mode) {
  mode_t lock = S_IRUSR | S_IWUSR;
  for (const mode_t write : {S_IWGRP, S_IWOTH})
    if (mode & write) lock |= write | write << 1;
  return lock;
}

/// Whether the user `uid` is a member of the group `gid`.
bool is_member(uid_t uid, gid_t gid) {
  struct passwd entry {};
  struct passwd* found = nullptr;
  char buffer[4096];
  if (::getpwuid_r(uid, &entry, buffer, sizeof buffer, &found) != 0 || !found) return false;
  int count = 0;
  ::getgrouplist(found->pw_name, found->pw_gid, nullptr, &count);
  std::vector<gid_t> groups(static_cast<std::size_t>(std::max(count, 0)));
  if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) return false;
  return std::ranges::find(groups, gid) != groups.end();
}

/// Whether the user `uid` may write a file of `status`, or give himself the right to.
bool may_write(uid_t uid, const struct stat& status) {
  if (uid == 0 || uid == status.st_uid || (status.st_mode & S_IWOTH) != 0) return true;
  return (status.st_mode & S_IWGRP) != 0 && is_member(uid, status.st_gid);
}

/// Throws unless the file of `lock`, named `shown`, is one that the lock of the file of `target`
/// may be: one made by the user or by someone who may write the file, that has one name and holds
/// nothing. Whoever may only read the file, but add names beside it, could have made a lock there
/// to hold it for ever, or put at its name a file of the user's, whose mode a store would change.
void require_trusted_lock(const struct stat& lock, const ReplacementTarget& target,
                          const std::string& shown) {
  const uid_t maker = lock.st_uid;
  if (maker != ::geteuid() && !(target.file.is_open() && may_write(maker, target.status))) {
    throw SystemError(shown, fmt::format("made by {}, who may not write {}, so it is not taken",
                                         user_name(maker), target.subject));
  }
  if (lock.st_nlink != 1)
    throw SystemError(shown, std::string_view("a file with a second name, which is not taken"));
  if (lock.st_size != 0)
    throw SystemError(shown, std::string_view("not empty, so it is not taken"));
}

/// The lock beside the file of `target`, made on first use. It is used only where
/// `require_trusted_lock` allows, and its owner alone gives it, at each store, the group of the
/// file and the mode that lets exactly those open it who may write the file: the file may have
/// changed its group or mode since the last store, and a lock that root makes goes to the file's
/// owner.
Descriptor open_lock(const ReplacementTarget& target) {
  const std::string name = target.place.name + ".lock";
  const std::string shown = target.place.shown + ".lock";
  const int directory = target.place.directory.number();
  int fd = ::openat(directory, name.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0 && errno == EEXIST) {
    fd = ::openat(directory, name.c_str(),
                  O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (fd < 0 && errno == ELOOP) throw SystemError(shown, std::string_view("not a regular file"));
  }
  Descriptor lock(fd, shown);
  const struct stat status = lock.status();
  require_regular(shown, status);
  require_trusted_lock(status, target, shown);
  if (status.st_uid != ::geteuid()) return lock;
  if (target.file.is_open()) give_owner(target.status, lock);
  give_mode(lock_mode(target.file.is_open() ? target.status.st_mode : mode_from_umask()), lock);
  return lock;
}

/// Takes the lock open at `lock`, waiting no later than `deadline`. False if another process holds
/// it until then. Tells `waiting` once, through `told`, if it has to wait.
bool take_lock(const Descriptor& lock, Clock::time_point deadline, std::string_view waiting,
               bool& told) {
  while (::flock(lock.number(), LOCK_EX | LOCK_NB) != 0) {
    if (errno != EWOULDBLOCK && errno != EINTR) throw SystemError(lock.subject(), errno);
    if (Clock::now() >= deadline) return false;
    if (!std::exchange(told, true)) amsg(waiting);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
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

OutputFile::OutputFile(const std::string& path, Opening opening, int directory) {
  const LastPart last = opening == Opening::New ? LastPart::Kept : LastPart::Followed;
  auto [place, fd] = open_where_it_leads(path, last, directory, [&](const DirectoryEntry& place) {
    // Nobody else may open a file that is made here until it is whole.
    const int made = open_at(place, O_WRONLY | O_CREAT | O_EXCL, 0600);
    made_ = made >= 0;
    if (made_ || errno != EEXIST || opening == Opening::New) return made;
    // O_NONBLOCK, for a FIFO at the name would wait for a reader.
    return open_at(place, O_WRONLY | O_NONBLOCK | O_NOCTTY);
  });
  file_ = Descriptor(fd, path);
  if (made_) return;
  require_regular(path, file_.status());
  if (::ftruncate(file_.number(), 0) != 0) throw SystemError(path, errno);
}

OutputFile::~OutputFile() {
  try {
    close();
  } catch (const SystemError&) {
    // Whoever needs to know calls `close`.
  }
}

void OutputFile::close() {
  if (!file_.is_open()) return;
  if (std::exchange(made_, false)) give_mode(mode_from_umask(), file_);
  file_.close();
}

void write_file(const std::string& path, std::string_view text) {
  write_with(OutputFile::Opening::Emptied, path, text);
}

void write_new_file(const std::string& path, std::string_view text) {
  write_with(OutputFile::Opening::New, path, text);
}

void replace_file(const std::string& path, std::string_view text) {
  replace(open_target(path), text);
}

FileLock::FileLock(const std::string& path, std::string_view waiting,
                   std::chrono::seconds longest_wait) {
  const Clock::time_point deadline = Clock::now() + longest_wait;
  for (bool told = false;;) {
    ReplacementTarget target = open_target(path);
    Descriptor lock = open_lock(target);
    if (!take_lock(lock, deadline, waiting, told)) {
      throw SystemError(lock.subject(),
                        fmt::format("still held by another process after {} "
                                    "seconds; the lock is a file of {}",
                                    longest_wait.count(), user_name(lock.status().st_uid)));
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
