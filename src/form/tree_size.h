// A shared formula can be exponentially larger as a tree. A translation that has to write the tree
// out gives up on such a formula at once, and leaves the time to other provers.
#pragma once

#include <cstddef>

#include "form/sequent.h"

namespace vanto::FormUtil {

/// Throws `TooMuchWork` beyond a fixed number of nodes.
void check_size(std::size_t nodes);
void check_size(const Sequent& s);

}  // namespace vanto::FormUtil
