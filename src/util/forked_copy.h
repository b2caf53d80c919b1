// Running a piece of the verifier in a forked copy of it, for proving in parallel.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>

#include "util/child.h"
#include "util/descriptor.h"

namespace vanto::UnixUtil {

/// A copy of the verifier that computes one text and sends it back through a pipe. Nothing else
/// flows back: fresh names, warnings and statistics of the copy are lost with it.
///
/// Destroying the object stops the copy, with any prover it has started, and reaps it. So does the
/// end of the verifier, however that comes about.
class ForkedCopy {
 public:
  /// Flushes all output and forks. The copy runs `work` and ends without returning from here. A
  /// copy that cannot be made is reported as a run without an answer, and counts as one that has
  /// died.
  explicit ForkedCopy(const std::function<std::string()>& work);

  /// Waits for the copy to end. Gives what `work` returned, or nothing if it threw or the copy
  /// died: never part of an answer.
  std::optional<std::string> answer();

  /// Waits until one of `copies`, which must not be empty, has ended, and returns its index.
  static std::size_t wait_for_any(std::span<ForkedCopy* const> copies);

 private:
  void receive_some();

  Descriptor pipe_;  ///< open until the copy has sent everything
  std::string received_;
  Child child_;
};

}  // namespace vanto::UnixUtil
