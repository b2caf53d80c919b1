// An open file descriptor with one owner, and what files and directories are found to be through
// one: the level below util/files.h, util/scratch_files.h and util/process.h.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vanto::UnixUtil {

/// The most that a file read whole may hold: 1 GiB. A cache or a lemma file, say, is read into
/// memory, and one far larger than the memory would end the run.
constexpr std::uintmax_t largest_file_read = std::uintmax_t(1) << 30;

/// Closed by its destructor and in any program that is executed. Errors throw `SystemError`.
class Descriptor {
 public:
  Descriptor() = default;

  /// Takes over `fd`, the result of a system call, which failed if it is negative. `subject` names
  /// the descriptor in errors.
  Descriptor(int fd, std::string subject);

  /// `flags` and `mode` are those of open(2).
  static Descriptor open(const std::string& path, int flags, unsigned mode = 0666);

  Descriptor(Descriptor&& other) noexcept { *this = std::move(other); }
  Descriptor& operator=(Descriptor&& other) noexcept;
  ~Descriptor();

  bool is_open() const { return fd_ >= 0; }

  /// Never the number of a standard stream; negative when closed.
  int number() const { return fd_; }

  void write_all(std::string_view text) const;

  /// Waits for some bytes and appends them to `text`. False at the end of the input.
  bool read_some(std::string& text) const;

  /// Closes now, reporting a write error that only shows at this point.
  void close();

  /// The status of the open file.
  struct stat status() const;

  /// The rest of the open file, which `status` is the status of and which must be a regular one.
  /// A file larger than `largest_file_read`, also one that grows while it is read, throws
  /// `SystemError` with EFBIG.
  std::string read_regular(const struct stat& status) const;

  /// The subject of errors.
  const std::string& subject() const { return subject_; }

 private:
  int fd_ = -1;
  std::string subject_;
};

struct Pipe {
  Descriptor read_end;
  Descriptor write_end;
};

Pipe make_pipe();

/// Whether two statuses are those of one file: the same device and inode.
bool same_file(const struct stat& one, const struct stat& other);

/// Throws `SystemError` for `path` unless `status` is that of a regular file. Reading a FIFO or a
/// device may never end, and replacing one would take its name from whatever else uses it.
void require_regular(const std::string& path, const struct stat& status);

/// A file just made, open for writing, and its path.
struct NewFile {
  std::string path;
  Descriptor file;
};

/// Makes an empty file with the permissions `mode` in `directory`, which `directory_path` names,
/// with six random hexadecimal digits between `stem` and `suffix`. The path of the file is
/// `directory_path` followed by the rest. Errors name `subject`, or else the file's path.
NewFile create_unique_file(int directory, std::string_view directory_path, std::string_view stem,
                           std::string_view suffix, unsigned mode, std::string_view subject = {});

/// Makes a directory with the permissions 0700, less the umask, in `directory`, which
/// `directory_path` names, with six random hexadecimal digits after `stem`, and returns its name.
/// Errors name its path.
std::string make_unique_directory(int directory, std::string_view directory_path,
                                  std::string_view stem);

/// The names in the directory open at `directory`, "." and ".." aside. A directory that cannot be
/// listed has none.
std::vector<std::string> entry_names(int directory);

}  // namespace vanto::UnixUtil
