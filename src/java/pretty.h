// Prints syntax trees as Java. Lines are never broken at a margin.
#pragma once

#include <string>

#include "java/syntax.h"

namespace vanto::Pretty {

struct Options {
  /// Leaves out method bodies, and the variables and methods that are not declared `public`.
  bool public_only = false;
};

/// The unit, with each of its kept comments before the code that followed it.
std::string print(const Syntax::CompilationUnit& unit, Options options = {});

std::string print_decl(const Syntax::Decl& decl);
std::string print_stmt(const Syntax::Stmt& stmt);
std::string print_expr(const Syntax::Expr& expr);

}  // namespace vanto::Pretty
