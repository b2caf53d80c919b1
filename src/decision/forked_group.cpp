/*
 * Starts one forked copy for each index, all without waiting, and hands out their answers in the
 * order in which the copies end.
 */
#include "decision/forked_group.h"

#include "util/lists.h"

namespace vanto::Decider {

using UnixUtil::ForkedCopy;

ForkedGroup::ForkedGroup(std::size_t size, const std::function<std::string(std::size_t)>& work) {
  for (std::size_t i = 0; i < size; ++i) {
    running_.push_back({i, std::make_unique<ForkedCopy>([&] { return work(i); })});
  }
}

std::optional<ForkedGroup::Outcome> ForkedGroup::next() {
  if (running_.empty()) return std::nullopt;
  const auto copies = Util::map(running_, [](const Member& m) { return m.copy.get(); });
  const auto ended = running_.begin() + ForkedCopy::wait_for_any(copies);
  // The answer is taken before the erase, which destroys the copy and shifts later positions.
  Outcome outcome{ended->index, ended->copy->answer()};
  running_.erase(ended);
  return outcome;
}

}  // namespace vanto::Decider
