// The files that the provers are given: the run's own directory in the temporary directory, the
// private directories of the provers that write files of their own, and the files in them. Whatever
// the system refuses, a full disk included, throws `SystemError`.
#pragma once

#include <limits.h>
#include <sys/types.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "util/descriptor.h"

namespace vanto::Util {

/// $TMPDIR, or "/tmp". A directory whose path holds a control character throws `SystemError`, as
/// a missing one would, with the path written in escapes.
std::string tmp_directory();

class PrivateDirectory;
class WorkingDirectory;

/// A file that the run has made for a prover or for the user. Whoever may write the directory that
/// holds it may put a link or a file of their own at its name, so the file is written and read
/// again only where the name, not followed as a link, still leads to the very file that was made
/// (the same device and inode). Anything else throws `SystemError`. The directory is held open
/// with the file, and the name is taken in it, never the path: another directory that has since
/// taken the directory's name is not entered.
class TemporaryFile {
 public:
  /// For messages and for the user, who finds the file there.
  const std::string& path() const { return path_; }

  /// The name in its directory. A program that is to read or write the file is given this name
  /// and run in that directory (`Invocation::runs_in`).
  const std::string& name() const { return name_; }

  /// Empties the file and writes `text`. Where it cannot be written whole, the first such file of
  /// the run warns with its path and the reason, and the prover whose file it is counts as a run
  /// without an answer (`Util::runs_without_answer`): half a problem must never be run, nor a
  /// failure to prove it taken for an answer.
  void write(std::string_view text) const;

  /// Adds `text` in one piece, also when several processes append at once.
  void append(std::string_view text) const;

  std::string read() const;

  /// Removes the file, where its name still leads to it; what another put there stays.
  void remove() const;

  /// What another process of the run needs to take the file again: its name in its directory, and
  /// what it must still be.
  struct Identity {
    std::array<char, NAME_MAX + 1> name{};
    dev_t device{};
    ino_t inode{};
  };
  Identity identity() const;

 private:
  friend TemporaryFile new_temporary_file(std::string_view prefix, std::string_view suffix);
  friend TemporaryFile new_file_for_user(std::string_view prefix, std::string_view suffix);
  friend TemporaryFile file_for_user(const Identity& made);
  friend class PrivateDirectory;
  friend class WorkingDirectory;
  TemporaryFile() = default;
  /// A new file in `directory`, which `directory_path` names, as `new_temporary_file` says.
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
/// hexadecimal digits and `suffix`, in `run_directory_path()`: a prover that is given a name in a
/// directory that others may write could be made to read their file in the place of this one. The
/// file stays after the run.
///
/// A file that cannot be made throws `SystemError`, as does one whose directory, when it was first
/// opened, was not one that only this user may enter. The first such failure in a run also warns,
/// with the directory and the system's reason: the prover whose input it was to hold gives no
/// verdict, and would not say why. Each failure counts as a run without an answer.
TemporaryFile new_temporary_file(std::string_view prefix, std::string_view suffix = "");

/// As `new_temporary_file`, but in `tmp_directory()` itself, where the user finds it: for a file
/// that only the user reads.
TemporaryFile new_file_for_user(std::string_view prefix, std::string_view suffix = "");

/// The file that `new_file_for_user` made in another process of the run, which gave `made`. Where
/// its name no longer leads to that very file, writing and reading it throw as they do for the
/// process that made it.
TemporaryFile file_for_user(const TemporaryFile::Identity& made);

/// The path of the directory of the files that `new_temporary_file` makes: "vanto_" and six
/// hexadecimal digits in `tmp_directory()`, made on first use with the mode 0700, and one for the
/// whole run, forked copies of the verifier included. It stays after the run. Ends in a slash.
/// Throws and warns as `new_temporary_file` does where it cannot be made, or where what has its
/// name when it is first opened is not the directory that was made: one that only this user may
/// enter, and empty. A forked copy that did not make it takes only that very directory (the same
/// device and inode), found at its name. Once it is checked, it is held open, and its files are
/// made in it through that descriptor: this path is the place where it was made, for messages, and
/// another user who may write `tmp_directory()` can rename it.
std::string run_directory_path();

/// A new directory in `tmp_directory()` that only this user may enter, for a prover that writes
/// files of its own beside its input: there nobody else can put a link at a name that the prover
/// derives, nor a file of their own in the place of its input. It is made and opened by its name
/// in `tmp_directory()`, held open, and taken only if it is then empty, this user's and open to
/// nobody else; one that cannot be made or taken throws and warns as `new_temporary_file` does.
/// Its files are reached only through that descriptor: another user who may write
/// `tmp_directory()` can rename it and put a directory of his own at its name. When the object
/// goes, unless it is kept, it removes the names that the run put there (`new_file`,
/// `will_hold`), and then the directory, where it is empty and still has its name; else it stays.
class PrivateDirectory {
 public:
  explicit PrivateDirectory(std::string_view prefix);
  ~PrivateDirectory();
  PrivateDirectory(const PrivateDirectory&) = delete;
  PrivateDirectory& operator=(const PrivateDirectory&) = delete;

  /// Where it was made, for messages and for the user. Ends in a slash.
  const std::string& path() const { return path_; }

  /// A new, empty file `name` in the directory, for the prover to read, or to write where it
  /// writes into the file that it finds at its name. Throws `SystemError` if anything has that
  /// name.
  TemporaryFile new_file(std::string_view name) const;

  /// Makes `name` one of those removed with the directory: a file that a program run in it writes
  /// at a name that it makes itself.
  void will_hold(std::string_view name) const;

  /// Whether the directory holds a file or directory `name`, as a prover run in it would find it.
  bool holds(std::string_view name) const;

  /// Leaves the directory in place, for a look at what the prover was given.
  void keep() { kept_ = true; }

 private:
  friend class WorkingDirectory;
  int descriptor() const { return directory_->number(); }

  UnixUtil::Descriptor parent_;  ///< `tmp_directory()`, where it was made
  std::string name_;             ///< its name there
  std::string path_;
  std::shared_ptr<const UnixUtil::Descriptor> directory_;
  mutable std::vector<std::string> made_;  ///< the names that the run put in it
  bool kept_ = false;
};

/// The directory that a program is run in, held open: that of a file made for it, or a private
/// directory. The program finds its files there by their `name()`s even when another directory has
/// since taken the directory's name.
class WorkingDirectory {
 public:
  /// The verifier's own.
  WorkingDirectory() = default;
  /// The directory that holds `file`. Implicit, so that an invocation reads `.runs_in = input`.
  WorkingDirectory(const TemporaryFile& file) : directory_(file.directory_) {}
  WorkingDirectory(const PrivateDirectory& directory) : directory_(directory.directory_) {}

  /// Negative for the verifier's own.
  int descriptor() const { return directory_ ? directory_->number() : -1; }

 private:
  std::shared_ptr<const UnixUtil::Descriptor> directory_;
};

/// Makes `new_temporary_file` and `PrivateDirectory` warn once in a run, not once in each forked
/// copy of the verifier that meets the trouble, and gives the copies one `run_directory_path()`.
/// Part of the start-up: it must come before the first fork.
void share_temporary_files();

}  // namespace vanto::Util
