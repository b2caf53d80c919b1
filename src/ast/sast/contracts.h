// Contracts as verification conditions use them: with the class invariants that hold at the
// procedure's boundary, and with the frame conditions.
#pragma once

#include "ast/ast.h"

namespace vanto::Sast {

/// A labelled invariant that holds when a procedure is entered and when it is left.
struct BoundaryInvariant {
  enum class Group { Private, Free, Public };
  Group group;
  /// The module that declares it.
  Ident module;
  Form formula;
};

/// The invariants in force inside `module` at the boundary of a procedure with this header: its own
/// and those of the modules that it claims, of which the private ones only if the procedure is
/// public, and the public ones of all modules.
std::vector<BoundaryInvariant> boundary_invariants(const Ast::Program& program,
                                                   const Ast::ImplModule& module,
                                                   const Ast::ProcHeader& header);

/// `invariant` as it would read if `object` were not allocated yet, so that it asks nothing of an
/// object under construction.
Form except_object(Form invariant, Form object, const Ast::Definitions& definitions);

/// The conjunction of `f` and the `boundary_invariants`.
Form conjoin_concretize(const Ast::Program& program, const Ast::ImplModule& module,
                        const Ast::ProcHeader& header, Form f);

/// What the procedure may assume on entry. A constructor has its class's invariants of the other
/// objects only, and knows that the fields of `this` have their initial values.
Form concretized_pre(const Ast::Program& program, const Ast::ImplModule& module,
                     const Ast::ProcHeader& header);

/// What the procedure must establish at each exit of `body`.
Form concretized_post(const Ast::Program& program, const Ast::ImplModule& module,
                      const Ast::ProcDef& proc, const Ast::ProcHeader& header,
                      const Ast::Command& body);

}  // namespace vanto::Sast
