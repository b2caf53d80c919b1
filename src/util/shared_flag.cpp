#include "util/shared_flag.h"

#include <sys/mman.h>

#include <new>

namespace vanto::UnixUtil {
namespace {

/// A new `T` in memory shared with the copies forked later, or `own` where there is none.
template <typename T>
T* shared_or(T* own) {
  void* shared = map_shared(sizeof(T));
  return shared ? new (shared) T() : own;
}

template <typename T>
void unshare(T* shared, const T* own) {
  if (shared != own) unmap_shared(shared, sizeof(T));
}

}  // namespace

void* map_shared(std::size_t size) {
  void* shared = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  return shared == MAP_FAILED ? nullptr : shared;
}

void unmap_shared(void* memory, std::size_t size) { ::munmap(memory, size); }

SharedFlag::SharedFlag() : count_(shared_or(&own_)) {}

SharedFlag::~SharedFlag() { unshare(count_, &own_); }

SharedNames::SharedNames() : slots_(shared_or(&own_)) {}

SharedNames::~SharedNames() { unshare(slots_, &own_); }

bool SharedNames::add_first(std::string_view name) {
  // FNV-1a, which every copy of the verifier computes alike; 0 marks a free slot.
  std::uint64_t hash = 14695981039346656037u;
  for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
  hash = hash == 0 ? 1 : hash;
  for (std::atomic<std::uint64_t>& slot : *slots_) {
    std::uint64_t held = 0;
    if (slot.compare_exchange_strong(held, hash)) return true;
    if (held == hash) return false;
  }
  return true;
}

SharedWord::SharedWord() : word_(shared_or(&own_)) {}

SharedWord::~SharedWord() { unshare(word_, &own_); }

}  // namespace vanto::UnixUtil
