// Which variables, constants and binders occur in a formula.
#pragma once

#include "form/form.h"

namespace vanto::FormUtil {

/// The free variables, each once, in reverse order of first occurrence; arguments occur before
/// their head. Where order does not matter, `Form::free_names` is cheaper.
Idents fv(Form f);
/// Those of `fv` whose type in `env` is exactly one of `types`. One that `env` lacks is kept, with
/// a warning.
Idents fv_by_type(const TypeEnv& env, const Types& types, Form f);

/// Is `x` free in `f`?
inline bool contains_var(Form f, Ident x) { return f.free_names().contains(x); }
/// Is one of them free in `f`?
bool contains_any_var(Form f, const Idents& xs);
bool contains_any_var(Form f, const TypedIdents& xs);

/// `names`, then the names that `f` binds; a name that is bound again moves to the end.
Idents bound_variables(Idents names, Form f);
/// The free variables, then the bound ones.
Idents ids_in_use(Form f);

/// The constants, each once, in reverse order of first occurrence.
Forms consts(Form f);
/// Does the constant occur in `f`? For an operator, `Form::contains` says the same.
bool has_const(Form constant, Form f);

inline bool is_binder_free(Form f) { return !f.has_binder(); }
bool is_binder_free(const Forms& fs);
/// Is `f` a lambda abstraction, perhaps labelled, or else free of binders?
bool lambda_or_no_binder(Form f);

}  // namespace vanto::FormUtil
