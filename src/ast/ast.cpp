/*
 * Turns reserved names of the intermediate program into variable formulas, the old owner by way of
 * `oldname`.
 */
#include "ast/ast.h"

#include "form/old_state.h"

namespace vanto::Ast {

Form this_var() { return Form::var(this_name); }
Form result_var() { return Form::var(result_name); }
Form alloc_set_var() { return Form::var(alloc_set_name); }
Form owner_var() { return Form::var(owner_field_name); }
Form old_owner_var() { return Form::var(FormUtil::oldname(owner_field_name)); }

}  // namespace vanto::Ast
