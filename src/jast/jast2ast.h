// The translation of the Java-level program into the intermediate form.
#pragma once

#include "ast/ast.h"
#include "jast/jast.h"

namespace vanto::Jast2ast {

/// The modules and mappings of all classes and interfaces, resolved. Most problems are counted
/// warnings, which the caller must look at before it verifies the result.
Ast::Program c_program(const Jast::Program& program);

}  // namespace vanto::Jast2ast
