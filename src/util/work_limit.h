// A bound on the processor time that the verifier itself spends on one task. A prover's time limit
// does not cover the translation for it, which may take exponential time.
#pragma once

#include <ctime>
#include <optional>

#include "util/errors.h"
#include "util/scoped_value.h"

namespace vanto {

/// A task was given up because it takes too long, or would.
struct TooMuchWork : Error {
  explicit TooMuchWork(std::string message) : Error("Too_much_work", std::move(message)) {}
};

namespace Util {

/// In force while it lives. The time of child processes does not count.
class WorkLimit {
 public:
  explicit WorkLimit(int seconds);

  /// Throws `TooMuchWork` soon after the limit in force has passed. Cheap enough for inner loops;
  /// building a formula calls it.
  static void check();

 private:
  ScopedValue<std::optional<std::clock_t>> deadline_;
};

}  // namespace Util
}  // namespace vanto
