// An open file descriptor with one owner: the level below util/files.h and util/process.h.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace vanto::UnixUtil {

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

 private:
  int fd_ = -1;
  std::string subject_;
};

struct Pipe {
  Descriptor read_end;
  Descriptor write_end;
};

Pipe make_pipe();

}  // namespace vanto::UnixUtil
