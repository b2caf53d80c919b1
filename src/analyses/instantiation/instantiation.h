// The instantiation analysis, `-static`: could a class whose state is all static keep that state in
// an instance? An escape analysis finds the public methods that write only what the class has to
// itself; the class is instantiable if those are the majority.
#pragma once

#include <string>
#include <vector>

#include "ast/ast.h"

namespace vanto::Static {

/// `analyze_impl` of each class. If one is unknown, fails before it analyses any.
void analyze_program(const Ast::Program& program, const std::vector<std::string>& classes);

/// Prints the verdict and, for an instantiable class, how its formulas would then read. Throws
/// `Failure` at a construct that the analysis does not understand.
void analyze_impl(const Ast::Program& program, const Ast::ImplModule& module);

/// Is the class claimed by no other, and without instance variables and instance methods?
bool is_static_class(const Ast::Program& program, const Ast::ImplModule& module);
bool is_static_method(const Ast::ProcDef& proc);

}  // namespace vanto::Static
