// The last stage of the SMT translation: negation normal form without existential quantifiers.
// The formulas must have no annotations.
#pragma once

#include <unordered_set>

#include "form/sequent.h"

namespace vanto::SmtTranslate {

/// The negated goal, skolemised. Its Skolem functions are added to `declarations`.
Form process_goal(Form goal, TypeEnv& declarations);
/// The assumptions, skolemised and in reverse order.
Forms skolemize_assumptions(const Forms& assumptions, TypeEnv& declarations);

/// Gives each binder one variable, whose name is not among the `used` ones and then joins them.
Form unique_variables(Form f, std::unordered_set<Ident>& used);

/// Replaces each existential variable by a fresh function of the universal variables around it.
/// No bound name of `f` may shadow another.
Form skolemize(Form f, TypeEnv& declarations);

/// Flattens the connectives, drops their constant operands and splits conjoined assumptions.
Sequent simplify(const Sequent& s);

}  // namespace vanto::SmtTranslate
