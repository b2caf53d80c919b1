// Looking at what the code under test prints.
#pragma once

#include <functional>
#include <string>

namespace vanto::test {

/// What `action` and its child processes write on standard output. The count of warnings starts at
/// zero for the action and is restored afterwards. Keep assertions outside, or their reports are
/// captured too.
std::string output_of(const std::function<void()>& action);

}  // namespace vanto::test
