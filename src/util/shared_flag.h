// A flag and a word that the forked copies of the verifier share, so that of all the processes that
// meet one trouble, only the first reports it, and all use what the first of them made.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <new>
#include <optional>
#include <string_view>

namespace vanto::UnixUtil {

/// Memory of `size` bytes that the copies forked after its making share with this process, or
/// null where the system gives none. `unmap_shared` gives it back.
void* map_shared(std::size_t size);
void unmap_shared(void* memory, std::size_t size);

/// A `T`, made by its default constructor, in memory that the copies forked after its making share
/// with the process that made it; where the system gives no such memory, each process has one of
/// its own. `T` must be of the kind that lives in memory alone: no pointer, nor any resource of the
/// process.
template <typename T>
class SharedValue {
 public:
  SharedValue() {
    void* shared = map_shared(sizeof(T));
    value_ = shared ? new (shared) T() : &own_;
  }
  ~SharedValue() {
    if (value_ != &own_) unmap_shared(value_, sizeof(T));
  }
  SharedValue(const SharedValue&) = delete;
  SharedValue& operator=(const SharedValue&) = delete;

  T& operator*() const { return *value_; }
  T* operator->() const { return value_; }

 private:
  T own_{};
  T* value_;
};

/// A flag, shared as `SharedValue` is.
class SharedFlag {
 public:
  /// Sets the flag, and tells whether this call was the one that set it.
  bool set_first() { return count_->fetch_add(1) == 0; }

  bool is_set() const { return times_set() > 0; }

  /// How often the processes that share the flag have set it.
  unsigned times_set() const { return count_->load(); }

 private:
  static_assert(std::atomic<unsigned>::is_always_lock_free, "shared between processes");

  SharedValue<std::atomic<unsigned>> count_;
};

/// A set of names, empty at first, shared as `SharedFlag` is: of all the processes that meet one
/// trouble of a thing with a name, only the first reports it, and each thing is reported once.
class SharedNames {
 public:
  /// Adds `name`, and tells whether this call was the one that added it. Names are told apart by
  /// a hash; past 64 of them, every call counts as the first.
  bool add_first(std::string_view name);

 private:
  static constexpr std::size_t capacity = 64;
  using Slots = std::array<std::atomic<std::uint64_t>, capacity>;
  static_assert(std::atomic<std::uint64_t>::is_always_lock_free, "shared between processes");

  SharedValue<Slots> slots_;
};

/// A shared thing, such as a `SharedFlag`, for a trouble of the whole run. `share` makes it anew;
/// done in the start-up, before the first fork, it lets whichever process meets the trouble first
/// be the one that reports it. A program that skips the start-up gets one of its own when the
/// trouble first comes.
template <typename Shared>
class RunShared {
 public:
  void share() { shared_.emplace(); }

  Shared& get() {
    if (!shared_) shared_.emplace();
    return *shared_;
  }

 private:
  std::optional<Shared> shared_;
};

using RunFlag = RunShared<SharedFlag>;

/// A word, 0 at first, shared as `SharedFlag` is.
class SharedWord {
 public:
  /// Sets the word to `value` unless it was set before; returns what it holds then.
  std::uint64_t set_first(std::uint64_t value) {
    std::uint64_t expected = 0;
    word_->compare_exchange_strong(expected, value);
    return expected == 0 ? value : expected;
  }

  std::uint64_t value() const { return word_->load(); }

 private:
  SharedValue<std::atomic<std::uint64_t>> word_;
};

}  // namespace vanto::UnixUtil
