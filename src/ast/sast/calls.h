// A call stands for its callee's contract: assert the precondition, save the old values, havoc what
// may change, assume the postcondition.
#pragma once

#include "ast/ast.h"
#include "form/substitution.h"

namespace vanto::Sast {

/// Where a command stands.
struct Site {
  const Ast::Program& program;
  const Ast::ImplModule& module;
  /// Null for a free-standing command.
  const Ast::ProcDef* proc = nullptr;

  /// Where the procedure was declared, else the class, for the messages about its commands.
  const Util::Place& place() const { return proc ? proc->header.place : module.place; }
};

/// A new local that keeps the value that `variable` had before a call.
struct SavedCopy {
  Ident variable;
  Ident copy;
};

/// Simple commands, and the copies that their procedure has to declare.
struct Desugared {
  Ast::Commands commands;
  std::vector<SavedCopy> copies = {};
};

/// While set, the next call names its copies with `init_suffix` in place of a number, and clears
/// it.
inline bool desugar_only_init = false;
inline constexpr char init_suffix[] = "_init";

inline void desugar_only_init_set() { desugar_only_init = true; }
inline void desugar_only_init_uns() { desugar_only_init = false; }

Desugared desugar_procedure_call(const Site& site, const Ast::ProcCall& call);

/// `modified_vars_of`, with all that the calls in `c` would havoc once desugared.
Idents changed_vars_of(const Site& site, const Ast::Command& c);

/// Shows a substitution, for debugging.
void pr_map(const SubstMap& substitution);

}  // namespace vanto::Sast
