// The proof statements that are shorthand: each asserts what implies its goal, then assumes the
// goal.
#pragma once

#include "jast/jast.h"

namespace vanto::Javajast {

/// Asserts that some case holds, and that each implies the goal.
Jast::Stmts expand(const Specs::Cases& item);
/// Asserts one disjunct of the goal.
Jast::Stmts expand(const Specs::ShowedCase& item);
/// Asserts an instance of the existential goal.
Jast::Stmts expand(const Specs::Witness& item);
/// Asserts a formula and its negation; the goal is `False`.
Jast::Stmts expand(const Specs::FalseIntro& item);

}  // namespace vanto::Javajast
