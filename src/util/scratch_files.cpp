#include "util/scratch_files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <ranges>

#include "util/messages.h"
#include "util/process.h"
#include "util/shared_flag.h"
#include "util/strings.h"

namespace vanto::Util {

using UnixUtil::Descriptor;

namespace {

/// Set once a temporary file could not be made, and once one could not be written. Shared by
/// `share_temporary_files`.
UnixUtil::RunFlag temporary_file_trouble;
UnixUtil::RunFlag unwritten_file_trouble;

/// The run directory of the forked copies of the verifier: the six letters that `mkdtemp` chose,
/// packed into a word, for the `stem` that the run began with.
struct LettersOfCopies {
  std::string stem;
  UnixUtil::SharedWord letters;
};

/// Made by `share_temporary_files`. Without it, or for another TMPDIR, each process makes its own.
std::optional<LettersOfCopies> letters_of_copies;

/// A directory held open since it was checked, and the path where it was then.
struct OpenDirectory {
  std::string path;
  std::shared_ptr<const Descriptor> descriptor;
};

/// The run directory that this process last used.
OpenDirectory last_run_directory;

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
  const struct stat status = directory.status();
  if (status.st_uid != ::geteuid() || (status.st_mode & 077) != 0)
    throw SystemError(path, std::string_view("not a directory that only its owner may enter"));
  return directory;
}

/// The run directory, made or found as `run_directory_path` says, and held open.
const OpenDirectory& open_run_directory() {
  try {
    const std::string stem = temporary_stem(run_directory_prefix);
    const std::string& known = last_run_directory.path;
    if (known.size() == stem.size() + run_directory_letters + 1 && known.starts_with(stem))
      return last_run_directory;
    const bool shared = letters_of_copies && letters_of_copies->stem == stem;
    std::uint64_t letters = shared ? letters_of_copies->letters.value() : 0;
    if (letters == 0) {
      std::string made = stem + std::string(run_directory_letters, 'X');
      if (!::mkdtemp(made.data())) throw SystemError(made, errno);
      const std::uint64_t mine = packed(std::string_view(made).substr(stem.size()));
      letters = shared ? letters_of_copies->letters.set_first(mine) : mine;
      // Another copy of the verifier made one first: this one is still empty.
      if (letters != mine) ::rmdir(made.c_str());
    }
    std::string path = stem + unpacked(letters) + '/';
    // Whether this process or another copy made it, what has its name now must be this user's.
    auto descriptor = std::make_shared<const Descriptor>(open_private_directory(path));
    last_run_directory = {std::move(path), std::move(descriptor)};
    return last_run_directory;
  } catch (const SystemError& error) {
    warn_once_of(error);
    throw;
  }
}

/// `tmp_directory()`, held open, and its path as the start of the paths in it.
OpenDirectory open_user_directory() {
  std::string path = stem_in(tmp_directory(), "");
  auto descriptor = std::make_shared<const Descriptor>(
      Descriptor::open(path.empty() ? "." : path, O_RDONLY | O_DIRECTORY));
  return {std::move(path), std::move(descriptor)};
}

/// Removes all that the directory open at `directory` holds, following no link and leaving
/// whatever the process may not remove.
void remove_contents(int directory) {
  for (const std::string& name : UnixUtil::entry_names(directory)) {
    if (::unlinkat(directory, name.c_str(), 0) == 0 || (errno != EISDIR && errno != EPERM))
      continue;
    const int inner =
        ::openat(directory, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (inner < 0) continue;
    remove_contents(inner);
    ::close(inner);
    ::unlinkat(directory, name.c_str(), AT_REMOVEDIR);
  }
}

}  // namespace

std::string tmp_directory() {
  const std::string directory = named_tmp_directory();
  // The provers echo the paths of their files, and a line break would let a path pass for an
  // answer. The directory then counts as missing.
  if (std::ranges::any_of(directory, is_control)) throw SystemError(escaped(directory), ENOENT);
  return directory;
}

Descriptor TemporaryFile::open_again(int flags) const {
  // O_NONBLOCK, for a FIFO in the file's place would wait for a reader or a writer.
  Descriptor file(
      ::openat(directory_->number(), name_.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC),
      path_);
  const struct stat status = file.status();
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

void TemporaryFile::remove() const {
  // Only the owner may remove or rename a name in a directory with the sticky bit, so the name
  // that led to this file still does when it is removed.
  open_again(O_RDONLY);
  if (::unlinkat(directory_->number(), name_.c_str(), 0) != 0) throw SystemError(path_, errno);
}

std::string TemporaryFile::read() const {
  const Descriptor file = open_again(O_RDONLY);
  return file.read_regular(file.status());
}

TemporaryFile TemporaryFile::create(std::shared_ptr<const Descriptor> directory,
                                    std::string_view directory_path, std::string_view prefix,
                                    std::string_view suffix) {
  const UnixUtil::NewFile made =
      UnixUtil::create_unique_file(directory->number(), directory_path, prefix, suffix, 0600);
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
  const struct stat status = made.status();
  file.device_ = status.st_dev;
  file.inode_ = status.st_ino;
  return file;
}

TemporaryFile new_temporary_file(std::string_view prefix, std::string_view suffix) {
  try {
    const OpenDirectory& directory = open_run_directory();
    return TemporaryFile::create(directory.descriptor, directory.path, prefix, suffix);
  } catch (const SystemError& error) {
    warn_once_of(error);
    count_run_without_answer();
    throw;
  }
}

TemporaryFile new_file_for_user(std::string_view prefix, std::string_view suffix) {
  try {
    const OpenDirectory directory = open_user_directory();
    return TemporaryFile::create(directory.descriptor, directory.path, prefix, suffix);
  } catch (const SystemError& error) {
    warn_once_of(error);
    throw;
  }
}

TemporaryFile::Identity TemporaryFile::identity() const {
  Identity identity{.device = device_, .inode = inode_};
  // A name longer than the system takes could not have been made.
  name_.copy(identity.name.data(), identity.name.size() - 1);
  return identity;
}

TemporaryFile file_for_user(const TemporaryFile::Identity& made) {
  OpenDirectory directory = open_user_directory();
  TemporaryFile file;
  file.name_ = made.name.data();
  file.path_ = directory.path + file.name_;
  file.directory_ = std::move(directory.descriptor);
  file.device_ = made.device;
  file.inode_ = made.inode;
  return file;
}

std::string run_directory_path() { return open_run_directory().path; }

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
  remove_contents(descriptor());
  // What has the name now is removed only if it is this directory, by then empty.
  struct stat held {};
  struct stat named {};
  if (::fstat(descriptor(), &held) == 0 && ::lstat(path_.c_str(), &named) == 0 &&
      UnixUtil::same_file(held, named))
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
  letters_of_copies.emplace(stem_in(named_tmp_directory(), run_directory_prefix));
}

}  // namespace vanto::Util
