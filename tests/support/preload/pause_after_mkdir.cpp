// Preloaded into the verifier by the tests of races with another user: each time that the process
// has made a directory whose name begins with $PAUSED_PREFIX, it writes the name on the FIFO
// $PAUSED_TOLD and stops until it reads a line on the FIFO $PAUSED_RESUME. Whoever reads the name
// may do, in that moment, what a user who shares the directory could do at any time. The programs
// that the verifier runs do not inherit it.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

[[gnu::constructor]] void leave_children_alone() { ::unsetenv("LD_PRELOAD"); }

void pause_after_making(const char* path) {
  const char* prefix = std::getenv("PAUSED_PREFIX");
  const char* told = std::getenv("PAUSED_TOLD");
  const char* resume = std::getenv("PAUSED_RESUME");
  const char* slash = std::strrchr(path, '/');
  const std::string name = slash ? slash + 1 : path;
  if (!prefix || !told || !resume || name.rfind(prefix, 0) != 0) return;
  const int saved = errno;
  const std::string line = name + "\n";
  if (const int fd = ::open(told, O_WRONLY | O_CLOEXEC); fd >= 0) {
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
  }
  if (const int fd = ::open(resume, O_RDONLY | O_CLOEXEC); fd >= 0) {
    char c = 0;
    while (::read(fd, &c, 1) == 1 && c != '\n') continue;
    ::close(fd);
  }
  errno = saved;
}

template <typename Function>
Function* real(const char* name) {
  return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int mkdir(const char* path, mode_t mode) {
  static auto* const made = real<int(const char*, mode_t)>("mkdir");
  const int result = made(path, mode);
  if (result == 0) pause_after_making(path);
  return result;
}

extern "C" int mkdirat(int directory, const char* path, mode_t mode) {
  static auto* const made = real<int(int, const char*, mode_t)>("mkdirat");
  const int result = made(directory, path, mode);
  if (result == 0) pause_after_making(path);
  return result;
}

extern "C" char* mkdtemp(char* name) {
  static auto* const made = real<char*(char*)>("mkdtemp");
  char* const result = made(name);
  if (result) pause_after_making(result);
  return result;
}
