#pragma once

#include <string>

#include "util/messages.h"

namespace vanto {

/// Ends a run that asks for an analysis which this build lacks.
[[noreturn]] inline void fail_not_built(const std::string& option) {
  Util::fail("The analysis behind " + option + " is not built yet.");
}

}  // namespace vanto
