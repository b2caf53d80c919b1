// Desugaring into the simple form: assignments, assertions, assumptions, splits, havocs and hints
// under sequence and choice. Only a loop without an invariant stays, for an analysis to supply one.
#pragma once

#include "ast/ast.h"

namespace vanto::Sast {

/// Desugars every procedure in place, and ends the run if that gave warnings.
void ast2sast(Ast::Program& program);

void desugar_program(Ast::Program& program);

/// The new body assumes the concretized precondition, and asserts the concretized postcondition at
/// each exit. The variables that it introduces join the locals.
void desugar_proc_def(const Ast::Program& program, const Ast::ImplModule& module,
                      Ast::ProcDef& proc);

/// Warn of whatever is not in the simple form.
void check_desugared_program(const Ast::Program& program);
void check_desugared(const Ast::Command& c);

/// The simple form of a command outside any procedure; no variable gets declared. A `return`, which
/// must be in tail position, assigns to `result`. The sub-commands of `c` that `keep` points to
/// stay as they are. Fails on proof statements.
Ast::Command desugar_only(std::optional<Ident> result, const Ast::Program& program,
                          const Ast::ImplModule& module,
                          const std::vector<const Ast::Command*>& keep, const Ast::Command& c);

}  // namespace vanto::Sast
