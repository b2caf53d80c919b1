// The export of procedures as transition systems over integers, in the input language of the ARMC
// model checker. It covers the contract, assignments, assumptions, assertions and nondeterministic
// choice; no edge leaves a conditional, a loop or any other command.
#pragma once

#include "ast/ast.h"

namespace vanto::ArmcI {

/// Writes `Class.method.armc` into the current directory for every procedure of the program, which
/// must not have been desugared. Fails on proof statements.
void translate_program(const Ast::Program& program);

}  // namespace vanto::ArmcI
