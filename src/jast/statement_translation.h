// The translation of a method body into a guarded command: control flow, calls, specification
// statements and proof blocks.
#pragma once

#include "ast/command.h"
#include "jast/jast.h"

namespace vanto::Jast2ast {

/// A statement of a method of class `cls`. A malformed specification statement, such as a proof
/// block without its closing note, is warned of at `place`, the method's, and left out.
Ast::Command c_stmt(const Jast::Program& program, const Jast::ClassDecl& cls,
                    const Util::Place& place, const Jast::Stmt& stmt);

}  // namespace vanto::Jast2ast
