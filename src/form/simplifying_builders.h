// Builders that drop a fixed list of trivialities as they build. They compare operands exactly,
// and never rename a variable.
#pragma once

#include "form/form.h"

namespace vanto::FormUtil {

// These flatten nested uses of their operator, drop neutral and repeated operands, and stop at an
// absorbing one. `smk_metaand`, `smk_or` and `smk_cup` reverse the operands of a nested use.
Form smk_and(const Forms& fs);
Form smk_metaand(const Forms& fs);
Form smk_or(const Forms& fs);
Form smk_cup(const Forms& sets);
Form smk_cap(const Forms& sets);

Form smk_not(Form f);
/// If the conclusion is an implication, the two premises are joined.
Form smk_impl(Form premise, Form conclusion);
Form smk_metaimpl(Form premise, Form conclusion);
/// Drops the premise unless `x` is free in the conclusion, so the result may be stronger.
Form smk_impl_if_relevant(Ident x, Form premise, Form conclusion);

// These bind only the variables that are free in the body. Those that take a list join a
// quantifier of the same kind at the top of the body.
Form smk_forall(Ident x, Type t, Form body);
Form smk_foralls(const TypedIdents& vars, Form body);
Form smk_exist(Ident x, Type t, Form body);
Form smk_exists(const TypedIdents& vars, Form body);

Form smk_plus(Form a, Form b);
Form smk_ite(Form condition, Form then_term, Form else_term);
Form smk_eq(Form a, Form b);

/// Rebuilds every conjunction, implication and universal quantifier of `f` with these builders.
Form simplify(Form f);

}  // namespace vanto::FormUtil
