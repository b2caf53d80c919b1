#include "util/shared_flag.h"

#include <sys/mman.h>

#include <new>

namespace vanto::UnixUtil {

using Count = std::atomic<unsigned>;

SharedFlag::SharedFlag() : count_(&own_) {
  void* shared =
      ::mmap(nullptr, sizeof(Count), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared != MAP_FAILED) count_ = new (shared) Count(0);
}

SharedFlag::~SharedFlag() {
  if (count_ != &own_) ::munmap(count_, sizeof(Count));
}

}  // namespace vanto::UnixUtil
