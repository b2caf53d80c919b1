// Moving type information between the annotations of a formula and typing environments.
#pragma once

#include <vector>

#include "form/form.h"

namespace vanto::FormUtil {

/// The entries of `first` for names that `second` lacks, then `second`. The later entry for a name
/// wins; a different earlier one gives a warning unless the winner has type variables.
TypeEnv merge_typing(const TypeEnv& first, const TypeEnv& second);
TypeEnv merge_typings(const std::vector<TypeEnv>& envs);

/// The free variables that occur directly under an annotation, merged as by `merge_typings`.
TypeEnv get_annotated_types(Form f);
/// `f`, universally quantified over those variables.
Form forall_annotated_types(Form f);

/// Annotates each free variable that has no annotation; "not found" if `env` lacks one.
Form annotate_types(const TypeEnv& env, Form f);
/// Annotates each integer literal that has no annotation.
Form type_int_consts(Form f);

}  // namespace vanto::FormUtil
