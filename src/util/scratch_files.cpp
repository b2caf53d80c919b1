#include "util/scratch_files.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <ranges>
#include <thread>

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

/// A directory held open since it was checked, and the path where it was then.
struct OpenDirectory {
  std::string path;
  std::shared_ptr<const Descriptor> descriptor;
};

/// A directory that this process has made and opened, and found to be the one that it made.
struct MadeDirectory {
  std::string name;  ///< in the directory where it was made
  OpenDirectory opened;
  struct stat status {};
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
  voice().warn_unplaced(
      "Cannot create files in the temporary directory {}: {}. The provers that read their input "
      "from a file give no verdict.",
      Quote(escaped(named_tmp_directory())),
      Quote(error.error_number != 0 ? std::strerror(error.error_number) : error.message()));
}

/// A prover's file that is not whole must not be read, and its prover answers nothing.
void report_unwritten(const SystemError& error) {
  count_run_without_answer();
  if (!unwritten_file_trouble.get().set_first()) return;
  voice().warn_unplaced("Cannot write the prover's file {}. The prover gives no verdict.",
                        Quote(error.message()));
}

/// The beginning of the path of a new file or directory in `directory`.
std::string stem_in(std::string directory, std::string_view prefix) {
  if (!directory.empty() && !directory.ends_with('/')) directory += '/';
  return directory.append(prefix);
}

/// `tmp_directory()` as the start of a path: empty, or ending in a slash.
std::string tmp_path() { return stem_in(tmp_directory(), ""); }

/// The directory at `tmp_path()`, opened once by that path: the run's directories in it are made,
/// found and removed by their names in it.
Descriptor open_tmp_directory(const std::string& tmp_path) {
  return Descriptor::open(tmp_path.empty() ? "." : tmp_path, O_RDONLY | O_DIRECTORY);
}

/// The directory `name` in `parent`, at `path`, not followed as a link, which must be one that
/// only this user may enter: someone else's in its place could be given files of theirs at the
/// names of the run's. No access control list opens it to others either, for where one names
/// anyone beyond the owner, the group bits of the mode are its mask, which bounds all that it
/// grants them.
OpenDirectory open_private_directory(const Descriptor& parent, const std::string& name,
                                     std::string path) {
  auto directory = std::make_shared<const Descriptor>(
      ::openat(parent.number(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC),
      path);
  const struct stat status = directory->status();
  if (status.st_uid != ::geteuid() || (status.st_mode & 077) != 0)
    throw SystemError(path, std::string_view("not a directory that only its owner may enter"));
  return {std::move(path), std::move(directory)};
}

/// Makes a new directory in `parent`, at `parent_path`, named `prefix` and six hexadecimal digits,
/// and opens it. Between the two, whoever may rename what `parent` holds can give its name to
/// another directory, even to one that only the user may enter and that holds her files; so the
/// one found at the name is taken only if it is empty as well. An empty one of hers taken for it
/// loses nothing, for the run removes only what it put there, and the directory itself where it
/// is empty at the end, as whoever could rename it may remove it.
MadeDirectory make_private_directory(const Descriptor& parent, const std::string& parent_path,
                                     std::string_view prefix) {
  MadeDirectory made;
  made.name = UnixUtil::make_unique_directory(parent.number(), parent_path, prefix);
  made.opened = open_private_directory(parent, made.name, parent_path + made.name + '/');
  if (!UnixUtil::entry_names(made.opened.descriptor->number()).empty())
    throw SystemError(made.opened.path,
                      std::string_view("not empty, so not the directory that was made"));
  made.status = made.opened.descriptor->status();
  return made;
}

/// Removes the directory `name` in `parent` where it is empty and is still the one open at
/// `directory`.
void remove_if_still_there(const Descriptor& parent, const std::string& name,
                           const Descriptor& directory) {
  struct stat held {};
  struct stat named {};
  if (::fstat(directory.number(), &held) == 0 &&
      ::fstatat(parent.number(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      UnixUtil::same_file(held, named))
    ::unlinkat(parent.number(), name.c_str(), AT_REMOVEDIR);
}

/// The run directory of the forked copies of the verifier, for the `stem` that the run began with:
/// the six digits of its name, packed into a word, and then its device and inode, which the copy
/// that made it sets once it has found it to be the one that it made.
struct RunDirectoryOfCopies {
  std::string stem;
  UnixUtil::SharedWord letters;
  UnixUtil::SharedWord device;
  UnixUtil::SharedWord inode;

  /// Makes `made` the run directory unless another copy made one first, and tells whether it did.
  bool claim(const MadeDirectory& made) {
    const std::uint64_t mine =
        packed(std::string_view(made.name).substr(run_directory_prefix.size()));
    if (letters.set_first(mine) != mine) return false;
    device.set_first(made.status.st_dev);
    inode.set_first(made.status.st_ino);
    return true;
  }

  /// The run directory that another copy made, where what has its name now is that very one.
  OpenDirectory find(const Descriptor& parent, const std::string& parent_path) const {
    const std::string name = std::string(run_directory_prefix) + unpacked(letters.value());
    const std::string path = parent_path + name + '/';
    // The copy that made it says which it is just after it has given its name.
    for (int waited = 0; inode.value() == 0; ++waited) {
      if (waited == 10000)
        throw SystemError(path,
                          std::string_view("not made in full by another copy of the verifier"));
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    OpenDirectory found = open_private_directory(parent, name, path);
    const struct stat status = found.descriptor->status();
    if (status.st_dev != device.value() || status.st_ino != inode.value())
      throw SystemError(path, std::string_view("not the directory that the run made"));
    return found;
  }
};

/// Made by `share_temporary_files`. Without it, or for another TMPDIR, each process makes its own.
std::optional<RunDirectoryOfCopies> run_directory_of_copies;

/// The run directory, made or found as `run_directory_path` says, and held open.
const OpenDirectory& open_run_directory() {
  try {
    const std::string tmp = tmp_path();
    const std::string stem = tmp + std::string(run_directory_prefix);
    const std::string& known = last_run_directory.path;
    if (known.size() == stem.size() + run_directory_letters + 1 && known.starts_with(stem))
      return last_run_directory;
    RunDirectoryOfCopies* const copies =
        run_directory_of_copies && run_directory_of_copies->stem == stem ? &*run_directory_of_copies
                                                                         : nullptr;
    const Descriptor parent = open_tmp_directory(tmp);
    if (!copies || copies->letters.value() == 0) {
      MadeDirectory made = make_private_directory(parent, tmp, run_directory_prefix);
      if (!copies || copies->claim(made)) {
        last_run_directory = std::move(made.opened);
        return last_run_directory;
      }
      // Another copy of the verifier made one first: this one is still empty.
      remove_if_still_there(parent, made.name, *made.opened.descriptor);
    }
    last_run_directory = copies->find(parent, tmp);
    return last_run_directory;
  } catch (const SystemError& error) {
    warn_once_of(error);
    throw;
  }
}

/// `tmp_directory()`, held open, and its path as the start of the paths in it.
OpenDirectory open_user_directory() {
  std::string path = tmp_path();
  auto descriptor = std::make_shared<const Descriptor>(open_tmp_directory(path));
  return {std::move(path), std::move(descriptor)};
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
    const std::string tmp = tmp_path();
    parent_ = open_tmp_directory(tmp);
    MadeDirectory made = make_private_directory(parent_, tmp, prefix);
    name_ = std::move(made.name);
    path_ = std::move(made.opened.path);
    directory_ = std::move(made.opened.descriptor);
  } catch (const SystemError& error) {
    warn_once_of(error);
    count_run_without_answer();
    throw;
  }
}

PrivateDirectory::~PrivateDirectory() {
  if (kept_ || !directory_) return;
  for (const std::string& name : made_) ::unlinkat(descriptor(), name.c_str(), 0);
  remove_if_still_there(parent_, name_, *directory_);
}

TemporaryFile PrivateDirectory::new_file(std::string_view name) const {
  const std::string named(name);
  const Descriptor made(
      ::openat(descriptor(), named.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600),
      path_ + named);
  made_.push_back(named);
  return TemporaryFile::adopt(directory_, path_, named, made);
}

void PrivateDirectory::will_hold(std::string_view name) const { made_.emplace_back(name); }

bool PrivateDirectory::holds(std::string_view name) const {
  struct stat status {};
  return ::fstatat(descriptor(), std::string(name).c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0;
}

void share_temporary_files() {
  temporary_file_trouble.share();
  unwritten_file_trouble.share();
  run_directory_of_copies.emplace(stem_in(named_tmp_directory(), run_directory_prefix));
}

}  // namespace vanto::Util
