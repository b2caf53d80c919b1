// The proof obligations of a procedure, by weakest preconditions. A command that cannot be checked
// yields `False` under a label that says why, so that the proof fails rather than the run.
#pragma once

#include <functional>

#include "ast/ast.h"
#include "form/sequent.h"

namespace vanto::Vcgen {

enum class LoopRule {
  /// The loop is checked within the obligation around it, and what it does not modify stays known.
  Context,
  /// The loop gives obligations of its own, in which only the invariant is known.
  Plain,
};

/// The obligations whose validity means that `proc` meets the contract of `header`, under the
/// definitions of a refinement mapping. That of the procedure's entry comes first. Unless
/// `-nosastvc` is given, the body must have been desugared.
std::vector<Obligation> vcs_of_procedure(const Ast::Program& program, const Ast::ImplModule& module,
                                         const Ast::ProcDef& proc, const Ast::ProcHeader& header,
                                         const Ast::Definitions& mapping_defs, LoopRule loop_rule);

using BasicRule = std::function<Form(const Ast::BasicCommand&, Form)>;

/// The weakest precondition of a basic command inside a procedure with this header. The obligations
/// of case splits go to the front of `obligations`, if that is given.
BasicRule wp_bc(const Ast::Program& program, const Ast::ImplModule& module,
                const Ast::ProcHeader& header, const Ast::Definitions& mapping_defs,
                std::vector<Obligation>* obligations = nullptr);

/// The postcondition as a `return` of `value` has to establish it.
Form wp_return(Form postcondition, std::optional<Form> value);

}  // namespace vanto::Vcgen
