// The predicates that follow from the shape of a program, before any refinement.
#pragma once

#include "fenwa/program.h"

namespace vanto::FenwaProgram {

/// Gives each location a predicate for each variable on which a later assertion depends, and for
/// the objects that a loop can reach by advancing such a variable. Drops from the precondition the
/// type facts of the temporaries that no predicate mentions.
void derive_initial_predicates(Program& program);

}  // namespace vanto::FenwaProgram
