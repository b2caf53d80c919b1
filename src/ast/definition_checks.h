// Definitions are assumed and never proved, so nothing in the program may contradict one.
#pragma once

#include "ast/ast.h"

namespace vanto::Vcgen {

/// Warns of definitions that cannot hold in every state, and of statements that would set a defined
/// variable. Leaves out the definitions and initial values of the names whose definitions are
/// cyclic or both public and private, which -resilient may go past.
void check_definitions(Ast::Program& program);

}  // namespace vanto::Vcgen
