// The rewriting rules that only the translation into MONA needs.
#pragma once

#include "form/rewrite/engine.h"

namespace vanto::MonaConvert {

/// Names each empty set of known type by a set variable that is defined to have no elements.
TermRewrite::Rule empty_set_rule();

/// Expands `rtrancl_pt` and `trancl_pt` with `mk_rtrancl_pt`.
TermRewrite::Rule rtrancl_rule();

/// Abstracts whatever fails `is_mso_type` or `is_mso_const`.
TermRewrite::Rule non_mso_atom_rule();

enum class Closure { Transitive, ReflexiveTransitive };

/// `% p t1 t2. ...`: `t2` lies in every set that is closed under `p` and holds the successors of
/// `t1`, or `t1` itself.
Form mk_rtrancl_pt(Type element, Closure closure);

/// Truth values and objects, sets of them, and unary functions between them.
bool is_mso_type(Type t);
bool is_mso_const(Form constant);

}  // namespace vanto::MonaConvert
