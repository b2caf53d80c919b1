// A simplifier that knows about empty sets, and substitutions that simplify as they go.
#pragma once

#include "form/substitution.h"

namespace vanto::CardSetComp {

/// Removes trivial equations, disjuncts and quantifiers, double negations, and empty sets in unions
/// and intersections. It reverses operands as it goes, so it has no structural fixed point.
Form simplify_form_for_bapa(Form f);

/// Replaces free variables simultaneously, without capture.
Form subst(const SubstMap& m, Form f);

// The same for one variable. These also turn `ALL x. x ~: S` into `S = {}`.
Form subst_form_simplifying_for_bapa(Ident x, Form value, Form f);
Forms subst_formlist_simplifying_for_bapa(Ident x, Form value, const Forms& fs);

}  // namespace vanto::CardSetComp
