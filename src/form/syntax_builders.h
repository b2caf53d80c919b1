// The builders through which the parser reads applications, braces, closures and memberships.
#pragma once

#include <optional>

#include "form/form.h"

namespace vanto::FormUtil {

/// An application, with `intless` and `intplus` read as the operators.
Form parse_mk_app(Form head, const Forms& args);

/// `{p. EX x1 ... xn. p = (x1, ..., xn) & body}` for a fresh `p`.
Form mk_relation_comprehension(const TypedIdents& vars, Form body);
/// The comprehension over a pattern that is one variable or one tuple of variables; else a failure.
Form mk_relation(const Forms& pattern, Form body);
/// A set literal for no body, and `mk_relation` for one; else a failure.
Form mk_set_expr(const Forms& elements, const Forms& bodies);

/// `r^*`.
Form mk_starred_rtrancl(Form r);
/// For `(a, b)` and `{(x, y). R}^*`, the atom `rtrancl_pt (% x y. R) a b`.
std::optional<Form> mk_elem_try_trancl(Form element, Form set);
/// That atom if there is one; for `b` and `r `` s`, `EX x. x : s & (x, b) : r` with that atom where
/// there is one; else the plain membership.
Form mk_elem_rtrancl_smart(Form element, Form set);
Form mk_notelem_rtrancl_smart(Form element, Form set);

}  // namespace vanto::FormUtil
