#include "support/output.h"

#include <gtest/gtest.h>

#include "util/messages.h"
#include "util/scoped_value.h"

namespace vanto::test {

std::string output_of(const std::function<void()>& action) {
  const ScopedValue warnings(Util::warning_count, 0);
  testing::internal::CaptureStdout();
  try {
    action();
  } catch (...) {
    Util::amsg(testing::internal::GetCapturedStdout());
    throw;
  }
  return testing::internal::GetCapturedStdout();
}

}  // namespace vanto::test
