// Taking conjunctions and disjunctions apart, and regrouping them.
#pragma once

#include "form/form.h"

namespace vanto::FormUtil {

/// Of the object or the meta level.
inline bool is_conjunction(Form f) { return f.op() == And || f.op() == MetaAnd; }

/// The members of a nested conjunction, from left to right. An annotation around a conjunction is
/// looked through, but a label is not.
Forms get_conjuncts(Form f);
Forms get_disjuncts(Form f);

/// Merges nested conjunctions and nested disjunctions, dropping the labels of their members.
Form flatten(Form f);

/// Rewrites `(a & b) | (a & c)` to `a & (b | c)` throughout.
Form factor_common_conjuncts(Form f);

/// Reads the variables `True`, `true`, `False` and `false` as the constants.
Form sanitize_booleans(Form f);

}  // namespace vanto::FormUtil
