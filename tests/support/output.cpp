#include "support/output.h"

#include <gtest/gtest.h>

#include "util/messages.h"
#include "util/scoped_value.h"

namespace vanto::test {

std::string output_of(const std::function<void()>& action) {
  Util::Voice voice;
  testing::internal::CaptureStdout();
  try {
    action();
  } catch (...) {
    // What was caught was shown already, so it is passed on as it stands.
    voice.pass_on(testing::internal::GetCapturedStdout());
    throw;
  }
  return testing::internal::GetCapturedStdout();
}

}  // namespace vanto::test
