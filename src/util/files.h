// The files of the installation, and reading and writing whole files by name: the outputs of a
// run, and the persistent cache, which is replaced under a lock. Whatever the system refuses, a
// full disk included, throws `SystemError`.
//
// A write by name goes where the path leads, found part by part through descriptors, and trusts
// nothing at a name that another user may have chosen. Others may write a directory whose owner is
// neither the user nor root, and one that its mode or an entry of its access control list lets
// anyone else write. In such a directory, sticky or not, no symbolic link is followed, not even one
// of the user's own, for whoever may add names to it may rename a link of the user's from any
// directory that he may write; elsewhere the user's and root's are. A directory in it is passed
// through only where it is sticky and the user's or root's, for elsewhere another may have renamed
// any directory, one of the user's among them, to that name. There no existing file with a second
// name is written into or replaced, for it may be a file of the user's that they have linked there,
// nor a file of another user's written into, for he may read or change what it holds; one is
// replaced only where its group lets the user write it, as a cache that a group shares. Each throws
// `SystemError` with the name and the reason. A file that a write makes has no permissions for
// anyone else until its content is whole, and never gets a set-user-ID, set-group-ID or sticky bit.
#pragma once

#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "util/descriptor.h"

namespace vanto::Util {

using UnixUtil::largest_file_read;

/// The path of `file` in the library directory: "../lib/" from the executable's directory.
std::string lib_name(std::string_view file);

/// The path of `file` beside the executable.
std::string qualify_helper_fn(std::string_view file);

/// The text from the last dot on. Throws `NotFound` if there is no dot.
std::string extension(std::string_view file);

/// The text up to and including the last slash; empty if there is none.
std::string get_path(std::string_view file);

bool file_exists(const std::string& path);

/// The whole of a regular file. Anything else, such as a FIFO or a device, which may never end,
/// throws `SystemError` at once, and so does a file larger than `largest_file_read`, with EFBIG.
std::string read_file(const std::string& path);

/// A file whose content the run takes as true, and the directory where the walk to it ended.
struct BelievedFile {
  std::string text;
  UnixUtil::Descriptor directory;  ///< open only as a place in the tree of files (O_PATH)

  /// Whether anything, even a dangling link, has the name `name` beside the file.
  bool has_beside(const std::string& name) const;
};

/// As `read_file`, for a file whose content the run takes as true, such as a lemma file: it is read
/// only where nobody else chose what it holds, nor which file stands at its name. Its path is
/// followed part by part from the working directory, or from the root for an absolute one, and
/// from the directory of each link met on the way, and the file, each directory that the walk
/// passes through and each link must be the user's or root's, and nobody else may write the file or
/// any of those directories, by its mode or by any entry of its access control list, sticky or not:
/// whoever may add names to a directory may give a name there to any file or directory that he may
/// rename, one of the user's among them, from any directory that he may write. Elsewhere it throws
/// `SystemError`, naming the part and who may write it, with where to keep the file; so does a FIFO
/// or a socket at its name, by its kind.
BelievedFile read_believed_file(const std::string& path);

/// As `read_file`, for a file that `FileLock::replace_file` replaces, such as the persistent cache:
/// its path is followed as a store's is, so that the file read is the one that a store would
/// replace, and what a store would refuse at its name, such as a link that another user could have
/// brought there, throws `SystemError` as it does for the store. One that is not there throws with
/// ENOENT.
std::string read_stored_file(const std::string& path);

/// As `read_file`, but a file that does not exist gives a warning and the empty text.
std::string string_of_file(const std::string& path);

/// The first line, without its line break. Throws `EndOfFile` for an empty file.
std::string fileLine(const std::string& path);

/// A file that the run writes for the user, by a name that it is given or that the user chose, such
/// as `art.dot`, opened once and written in pieces. Only a regular file is written: a FIFO or a
/// device at the name throws at once.
class OutputFile {
 public:
  enum class Opening {
    Emptied,  ///< made, or emptied if it is there
    New,      ///< made; it fails if anything, even a dangling link, has that name
  };

  /// A relative `path` is taken in the directory open at `directory`, or, if that is negative, in
  /// the working directory.
  OutputFile(const std::string& path, Opening opening, int directory = -1);
  ~OutputFile();
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;

  void write(std::string_view text) const { file_.write_all(text); }

  /// For a program that is to write the file: its descriptor, until `close`.
  int descriptor() const { return file_.number(); }

  /// Gives a file that it made the access that the system gives a file made anew there, by the
  /// directory's default access control list or else by the umask, and closes it, reporting a
  /// write error that only shows at this point. The destructor does the same, but reports nothing.
  void close();

 private:
  UnixUtil::Descriptor file_;
  UnixUtil::Descriptor made_in_;  ///< the directory, held where the file was made in it
};

/// Makes or empties the file and writes `text`.
void write_file(const std::string& path, std::string_view text);

/// As `write_file`, but fails if anything, even a dangling link, has that name.
void write_new_file(const std::string& path, std::string_view text);

/// As `write_file`, but the old contents stay if writing fails, and no reader sees half a file.
/// The text goes to a draft beside the file, which a fatal signal removes, and the draft takes the
/// place of the file that `path` leads to (the same device and inode), or of none where there was
/// none. The draft is open to nobody else until it is whole; then it gets the file's owner and
/// group as far as the process may give them, and its mode and access control list, or, where there
/// was none, the access that the system gives a file made anew there, as `OutputFile::close` does.
/// Where the file had no access control list, the draft has none either, whatever list the
/// directory gives the files made in it.
/// A group that it cannot give gets no permissions, and a file with an access control list is
/// replaced only where its owner and group can be given, for the list is theirs. Only a regular
/// file that the process may write is replaced; in a sticky directory, where only the owner of a
/// file may replace it, the error says so.
void replace_file(const std::string& path, std::string_view text);

/// A file opened to be replaced, and the place where it stands.
struct ReplacementTarget;

/// The right to replace a file, held by one process at a time among those that ask for it. It is a
/// lock on the file named as the guarded one with ".lock" added, which is never removed: a lock on
/// a file that is renamed or removed would not exclude a process that opens the name anew. It
/// stands beside the file that `path` leads to, so that the runs that name the file and those that
/// name a link to it take turns. Only a regular file that the user or someone who may write the
/// guarded file made, with one name and nothing in it, serves as the lock: anything else at its
/// name, a FIFO or a symbolic link among them, throws `SystemError` at once. Whoever can open the
/// lock can hold it, so the lock that a process makes gets the group of the guarded file and read
/// and write for those who may write that file, as the system decides it with its access control
/// list, nothing for the others; a lock that root makes goes to the owner of the guarded file. A
/// lock that stands there is never changed, for it may be a file of the user's that another has
/// renamed to its name: where the guarded file's group or access has changed since it was made,
/// the holder puts a new lock, held, in its place.
class FileLock {
 public:
  /// Waits while another process holds the lock, after printing `waiting` once, but no longer than
  /// `longest_wait` in all, also where the lock, once held, has lost its name to another, again
  /// and again; then it throws `SystemError` with the lock and its owner: whoever may open the
  /// lock may hold it for ever, and whoever may make it anew may keep the process from it.
  FileLock(const std::string& path, std::string_view waiting, std::chrono::seconds longest_wait);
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
