// Removing negations, quantifiers and set relations from BAPA formulas.
#pragma once

#include <optional>

#include "bapa/formula.h"

namespace vanto::Alpha {

/// Without implications, and with negations on atoms only.
form negation_normal_form(const form& f);

/// For `f` in negation normal form: a formula that is valid only if `f` is, with a fresh free
/// variable for each universal quantifier. Nothing if there is an existential one.
std::optional<form> get_quantifier_free(const form& f);
/// The same, with `False` for each existential formula.
form approximate_quantifier_free(const form& f);

/// Frees the variables of the universal quantifiers at the top of `f` and of its conclusions. The
/// result is valid just if `f` is.
form open_universals(form f);

/// Expresses inclusions and equalities of sets by cardinalities.
form simplify_set_relations(const form& f);

}  // namespace vanto::Alpha
