// Further ways to vary a formula, beyond replacing one of its variables or constants.
#pragma once

#include "analyses/inference/equivalence_classes.h"

namespace vanto::LoopInvariantInference {

/// `f` with one constant or variable replaced by a constant or variable of its class, unless that
/// makes all of `f` a constant.
Exprs smart_replacement(const EquivClasses& classes, Form f);
/// Adds to the class of a compound free expression its `smart_replacement`s.
void iterate_expr(EquivClasses& classes, const Expr& e);
/// The same for every expression that is in a class now.
void iterate_exprs(EquivClasses& classes);

/// A conjunction without one conjunct, for each of them; any other formula as it is.
Forms weaken_formula(Form f);
/// Weakens one premise of an implication, also under binders and in its conclusion.
Forms strengthen_formula(Form f);

/// The members of the class of `f` that make sense in the scope, in canonical form.
Forms get_subst(const EquivClasses& classes, const Scope& scope, Form f);
/// Every formula that results from replacing one subformula of `f` by one of those.
Forms subst_one_expr(const EquivClasses& classes, const Scope& scope, Form f);

}  // namespace vanto::LoopInvariantInference
