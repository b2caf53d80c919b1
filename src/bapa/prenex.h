// The prenex normal form of BAPA formulas.
#pragma once

#include "bapa/formula.h"

namespace vanto::Alpha {

/// An equivalent formula with all quantifiers in front. Since each set quantifier doubles the work
/// of `alpha`, quantifiers are merged where they distribute, and vacuous ones are dropped.
form prenex(const form& f);

}  // namespace vanto::Alpha
