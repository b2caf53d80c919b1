// The methods that a class reaches through calls, who calls each, and the variables that they use.
#pragma once

#include <unordered_map>

#include "ast/ast.h"

namespace vanto::Static {

/// A procedure of the program, with its class.
struct Method {
  Ident module;
  const Ast::ProcDef* proc = nullptr;

  /// `C.m`.
  Ident full_name() const;

  friend bool operator==(const Method&, const Method&) = default;
};

using Methods = std::vector<Method>;

/// Fails if the callee has no implementation.
Method callee_of(const Ast::Program& program, const Ast::ProcCall& call);

Methods public_methods(const Ast::ImplModule& module);
/// The methods of `module`, then those that they reach, breadth first.
Methods collect_methods(const Ast::Program& program, const Ast::ImplModule& module);

/// From the full name of a method to its callers, the last found first.
using CallGraph = std::unordered_map<Ident, Methods>;

/// Over the methods that the public ones of `module` reach.
CallGraph build_call_graph(const Ast::Program& program, const Ast::ImplModule& module);

/// The declarations of the variables, other than locals, that the methods assign or evaluate.
Ast::VarDecls collect_fields(const Ast::Program& program, const Methods& methods);

}  // namespace vanto::Static
