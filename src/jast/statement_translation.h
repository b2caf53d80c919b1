// The translation of a method body into a guarded command: control flow, calls, specification
// statements and proof blocks.
#pragma once

#include "ast/command.h"
#include "jast/jast.h"

namespace vanto::Jast2ast {

/// A statement of a method of class `cls`. Fails for a malformed specification statement.
Ast::Command c_stmt(const Jast::Program& program, const Jast::ClassDecl& cls,
                    const Jast::Stmt& stmt);

}  // namespace vanto::Jast2ast
