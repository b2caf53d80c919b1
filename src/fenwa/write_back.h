// Hands the result of the analysis to the verifier, as assumptions in the procedure's body. Nothing
// checks them again.
#pragma once

#include "ast/ast.h"
#include "fenwa/fixpoint/fixed_point.h"

namespace vanto::FenwaInterface {

/// `proc` with the inferred facts assumed at the top of each loop, and the invariant candidates as
/// its invariant. With -abstractfinal, the facts of the exit are also assumed in front of it. If
/// the tree is only a root, `proc` stays as it is.
Ast::ProcDef annotate_proc(const FenwaProgram::Program& program, const Fenwa::Result& result,
                           Ast::ProcDef proc);

}  // namespace vanto::FenwaInterface
