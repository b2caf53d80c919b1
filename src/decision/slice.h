// Slicing: dropping the assumptions that seem not to matter for a goal. It only ever weakens a
// sequent, so a proof of a slice is a proof of the whole, while a counter-model says nothing.
#pragma once

#include <functional>
#include <vector>

#include "form/sequent.h"
#include "form/verdict.h"

namespace vanto::Slice {

/// Chooses some of the assumptions, perhaps in another order.
using Slicer = Forms (*)(const TypeEnv& env, const Sequent& s);

/// Drops the definitions (`S = t` of a set, `x : t`) of variables that nothing else needs. Throws
/// `NotFound` if `env` lacks a variable that is one side of an equation.
Forms slice_default(const TypeEnv& env, const Sequent& s);

/// Drops the assumptions about objects that no chain of assumptions connects to those of the goal.
Forms slice_obj_vars(const TypeEnv& env, const Sequent& s);

/// Drops the assumptions about objects that share none with the goal itself.
Forms slice_obj_vars2(const TypeEnv& env, const Sequent& s);

/// Drops the assumptions about sets of objects that share none with the goal.
Forms slice_obj_sets(const TypeEnv& env, const Sequent& s);

/// Applies the slicers one after the other, unless the goal is `False`.
Sequent slice(const std::vector<Slicer>& slicers, const TypeEnv& env, Sequent s);

/// Applies the slicers one after the other, and tries `prover` on their results from the last to
/// the first. `s` itself is not tried. `Valid` or `Unknown`.
Verdict slice_and_prove(const std::vector<Slicer>& slicers, const TypeEnv& env,
                        const std::function<Verdict(const Sequent&)>& prover, const Sequent& s);

}  // namespace vanto::Slice
