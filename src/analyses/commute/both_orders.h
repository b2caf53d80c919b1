// The proof that two methods, run in either order, leave the same values in the variables and
// fields named with -commute. Only these and the arguments are taken to start out equal, so the
// outcome cannot depend on the rest of the state either, and the pairs add up to any order of
// calls.
#pragma once

#include "analyses/commute/methods.h"

namespace vanto::Commute {

/// The arguments of -commute.
Idents commute_names();

/// Is `f` the constant `True` under any labels and annotations?
bool is_trivial(Form f);

/// Is the above proved of the code sections of `a` and `b`? Runs that violate a precondition are
/// left out, with a warning; if that leaves none, the answer is no.
bool object_sections_commute(const MethodInfo& a, const MethodInfo& b);

}  // namespace vanto::Commute
