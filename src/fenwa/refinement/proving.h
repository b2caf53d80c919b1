// Proving formulas of the states of a region.
#pragma once

#include "fenwa/fixpoint/region.h"

namespace vanto::FenwaRefine {

/// The weakest precondition of `f`, with the conjuncts of the guard under guard labels.
Form mk_wp(const FenwaProgram::Program& program, const FenwaProgram::GuardedCommand& gc, Form f);

/// What the old predicates of the region are, in terms of the others, in these of its states.
Form old_invariant(const FenwaRegion::Region& region, const Bf_set::t& states);

/// What the states stand for, as far as it may matter to `f`.
Form relevant_invariant(const FenwaRegion::Region& region, const Bf_set::t& states, Form f);

/// Is it proved that `f` holds in these of the region's states? The root is known exactly: its
/// states are those of the precondition, and their old values are the current ones.
bool holds(const FenwaProgram::Program& program, const FenwaRegion::Region& region,
           const Bf_set::t& states, Form f);

}  // namespace vanto::FenwaRefine
