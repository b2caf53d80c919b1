// Giving free variables canonical names, and bound variables distinct ones.
#pragma once

#include <utility>

#include "form/form.h"

namespace vanto::FormUtil {

/// Renames the free variables to `y0`, `y1`, ... in the order of `fv`, skipping the names to avoid.
/// The interpreted predicates keep their names.
Form rename_fvs(Form f, const Idents& avoid);

/// Renames bound variables so that they differ from each other and from the names in use, and
/// joins nested binders of one kind. Also gives the names in use, behind those that were kept.
std::pair<Form, Idents> unique_variables(Form f, const Idents& in_use);
std::pair<Forms, Idents> unique_variables_list(const Forms& fs, const Idents& in_use);
/// The same with the free variables of `f` in use.
Form make_unique_variables(Form f);

}  // namespace vanto::FormUtil
