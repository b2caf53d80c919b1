// Runs a procedure on concrete values and checks its specifications on the way. A run only reports
// on standard output: an error in it ends the run, never the verification.
//
// The trace has "." for each command, "[" and "]" for a precondition and a postcondition that hold,
// "x" for each iteration of a loop and "-" for one of the loop under test.
#pragma once

#include "ast/ast.h"

namespace vanto::Interpreter {

/// Runs `proc`, unless it has parameters.
void test(const Ast::Program& program, const Ast::ImplModule& module, const Ast::ProcDef& proc);

/// Runs `driver`, and gives the candidates that held each time `loop` began an iteration, in their
/// order; none if the driver has parameters. `loop` is recognised by its program point.
Forms test_invariants(const Ast::Program& program, const Ast::ImplModule& module,
                      const Ast::ProcDef& driver, const Forms& candidates, const Ast::Loop& loop);

}  // namespace vanto::Interpreter
