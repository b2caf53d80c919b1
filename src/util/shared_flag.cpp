/*
 * Maps anonymous memory that stays common across a fork, and keeps a set of names in it as hashes,
 * without a lock.
 */
#include "util/shared_flag.h"

#include <sys/mman.h>

namespace vanto::UnixUtil {

void* map_shared(std::size_t size) {
  void* shared = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  return shared == MAP_FAILED ? nullptr : shared;
}

void unmap_shared(void* memory, std::size_t size) { ::munmap(memory, size); }

bool SharedNames::add_first(std::string_view name) {
  // FNV-1a, which every copy of the verifier computes alike; 0 marks a free slot.
  std::uint64_t hash = 14695981039346656037u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
  hash = hash == 0 ? 1 : hash;
  for (std::atomic<std::uint64_t>& slot : *slots_) {
    std::uint64_t held = 0;
    // A failed exchange loads the slot's content into `held`, so a name that another process has
    // just added is still recognised.
    if (slot.compare_exchange_strong(held, hash)) return true;
    if (held == hash) return false;
  }
  return true;
}

}  // namespace vanto::UnixUtil
