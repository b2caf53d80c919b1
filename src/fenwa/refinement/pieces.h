// Cuts a formula that has not been proved into smaller ones, so that refinement learns only from
// those that fail.
#pragma once

#include "form/form.h"

namespace vanto::FenwaRefine {

/// Formulas that together imply `f`, for all values of their variables outside `env`. If there is
/// just one, it is the normal form of `f`, and cannot be cut further.
Forms split_formula(const TypeEnv& env, Form f);

/// If a conjunct `p` of the first disjunct occurs in each, as it is or negated: the disjunction as
/// `p --> ...` and `~p --> ...`. Otherwise the disjunction alone.
Forms factorize(const Forms& disjuncts);

}  // namespace vanto::FenwaRefine
