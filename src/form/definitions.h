// Equations that define a variable: finding them in a premise, and substituting them away.
#pragma once

#include <functional>
#include <utility>

#include "form/form.h"
#include "form/substitution.h"

namespace vanto::FormUtil {

/// Splits a conjunction or an equation into the remaining conjuncts and at most one definition for
/// each of `vars`, the last found first.
std::pair<Forms, SubstMap> extract_definitions1(const Idents& vars, Form f);
/// Takes only the definitions that mention no defined variable, and substitutes them in the rest.
std::pair<Form, SubstMap> extract_definitions(const Idents& vars, Form f);

/// `f` with its definitions of `vars` substituted away.
Form smk_fixand_eq(const Idents& vars, Form f);
/// The implication with the premise's definitions of `vars` substituted away.
Form smk_impl_eq(const Idents& vars, Form premise, Form conclusion);
/// The same, after `smk_fixand_eq` of the conclusion.
Form smk_impl_eq2(const Idents& premise_vars, const Idents& conclusion_vars, Form premise,
                  Form conclusion);
/// For a premise of equations `x = t`: assigns those whose `x` is `is_def`, and assumes the
/// others. A conjunct of another shape is assumed, with a warning.
Form smk_impl_def_eq(const std::function<bool(Ident)>& is_def, Form premise, Form conclusion);

/// Unfolds each definition once, in order. Stops with a warning at one that refers to itself.
Form apply_defs(SubstMap defs, Form f);

}  // namespace vanto::FormUtil
