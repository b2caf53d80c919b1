// The files of the installation, temporary files, and reading and writing whole files. Whatever the
// system refuses, a full disk included, throws `SystemError`.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "util/descriptor.h"

namespace vanto::Util {

/// The path of `file` in the library directory: "../lib/" from the executable's directory.
std::string lib_name(std::string_view file);

/// The path of `file` beside the executable.
std::string qualify_helper_fn(std::string_view file);

/// The text from the last dot on. Throws `NotFound` if there is no dot.
std::string extension(std::string_view file);

/// The text up to and including the last slash; empty if there is none.
std::string get_path(std::string_view file);

/// $TMPDIR, or "/tmp". A directory whose path holds a control character throws `SystemError`, as
/// a missing one would, with the path written in escapes.
std::string tmp_directory();

/// A file that the run has made for a prover or for the user. Whoever may write the directory that
/// holds it may put a link or a file of their own at its name, so the file is written and read
/// again only where the name, not followed as a link, still leads to the very file that was made
/// (the same device and inode). Anything else throws `SystemError`. The directory is held open
/// with the file, and the name is taken in it, never the path: another directory that has since
/// taken the directory's name is not entered.
class PrivateDirectory;

class TemporaryFile {
 public:
  /// For messages and for the user, who finds the file there.
  const std::string& path() const { return path_; }

  /// The name in `directory()`. A program that is to read or write the file is given this name
  /// and run in that directory (`Invocation::directory_descriptor`).
  const std::string& name() const { return name_; }

  /// A descriptor of the directory that holds the file, open as long as the file's object.
  int directory() const { return directory_->number(); }

  /// Empties the file and writes `text`. Where it cannot be written whole, the first such file of
  /// the run warns with its path and the reason, and the prover whose file it is counts as a run
  /// without an answer (`Util::runs_without_answer`): half a problem must never be run, nor a
  /// failure to prove it taken for an answer.
  void write(std::string_view text) const;

  /// Adds `text` in one piece, also when several processes append at once.
  void append(std::string_view text) const;

  std::string read() const;

 private:
  friend TemporaryFile tmp_name(std::string_view prefix, std::string_view suffix);
  friend TemporaryFile tmp_name_for_user(std::string_view prefix, std::string_view suffix);
  friend class PrivateDirectory;
  TemporaryFile() = default;
  /// A new file in `directory`, which `directory_path` names, as `tmp_name` says.
  static TemporaryFile create(std::shared_ptr<const UnixUtil::Descriptor> directory,
                              std::string_view directory_path, std::string_view prefix,
                              std::string_view suffix);
  /// The file `name` in `directory`, just made and open at `made`.
  static TemporaryFile adopt(std::shared_ptr<const UnixUtil::Descriptor> directory,
                             std::string_view directory_path, std::string name,
                             const UnixUtil::Descriptor& made);

  UnixUtil::Descriptor open_again(int flags) const;

  std::shared_ptr<const UnixUtil::Descriptor> directory_;
  std::string name_;
  std::string path_;
  dev_t device_{};
  ino_t inode_{};
};

/// Creates a new, empty, private file for a prover to read or write, named by `prefix`, six
/// hexadecimal digits and `suffix`, in `run_directory()`: a prover that is given a name in a
/// directory that others may write could be made to read their file in the place of this one. The
/// file stays after the run.
///
/// A file that cannot be made throws `SystemError`, as does one whose directory, when it was first
/// opened, was not one that only this user may enter. The first such failure in a run also warns,
/// with the directory and the system's reason: the prover whose input it was to hold gives no
/// verdict, and would not say why. Each failure counts as a run without an answer.
TemporaryFile tmp_name(std::string_view prefix, std::string_view suffix = "");

/// As `tmp_name`, but in `tmp_directory()` itself, where the user finds it: for a file that only
/// the user reads.
TemporaryFile tmp_name_for_user(std::string_view prefix, std::string_view suffix = "");

/// The directory of the files that `tmp_name` makes: "vanto_" and six letters or digits in
/// `tmp_directory()`, made on first use with the mode 0700, whatever the umask, and one for the
/// whole run, forked copies of the verifier included. It stays after the run. Ends in a slash.
/// Throws and warns as `tmp_name` does where it cannot be made, or where what has its name is not
/// a directory that only this user may enter. Once it is checked, it is held open, and its files
/// are made in it through that descriptor: this path is the place where it was made, for messages,
/// and another user who may write `tmp_directory()` can rename it.
std::string run_directory();

/// A new directory in `tmp_directory()` that only this user may enter, for a prover that writes
/// files of its own beside its input: there nobody else can put a link at a name that the prover
/// derives, nor a file of their own in the place of its input. It goes with all that it holds when
/// the object goes, unless it is kept. One that cannot be made throws and warns as `tmp_name` does.
/// It is held open once it is made, and checked as the run directory is, and its files are reached
/// only through that descriptor: another user who may write `tmp_directory()` can rename it and put
/// a directory of his own at its name.
class PrivateDirectory {
 public:
  explicit PrivateDirectory(std::string_view prefix);
  ~PrivateDirectory();
  PrivateDirectory(const PrivateDirectory&) = delete;
  PrivateDirectory& operator=(const PrivateDirectory&) = delete;

  /// Where it was made, for messages and for the user. Ends in a slash.
  const std::string& path() const { return path_; }

  /// A descriptor of the directory. A program that is to work in it is run there
  /// (`Invocation::directory_descriptor`) and given names relative to it.
  int descriptor() const { return directory_->number(); }

  /// A new, empty file `name` in the directory, for the prover to read, or to write where it
  /// writes into the file that it finds at its name. Throws `SystemError` if anything has that
  /// name.
  TemporaryFile new_file(std::string_view name) const;

  /// A symbolic link `name` in the directory to `target`, for a prover that looks for a file only
  /// where it runs. Throws `SystemError` if anything has that name.
  void link(std::string_view name, const std::string& target) const;

  /// Whether the directory holds a file or directory `name`, as a prover run in it would find it.
  bool holds(std::string_view name) const;

  /// Leaves the directory in place, for a look at what the prover was given.
  void keep() { kept_ = true; }

 private:
  std::string path_;
  std::shared_ptr<const UnixUtil::Descriptor> directory_;
  bool kept_ = false;
};

/// Makes `tmp_name` and `PrivateDirectory` warn once in a run, not once in each forked copy of the
/// verifier that meets the trouble, and gives the copies one `run_directory()`. Part of the
/// start-up: it must come before the first fork.
void share_temporary_files();

bool file_exists(const std::string& path);

/// The most that a file read whole may hold: 1 GiB. A cache or a lemma file, say, is read into
/// memory, and one far larger than the memory would end the run.
constexpr std::uintmax_t largest_file_read = std::uintmax_t(1) << 30;

/// The whole of a regular file. Anything else, such as a FIFO or a device, which may never end,
/// throws `SystemError` at once, and so does a file larger than `largest_file_read`, with EFBIG.
std::string read_file(const std::string& path);

/// As `read_file`, but a file that does not exist gives a warning and the empty text.
std::string string_of_file(const std::string& path);

/// The first line, without its line break. Throws `EndOfFile` for an empty file.
std::string fileLine(const std::string& path);

/// Creates or empties the file and writes `text`.
void write_file(const std::string& path, std::string_view text);

/// As `write_file`, but fails if anything, even a dangling link, has that name. For predictable
/// names in shared directories.
void write_new_file(const std::string& path, std::string_view text);

/// Adds `text` to an existing file in one piece, also when several processes append at once.
void append_to_file(const std::string& path, std::string_view text);

/// As `write_file`, but the old contents stay if writing fails, and no reader sees half a file.
/// The file replaced is the one that opening `path` opens: the system follows the symbolic links
/// that it lets this user follow, and the error of one that it refuses says so. A link that names
/// no file yet makes that file, empty, as writing through it would. The text goes to a draft beside
/// the file, which a fatal signal removes, and the draft takes the place of that same file (the
/// same device and inode), or of none where there was none. It keeps the file's mode, and its owner
/// and group as far as the process may give them. Only a regular file that the process may write is
/// replaced; in a sticky directory, where only the owner of a file may replace it, the error says
/// so.
void replace_file(const std::string& path, std::string_view text);

/// A file opened to be replaced, and the place where it stands.
struct ReplacementTarget;

/// The right to replace a file, held by one process at a time among those that ask for it. It is a
/// lock on the file named as the guarded one with ".lock" added, which is never removed: a lock on
/// a file that is renamed or removed would not exclude a process that opens the name anew. It
/// stands beside the file that opening `path` opens, so that the runs that name the file and those
/// that name a link to it take turns. A lock made anew takes the file's mode, owner and group, as a
/// replacement does. Only a regular file serves as a lock: anything else at its name, a FIFO or a
/// symbolic link among them, throws `SystemError` at once.
class FileLock {
 public:
  /// Waits while another process holds the lock, after printing `waiting` once.
  FileLock(const std::string& path, std::string_view waiting);
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  /// The whole of the file, opened once the lock was held; empty if there is none yet.
  std::string read() const;

  /// As `replace_file`, once: the file that `read` read is the one replaced. First it removes the
  /// drafts that replacements left which were killed before they could clean up: while the lock
  /// is held no other replacement is under way.
  void replace_file(std::string_view text) const;

 private:
  std::unique_ptr<ReplacementTarget> target_;
  UnixUtil::Descriptor lock_;
};

}  // namespace vanto::Util
