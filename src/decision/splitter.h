// Cutting a verification condition into the sequents that the provers see.
#pragma once

#include <vector>

#include "form/sequent.h"

namespace vanto::Decider {

struct TypedSequent {
  Sequent sequent;
  TypeEnv env;
};

/// Sequents that together imply `f`. Each conjunct becomes a goal, premises become assumptions, and
/// universally quantified variables get fresh names, which join the front of `env`. Goals and
/// assumptions carry the labels met on the way to them.
///
/// What the built-in checker proves on the way is left out, and counted in the statistics.
std::vector<TypedSequent> generate_sequents(const TypeEnv& env, Form f);

/// If the label of the goal has hints, keeps only the assumptions that they name, and takes the
/// hints off the label.
Sequent filter_using_hints(Sequent s);

}  // namespace vanto::Decider
