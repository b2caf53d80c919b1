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
#include <filesystem>
#include <optional>
#include <ranges>
#include <system_error>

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

/// Set once a temporary file could not be made. Made by `share_temporary_files`, before the first
/// fork, so that whichever process meets the trouble first is the one that warns; a program that
/// skips the start-up makes it when the trouble first comes.
std::optional<UnixUtil::SharedFlag> temporary_file_trouble;

/// The run directory of the forked copies of the verifier: the six letters that `mkdtemp` chose,
/// packed into a word, for the `stem` that the run began with.
struct SharedRunDirectory {
  std::string stem;
  UnixUtil::SharedWord letters;
};

/// Made by `share_temporary_files`. Without it, or for another TMPDIR, each process makes its own.
std::optional<SharedRunDirectory> shared_run_directory;

/// The run directory that this process last used.
std::string known_run_directory;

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
  if (!temporary_file_trouble) temporary_file_trouble.emplace();
  if (!temporary_file_trouble->set_first()) return;
  warn(fmt::format(
      "Cannot create files in the temporary directory {}: {}. The provers that read "
      "their input from a file give no verdict.",
      escaped(named_tmp_directory()),
      error.error_number != 0 ? std::string(std::strerror(error.error_number)) : error.message()));
}

/// The rest of the regular file open at `file`, whose size `status` gives.
std::string read_regular(const Descriptor& file, const std::string& path,
                         const struct stat& status) {
  require_regular(path, status);
  std::string text;
  text.reserve(static_cast<std::size_t>(status.st_size));
  while (file.read_some(text)) {
  }
  return text;
}

struct stat status_of(const Descriptor& file, const std::string& path) {
  struct stat status {};
  if (::fstat(file.number(), &status) != 0) throw SystemError(path, errno);
  return status;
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
    NewFile draft = create_unique_file(AT_FDCWD, "", target_ + ".", draft_suffix, 0666, target_);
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

TemporaryFile::TemporaryFile(std::string path, const Descriptor& made) : path_(std::move(path)) {
  const struct stat status = status_of(made, path_);
  device_ = status.st_dev;
  inode_ = status.st_ino;
}

Descriptor TemporaryFile::open_again(int flags) const {
  // O_NONBLOCK, for a FIFO in the file's place would wait for a reader or a writer.
  Descriptor file = Descriptor::open(path_, flags | O_NOFOLLOW | O_NONBLOCK);
  const struct stat status = status_of(file, path_);
  if (status.st_dev != device_ || status.st_ino != inode_)
    throw SystemError(path_, std::string_view("replaced by another file"));
  return file;
}

void TemporaryFile::write(std::string_view text) const {
  // Emptied only once it is known to be ours.
  Descriptor file = open_again(O_WRONLY);
  if (::ftruncate(file.number(), 0) != 0) throw SystemError(path_, errno);
  file.write_all(text);
  file.close();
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

TemporaryFile TemporaryFile::create(int directory, std::string_view directory_path,
                                    std::string_view stem, std::string_view suffix) {
  NewFile made = create_unique_file(directory, directory_path, stem, suffix, 0600);
  TemporaryFile file(std::move(made.path), made.file);
  made.file.close();
  return file;
}

TemporaryFile tmp_name(std::string_view prefix, std::string_view suffix) {
  try {
    const std::string path = run_directory();
    const Descriptor directory = open_private_directory(path);
    return TemporaryFile::create(directory.number(), path, prefix, suffix);
  } catch (const SystemError& error) {
    warn_once_of(error);
    throw;
  }
}

TemporaryFile tmp_name_for_user(std::string_view prefix, std::string_view suffix) {
  try {
    return TemporaryFile::create(AT_FDCWD, "", temporary_stem(prefix), suffix);
  } catch (const SystemError& error) {
    warn_once_of(error);
    throw;
  }
}

std::string run_directory() {
  try {
    const std::string stem = temporary_stem(run_directory_prefix);
    if (known_run_directory.size() == stem.size() + run_directory_letters + 1 &&
        known_run_directory.starts_with(stem))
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
    known_run_directory = stem + unpacked(letters) + '/';
    return known_run_directory;
  } catch (const SystemError& error) {
    warn_once_of(error);
    throw;
  }
}

PrivateDirectory::PrivateDirectory(std::string_view prefix) {
  try {
    path_ = temporary_stem(prefix) + "XXXXXX";
    // mkdtemp gives the directory the mode 0700, whatever the umask.
    if (!::mkdtemp(path_.data())) throw SystemError(path_, errno);
    path_ += '/';
  } catch (const SystemError& error) {
    warn_once_of(error);
    throw;
  }
}

PrivateDirectory::~PrivateDirectory() {
  // Nobody else may enter the directory, and the removal follows no link in it.
  std::error_code ignored;
  if (!kept_) std::filesystem::remove_all(path_, ignored);
}

void share_temporary_files() {
  temporary_file_trouble.emplace();
  shared_run_directory.emplace(stem_in(named_tmp_directory(), run_directory_prefix));
}

bool file_exists(const std::string& path) { return ::access(path.c_str(), F_OK) == 0; }

void make_directory(const std::string& path) {
  if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) throw SystemError(path, errno);
}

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
