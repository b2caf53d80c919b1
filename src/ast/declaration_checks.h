// The checks that resolution makes of declarations. Each problem is a counted warning.
#pragma once

#include "ast/resolve_form.h"

namespace vanto::ResolveAst {

/// Every `claimedby` of a class names a class, and no chain of them is a cycle.
void check_class_claim(const Ast::Program& program);

/// Every specification variable that is no ghost has a definition. `where` ends the warning, which
/// is told at the variable's declaration, or at `declaration` if that has no place.
void check_var_status(const Util::Words& where, const Util::Place& declaration,
                      const Ast::VarDecls& decls, const Ast::Definitions& definitions);

/// No class or member has a name that the verifier would take for one of its own. Returns the
/// members that it refuses which are variables of their own beside the verifier's of that name.
Idents check_global_names(const Ast::Program& program, const StandardIdents& standard);

/// Likewise for the formals of a procedure of the module and for its locals, which also differ from
/// the formals. Returns those of the names that the standard identifiers take: every formula, also
/// those made from the code, would read them as the standard one.
Idents check_local_names(Ident module, const Ast::ProcHeader& header, const Ast::VarDecls& locals,
                         const StandardIdents& standard);

}  // namespace vanto::ResolveAst
