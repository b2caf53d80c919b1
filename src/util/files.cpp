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
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <ranges>

#include "util/fatal_signals.h"
#include "util/messages.h"
#include "util/process.h"
#include "util/shared_flag.h"
#include "util/strings.h"

namespace vanto::Util {

using UnixUtil::Descriptor;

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

struct NewFile {
  std::string path;
  Descriptor file;  ///< open for writing
};

/// Creates an empty file in `directory`, which `directory_path` names, with six random hexadecimal
/// digits between `stem` and `suffix`. The path of the file is `directory_path` followed by the
/// rest. Errors name `subject`, or else the file's path.
NewFile create_unique_file(int directory, std::string_view directory_path, std::string_view stem,
                           std::string_view suffix, unsigned mode, std::string_view subject = {}) {
  constexpr int max_attempts = 1001;
  for (int attempt = 1;; ++attempt) {
    const std::string name = fmt::format("{}{:06x}{}", stem, ::arc4random() & 0xffffff, suffix);
    const int fd = ::openat(directory, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
    if (fd < 0 && errno == EEXIST && attempt < max_attempts) continue;
    std::string path = std::string(directory_path) + name;
    Descriptor file(fd, subject.empty() ? path : std::string(subject));
    return {std::move(path), std::move(file)};
  }
}

/// Set once a temporary file could not be made, and once one could not be written. Shared by
/// `share_temporary_files`.
UnixUtil::RunFlag temporary_file_trouble;
UnixUtil::RunFlag unwritten_file_trouble;

/// The run directory of the forked copies of the verifier: the six letters that `mkdtemp` chose,
/// packed into a word, for the `stem` that the run began with.
struct SharedRunDirectory {
  std::string stem;
  UnixUtil::SharedWord letters;
};

/// Made by `share_temporary_files`. Without it, or for another TMPDIR, each process makes its own.
std::optional<SharedRunDirectory> shared_run_directory;

/// The run directory that this process last used, held open since it was checked.
struct HeldDirectory {
  std::string path;
  std::shared_ptr<const Descriptor> descriptor;
};

HeldDirectory known_run_directory;

constexpr std::string_view run_directory_prefix = "vanto_";
constexpr std::size_t run_directory_letters = 6;

std::uint64_t packed(std::string_view letters) {
  std::uint64_t word = 0;
  for (const char letter : letters) word = word << CHAR_BIT | static_cast<unsigned char>(letter);
  return word;
}

std::string unpacked(std::uint64_t word) {
  std::string letters(run_directory_letters, ' ');
  for (char& letter : std::views::reverse(letters)) {
    letter = static_cast<char>(word & UCHAR_MAX);
    word >>= CHAR_BIT;
  }
  return letters;
}

/// $TMPDIR, or "/tmp", as it is given.
std::string named_tmp_directory() {
  const char* directory = std::getenv("TMPDIR");
  return directory ? directory : "/tmp";
}

void warn_once_of(const SystemError& error) {
  if (!temporary_file_trouble.get().set_first()) return;
  warn(fmt::format(
      "Cannot create files in the temporary directory {}: {}. The provers that read "
      "their input from a file give no verdict.",
      escaped(named_tmp_directory()),
      error.error_number != 0 ? std::string(std::strerror(error.error_number)) : error.message()));
}

/// A prover's file that is not whole must not be read, and its prover answers nothing.
void report_unwritten(const SystemError& error) {
  count_run_without_answer();
  if (!unwritten_file_trouble.get().set_first()) return;
  warn(fmt::format("Cannot write the prover's file {}. The prover gives no verdict.",
                   error.message()));
}

/// The rest of the regular file open at `file`, whose size `status` gives.
std::string read_regular(const Descriptor& file, const std::string& path,
                         const struct stat& status) {
  require_regular(path, status);
  if (static_cast<std::uintmax_t>(status.st_size) > largest_file_read)
    throw SystemError(path, EFBIG);
  std::string text;
  text.reserve(static_cast<std::size_t>(status.st_size));
  // Also a file that grows while it is read.
  while (file.read_some(text)) {
    if (text.size() > largest_file_read) throw SystemError(path, EFBIG);
  }
  return text;
}

struct stat status_of(const Descriptor& file, const std::string& path) {
  struct stat status {};
  if (::fstat(file.number(), &status) != 0) throw SystemError(path, errno);
  return status;
}

/// Whether two statuses are those of one file: the same device and inode.
bool same_file(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

/// The beginning of the path of a new file or directory in `directory`.
std::string stem_in(std::string directory, std::string_view prefix) {
  if (!directory.empty() && !directory.ends_with('/')) directory += '/';
  return directory.append(prefix);
}

/// The beginning of the path of a new file or directory in `tmp_directory()`.
std::string temporary_stem(std::string_view prefix) { return stem_in(tmp_directory(), prefix); }

/// The directory `path`, which must be one that only this user may enter: someone else's in its
/// place could be given files of theirs at the names of the run's.
Descriptor open_private_directory(const std::string& path) {
  Descriptor directory = Descriptor::open(path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
  const struct stat status = status_of(directory, path);
  if (status.st_uid != ::geteuid() || (status.st_mode & 077) != 0)
    throw SystemError(path, std::string_view("not a directory that only its owner may enter"));
  return directory;
}

/// The run directory, made or found as `run_directory` says, and held open.
const HeldDirectory& held_run_directory() {
  try {
    const std::string stem = temporary_stem(run_directory_prefix);
    const std::string& known = known_run_directory.path;
    if (known.size() == stem.size() + run_directory_letters + 1 && known.starts_with(stem))
      return known_run_directory;
    const bool shared = shared_run_directory && shared_run_directory->stem == stem;
    std::uint64_t letters = shared ? shared_run_directory->letters.value() : 0;
    if (letters == 0) {
      std::string made = stem + std::string(run_directory_letters, 'X');
      if (!::mkdtemp(made.data())) throw SystemError(made, errno);
      const std::uint64_t mine = packed(std::string_view(made).substr(stem.size()));
      letters = shared ? shared_run_directory->letters.set_first(mine) : mine;
      // Another copy of the verifier made one first: this one is still empty.
      if (letters != mine) ::rmdir(made.c_str());
    }
    std::string path = stem + unpacked(letters) + '/';
    // Whether this process or another copy made it, what has its name now must be this user's.
    auto descriptor = std::make_shared<const Descriptor>(open_private_directory(path));
    known_run_directory = {std::move(path), std::move(descriptor)};
    return known_run_directory;
  } catch (const SystemError& error) {
    warn_once_of(error);
    throw;
  }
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
  target.status = status_of(target.file, path);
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
    NewFile draft = create_unique_file(target.directory.number(), "", target.name + ".",
                                       draft_suffix, 0666, target.subject);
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

/// Calls `visit` with the name of each entry of the directory open at `directory`, "." and ".."
/// aside. A directory that cannot be listed has none.
template <typename Visit>
void for_each_entry(int directory, Visit visit) {
  const int copy = ::fcntl(directory, F_DUPFD_CLOEXEC, 0);
  DIR* listing = copy < 0 ? nullptr : ::fdopendir(copy);
  if (!listing) {
    if (copy >= 0) ::close(copy);
    return;
  }
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") visit(entry->d_name);
  }
  ::closedir(listing);
}

void remove_drafts(const ReplacementTarget& target) {
  const int directory = target.directory.number();
  for_each_entry(directory, [&](const char* name) {
    if (is_draft_of(name, target.name)) ::unlinkat(directory, name, 0);
  });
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
  require_regular(shown, status_of(lock, shown));
  return lock;
}

/// Removes all that the directory open at `directory` holds, following no link and leaving
/// whatever the process may not remove.
void remove_contents(int directory) {
  for_each_entry(directory, [&](const char* name) {
    if (::unlinkat(directory, name, 0) == 0 || (errno != EISDIR && errno != EPERM)) return;
    const int inner = ::openat(directory, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner < 0) return;
    remove_contents(inner);
    ::close(inner);
    ::unlinkat(directory, name, AT_REMOVEDIR);
  });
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

std::string tmp_directory() {
  const std::string directory = named_tmp_directory();
  // The provers echo the paths of their files, and a line break would let a path pass for an
  // answer. The directory then counts as missing.
  if (std::ranges::any_of(directory, is_control)) throw SystemError(escaped(directory), ENOENT);
  return directory;
}

Descriptor TemporaryFile::open_again(int flags) const {
  // O_NONBLOCK, for a FIFO in the file's place would wait for a reader or a writer.
  Descriptor file(::openat(directory(), name_.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC),
                  path_);
  const struct stat status = status_of(file, path_);
  if (status.st_dev != device_ || status.st_ino != inode_)
    throw SystemError(path_, std::string_view("replaced by another file"));
  return file;
}

void TemporaryFile::write(std::string_view text) const {
  try {
    // Emptied only once it is known to be ours.
    Descriptor file = open_again(O_WRONLY);
    if (::ftruncate(file.number(), 0) != 0) throw SystemError(path_, errno);
    file.write_all(text);
    file.close();
  } catch (const SystemError& error) {
    report_unwritten(error);
    throw;
  }
}

void TemporaryFile::append(std::string_view text) const {
  Descriptor file = open_again(O_WRONLY | O_APPEND);
  file.write_all(text);
  file.close();
}

std::string TemporaryFile::read() const {
  const Descriptor file = open_again(O_RDONLY);
  return read_regular(file, path_, status_of(file, path_));
}

TemporaryFile TemporaryFile::create(std::shared_ptr<const Descriptor> directory,
                                    std::string_view directory_path, std::string_view prefix,
                                    std::string_view suffix) {
  const NewFile made =
      create_unique_file(directory->number(), directory_path, prefix, suffix, 0600);
  return adopt(std::move(directory), directory_path, made.path.substr(directory_path.size()),
               made.file);
}

TemporaryFile TemporaryFile::adopt(std::shared_ptr<const Descriptor> directory,
                                   std::string_view directory_path, std::string name,
                                   const Descriptor& made) {
  TemporaryFile file;
  file.path_ = std::string(directory_path) + name;
  file.name_ = std::move(name);
  file.directory_ = std::move(directory);
  const struct stat status = status_of(made, file.path_);
  file.device_ = status.st_dev;
  file.inode_ = status.st_ino;
  return file;
}

TemporaryFile tmp_name(std::string_view prefix, std::string_view suffix) {
  try {
    const HeldDirectory& directory = held_run_directory();
    return TemporaryFile::create(directory.descriptor, directory.path, prefix, suffix);
  } catch (const SystemError& error) {
    warn_once_of(error);
    count_run_without_answer();
    throw;
  }
}

TemporaryFile tmp_name_for_user(std::string_view prefix, std::string_view suffix) {
  try {
    const std::string path = stem_in(tmp_directory(), "");
    auto directory = std::make_shared<const Descriptor>(
        Descriptor::open(path.empty() ? "." : path, O_RDONLY | O_DIRECTORY));
    return TemporaryFile::create(std::move(directory), path, prefix, suffix);
  } catch (const SystemError& error) {
    warn_once_of(error);
    throw;
  }
}

std::string run_directory() { return held_run_directory().path; }

PrivateDirectory::PrivateDirectory(std::string_view prefix) {
  try {
    path_ = temporary_stem(prefix) + "XXXXXX";
    // mkdtemp gives the directory the mode 0700, whatever the umask.
    if (!::mkdtemp(path_.data())) throw SystemError(path_, errno);
    path_ += '/';
    directory_ = std::make_shared<const Descriptor>(open_private_directory(path_));
  } catch (const SystemError& error) {
    warn_once_of(error);
    count_run_without_answer();
    throw;
  }
}

PrivateDirectory::~PrivateDirectory() {
  if (kept_ || !directory_) return;
  remove_contents(directory_->number());
  // What has the name now is removed only if it is this directory, by then empty.
  struct stat held {};
  struct stat named {};
  if (::fstat(directory_->number(), &held) == 0 && ::lstat(path_.c_str(), &named) == 0 &&
      same_file(held, named))
    ::rmdir(path_.c_str());
}

TemporaryFile PrivateDirectory::new_file(std::string_view name) const {
  const std::string named(name);
  const Descriptor made(
      ::openat(descriptor(), named.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600),
      path_ + named);
  return TemporaryFile::adopt(directory_, path_, named, made);
}

void PrivateDirectory::link(std::string_view name, const std::string& target) const {
  const std::string named(name);
  if (::symlinkat(target.c_str(), descriptor(), named.c_str()) != 0)
    throw SystemError(path_ + named, errno);
}

bool PrivateDirectory::holds(std::string_view name) const {
  struct stat status {};
  return ::fstatat(descriptor(), std::string(name).c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

void share_temporary_files() {
  temporary_file_trouble.share();
  unwritten_file_trouble.share();
  shared_run_directory.emplace(stem_in(named_tmp_directory(), run_directory_prefix));
}

bool file_exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

std::string read_file(const std::string& path) {
  // Without O_NONBLOCK, opening a FIFO would wait for a writer. It changes nothing for a regular
  // file.
  const Descriptor file = Descriptor::open(path, O_RDONLY | O_NONBLOCK);
  return read_regular(file, path, status_of(file, path));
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
  return read_regular(target_->file, target_->subject, target_->status);
}

void FileLock::replace_file(std::string_view text) const {
  remove_drafts(*target_);
  replace(*target_, text);
}

}  // namespace vanto::Util
