// Room for recursion. Formulas are as deep as methods are long, and the walks over them are plainly
// recursive.
#pragma once

#include <functional>

namespace vanto::Util {

/// Runs `body`, which must not throw, on a stack of a gigabyte, and returns its result. Only the
/// pages it touches cost memory. If even that overflows, the run ends with a message and status 1.
int run_on_large_stack(const std::function<int()>& body);

}  // namespace vanto::Util
