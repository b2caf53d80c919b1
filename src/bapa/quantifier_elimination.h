// The full BAPA procedure: eliminating set quantifiers in favour of quantifiers over the sizes of
// the Venn regions that the sets cut the universe into.
#pragma once

#include "bapa/formula.h"

namespace vanto::Alpha {

/// There are 2^m regions for m sets.
inline constexpr std::size_t max_set_variables = 10;

/// An equivalent formula of Presburger arithmetic, in which `MAXC` (or `l_`, if no set is
/// quantified) is the size of the universe. Throws `Failure` if a set variable is free, or if the
/// prenex form has more than `max_set_variables` (a few less, if their quantifiers alternate).
form alpha(const form& f);

/// `alpha`, printing its input and its output.
form process(const form& f);

}  // namespace vanto::Alpha
