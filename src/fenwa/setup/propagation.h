// The normal form of transitions, on which the later phases rely.
#pragma once

#include "fenwa/program.h"

namespace vanto::FenwaProgram {

/// Leaves on each transition only assignments, behind a guard that holds all its assumptions. Its
/// assertions, and that of the invariant candidates at its end, go to the source location.
/// Infeasible transitions are dropped, and what all initial ones assume joins the precondition.
void propagate_asserts_assumes(Program& program);

/// Replaces each havoc that runs at most once by assignments from fresh variables.
void eliminate_havocs(Program& program);
GuardedCommand elim_gc_havoc(Program& program, const GuardedCommand& gc);

}  // namespace vanto::FenwaProgram
