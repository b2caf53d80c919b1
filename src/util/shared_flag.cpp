#include "util/shared_flag.h"

#include <sys/mman.h>

#include <new>

namespace vanto::UnixUtil {
namespace {

/// A new `T` in memory shared with the copies forked later, or `own` where there is none.
template <typename T>
T* shared_or(T* own) {
  void* shared =
      ::mmap(nullptr, sizeof(T), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  return shared == MAP_FAILED ? own : new (shared) T();
}

template <typename T>
void unshare(T* shared, const T* own) {
  if (shared != own) ::munmap(shared, sizeof(T));
}

}  // namespace

SharedFlag::SharedFlag() : count_(shared_or(&own_)) {}

SharedFlag::~SharedFlag() { unshare(count_, &own_); }

SharedWord::SharedWord() : word_(shared_or(&own_)) {}

SharedWord::~SharedWord() { unshare(word_, &own_); }

}  // namespace vanto::UnixUtil
