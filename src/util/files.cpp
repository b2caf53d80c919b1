#include "util/files.h"

#include <dirent.h>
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
#include <cstdlib>
#include <cstring>
#include <optional>

#include "util/fatal_signals.h"
#include "util/messages.h"
#include "util/shared_flag.h"
#include "util/strings.h"

namespace vanto::Util {
namespace {

using UnixUtil::Descriptor;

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

/// `path` with the symbolic links that its last part names followed, also to a file that does not
/// exist yet: the file that writing through `path` would write.
std::string followed_links(const std::string& path) {
  constexpr int max_links = 40;  // as many as the system follows
  std::string followed = path;
  for (int links = 0;; ++links) {
    struct stat status {};
    if (::lstat(followed.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return followed;
    if (links == max_links) throw SystemError(path, ELOOP);
    const std::string target = link_target(followed);
    followed = target.starts_with('/') ? target : get_path(followed) + target;
  }
}

/// Throws unless `status` is that of a regular file. Reading a FIFO or a device may never end, and
/// replacing one would take its name from whatever else uses it.
void require_regular(const std::string& path, const struct stat& status) {
  if (S_ISREG(status.st_mode)) return;
  if (S_ISDIR(status.st_mode)) throw SystemError(path, EISDIR);
  throw SystemError(path, std::string_view("not a regular file"));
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

/// The lock of the file `path`, made on first use. A new lock takes the permissions of the file,
/// so that whoever may store into it may take its lock, whatever the umask of the first storer.
Descriptor open_lock(const std::string& path) {
  const std::string lock = path + ".lock";
  struct stat file {};
  const bool file_exists = ::stat(path.c_str(), &file) == 0;
  const int fd = ::open(lock.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0 && errno == EEXIST) return Descriptor::open(lock, O_RDONLY);
  Descriptor made(fd, lock);
  if (file_exists) give_permissions(file, made, lock);
  return made;
}

struct NewFile {
  std::string path;
  Descriptor file;  ///< open for writing
};

/// Creates an empty file with six random hexadecimal digits between `stem` and `suffix`. Errors
/// name `subject`, or else the file's path.
NewFile create_unique_file(std::string_view stem, std::string_view suffix, unsigned mode,
                           std::string_view subject = {}) {
  constexpr int max_attempts = 1001;
  for (int attempt = 1;; ++attempt) {
    std::string path = fmt::format("{}{:06x}{}", stem, ::arc4random() & 0xffffff, suffix);
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno == EEXIST && attempt < max_attempts) continue;
    Descriptor file(fd, subject.empty() ? path : std::string(subject));
    return {std::move(path), std::move(file)};
  }
}

/// Set once a temporary file could not be made. Shared by `share_temporary_file_trouble`.
UnixUtil::RunFlag temporary_file_trouble;

/// $TMPDIR, or "/tmp", as it is given.
std::string named_tmp_directory() {
  const char* directory = std::getenv("TMPDIR");
  return directory ? directory : "/tmp";
}

void warn_once_of(const SystemError& error) {
  if (!temporary_file_trouble.get().set_first()) return;
  warn(
      fmt::format("Cannot create files in the temporary directory {}: {}. The provers that read "
                  "their input from a file give no verdict.",
                  escaped(named_tmp_directory()), std::strerror(error.error_number)));
}

void write_with(int flags, const std::string& path, std::string_view text) {
  Descriptor file = Descriptor::open(path, O_WRONLY | flags);
  file.write_all(text);
  file.close();
}

/// The name of a draft of `path` is that of `path`, a dot, six hexadecimal digits and this.
constexpr std::string_view draft_suffix = ".tmp";

/// A new file that is to replace another, and that is removed unless it does. Its errors name the
/// file that it is to replace.
class Draft final : UnixUtil::Undoable {
 public:
  /// The draft of the file that `target` names, through any symbolic links: the file itself is
  /// replaced, not a link to it.
  explicit Draft(const std::string& target) : target_(followed_links(target)) {
    // Held, so that no signal comes between making the file and enlisting it.
    const UnixUtil::SignalHold hold;
    NewFile draft = create_unique_file(target_ + ".", draft_suffix, 0666, target_);
    path_ = std::move(draft.path);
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

  /// Only a regular file is replaced.
  void replace_target() {
    keep_permissions_of_target();
    file_.close();
    const UnixUtil::SignalHold hold;
    if (std::rename(path_.c_str(), target_.c_str()) != 0) throw SystemError(target_, errno);
    path_.clear();
    withdraw();
  }

 private:
  /// Gives the draft the mode, the owner and the group of the file that it replaces. A new file
  /// keeps what the umask gave it.
  void keep_permissions_of_target() const {
    struct stat old {};
    if (::stat(target_.c_str(), &old) != 0) {
      if (errno == ENOENT) return;
      throw SystemError(target_, errno);
    }
    require_regular(target_, old);
    give_permissions(old, file_, target_);
  }

  void undo() override {
    if (!path_.empty()) ::unlink(path_.c_str());
  }

  std::string target_;
  std::string path_;  ///< empty once it has replaced the target
  Descriptor file_;
};

bool is_draft_of(std::string_view name, std::string_view target) {
  constexpr std::size_t digits = 6;
  if (name.size() != target.size() + 1 + digits + draft_suffix.size() ||
      !name.starts_with(target) || name[target.size()] != '.' || !name.ends_with(draft_suffix))
    return false;
  const std::string_view random = name.substr(target.size() + 1, digits);
  return std::ranges::all_of(random, [](char c) { return std::isxdigit(c) != 0; });
}

void remove_drafts(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
  const std::string_view name = std::string_view(path).substr(slash + 1);
  DIR* listing = ::opendir(directory.c_str());
  if (!listing) return;
  while (const dirent* entry = ::readdir(listing)) {
    if (is_draft_of(entry->d_name, name)) ::unlinkat(::dirfd(listing), entry->d_name, 0);
  }
  ::closedir(listing);
}

}  // namespace

std::string lib_name(std::string_view file) { return installed_path("../lib/", file); }

std::string vanto_tmp_name(std::string_view file) { return installed_path("../tmp/", file); }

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

std::string tmp_directory() {
  const std::string directory = named_tmp_directory();
  // The provers echo the paths of their files, and a line break would let a path pass for an
  // answer. The directory then counts as missing.
  if (std::ranges::any_of(directory, is_control)) throw SystemError(escaped(directory), ENOENT);
  return directory;
}

std::string tmp_name(std::string_view prefix, std::string_view suffix) {
  try {
    std::string stem = tmp_directory();
    if (!stem.empty() && !stem.ends_with('/')) stem += '/';
    NewFile made = create_unique_file(stem.append(prefix), suffix, 0600);
    made.file.close();
    return made.path;
  } catch (const SystemError& error) {
    warn_once_of(error);
    throw;
  }
}

void share_temporary_file_trouble() { temporary_file_trouble.share(); }

bool file_exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

void make_directory(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) throw SystemError(path, errno);
}

std::string read_file(const std::string& path) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer. It changes nothing for a regular
  // file.
  const Descriptor file = Descriptor::open(path, O_RDONLY | O_NONBLOCK);
  struct stat status {};
  if (::fstat(file.number(), &status) != 0) throw SystemError(path, errno);
  require_regular(path, status);
  std::string text;
  text.reserve(static_cast<std::size_t>(status.st_size));
  while (file.read_some(text)) {
  }
  return text;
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
  Draft draft(path);
  draft.write(text);
  draft.replace_target();
}

FileLock::FileLock(const std::string& path) : path_(followed_links(path)), lock_(open_lock(path_)) {
  if (TEMP_FAILURE_RETRY(::flock(lock_.number(), LOCK_EX)) != 0)
    throw SystemError(path_ + ".lock", errno);
}

void FileLock::replace_file(std::string_view text) const {
  remove_drafts(path_);
  Util::replace_file(path_, text);
}

}  // namespace vanto::Util
