// The variables that a command writes, as the analyses count them.
#pragma once

#include "ast/command.h"

namespace vanto::AstUtil {

/// The target of `c` if it is an assignment, or the variable that receives the result of a call.
std::optional<Ident> receiver_of_value(const Ast::Command& c);
/// The target of `c`, if it allocates an object or an array.
std::optional<TypedIdent> allocated_variable(const Ast::Command& c);

/// The expressions that `c` evaluates, not counting its sub-commands.
Forms evaluated_at_top(const Ast::Command& c);

/// The names of the regions, all of which must be variables.
Idents get_havoc_vars(const Ast::Havoc& havoc);

/// What `c` assigns, allocates, havocs or picks, and the plain variables in the modifies clauses of
/// its callees; the last found come first, repetitions stay. An array write counts as a change of
/// the array variable. Results of calls and the bodies of proof statements do not count.
Idents get_modified_vars(const Ast::Command& c);

/// The variables that `c` assigns without allocating them first, each once.
Idents get_variables_to_old(const Ast::Command& c);

/// The targets in `c` with their types, each once. Prints the variables that are read before they
/// are written. Fails on proof statements.
TypedIdents get_all_variables_by_type(const Ast::Command& c);

}  // namespace vanto::AstUtil
