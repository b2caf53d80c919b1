// A flag that the forked copies of the verifier share, so that of all the processes that meet one
// trouble, only the first reports it.
#pragma once

#include <atomic>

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

}  // namespace vanto::UnixUtil
