// Resolution of a whole program: decides which names each formula sees, and resolves it in place.
#pragma once

#include "ast/resolve_form.h"

namespace vanto::ResolveAst {

/// Resolves and type-checks every formula but the lemmas and the initial values, gives calls their
/// headers and targets their types, and makes the ensured public invariants the free ones. Problems
/// are counted warnings, except that a call of an unknown procedure is a failure.
void resolve_program(Ast::Program& program, const StandardIdents& standard);

}  // namespace vanto::ResolveAst
