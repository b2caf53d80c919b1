// Several pieces of work that run at the same time, each in a forked copy of the verifier.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "util/forked_copy.h"

namespace vanto::Decider {

/// Destroying the group stops and reaps the members that still run, with their provers.
class ForkedGroup {
 public:
  struct Outcome {
    std::size_t member;
    /// Nothing if the work threw or its process died.
    std::optional<std::string> answer;
  };

  /// Starts `work(0)` to `work(size - 1)`.
  ForkedGroup(std::size_t size, const std::function<std::string(std::size_t)>& work);

  /// Waits for the next member to end. Nothing once all have.
  std::optional<Outcome> next();

 private:
  struct Member {
    std::size_t index;
    std::unique_ptr<UnixUtil::ForkedCopy> copy;
  };
  std::vector<Member> running_;
};

}  // namespace vanto::Decider
