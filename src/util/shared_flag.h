// A flag and a word that the forked copies of the verifier share, so that of all the processes that
// meet one trouble, only the first reports it, and all use what the first of them made.
#pragma once

#include <atomic>
#include <cstdint>

namespace vanto::UnixUtil {

/// Lies in memory that the copies forked after its making share with the process that made it.
/// Where the system gives no such memory, each process has a flag of its own.
class SharedFlag {
 public:
  SharedFlag();
  ~SharedFlag();
  SharedFlag(const SharedFlag&) = delete;
  SharedFlag& operator=(const SharedFlag&) = delete;

  /// Sets the flag, and tells whether this call was the one that set it.
  bool set_first() { return !flag_->test_and_set(); }

  bool is_set() const { return flag_->test(); }

 private:
  std::atomic_flag own_;
  std::atomic_flag* flag_;
};

/// A word, 0 at first, shared as `SharedFlag` is.
class SharedWord {
 public:
  SharedWord();
  ~SharedWord();
  SharedWord(const SharedWord&) = delete;
  SharedWord& operator=(const SharedWord&) = delete;

  /// Sets the word to `value` unless it was set before; returns what it holds then.
  std::uint64_t set_first(std::uint64_t value) {
    std::uint64_t expected = 0;
    word_->compare_exchange_strong(expected, value);
    return expected == 0 ? value : expected;
  }

  std::uint64_t value() const { return word_->load(); }

 private:
  std::atomic<std::uint64_t> own_{0};
  std::atomic<std::uint64_t>* word_;
};

}  // namespace vanto::UnixUtil
