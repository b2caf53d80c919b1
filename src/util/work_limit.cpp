#include "util/work_limit.h"

namespace vanto::Util {
namespace {

/// Reading the clock is a system call.
constexpr unsigned checks_per_reading = 256;

std::optional<std::clock_t> deadline;
unsigned checks = 0;

}  // namespace

WorkLimit::WorkLimit(int seconds) : deadline_(deadline, std::clock() + seconds * CLOCKS_PER_SEC) {}

void WorkLimit::check() {
  if (deadline && ++checks % checks_per_reading == 0 && std::clock() > *deadline)
    throw TooMuchWork("the time is up");
}

}  // namespace vanto::Util
