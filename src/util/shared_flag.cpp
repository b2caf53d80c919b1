#include "util/shared_flag.h"

#include <sys/mman.h>

#include <new>

namespace vanto::UnixUtil {

SharedFlag::SharedFlag() : flag_(&own_) {
  void* shared = ::mmap(nullptr, sizeof(std::atomic_flag), PROT_READ | PROT_WRITE,
                        MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared != MAP_FAILED) flag_ = new (shared) std::atomic_flag();
}

SharedFlag::~SharedFlag() {
  if (flag_ != &own_) ::munmap(flag_, sizeof(std::atomic_flag));
}

}  // namespace vanto::UnixUtil
