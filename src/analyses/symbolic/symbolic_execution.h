// Executes procedures on symbolic values, path by path. A call takes over the final states of its
// callee, and a loop runs once, from a state in which the variables that it modifies are unknown.
#pragma once

#include <unordered_map>

#include "analyses/symbolic/symbolic_state.h"
#include "ast/ast.h"
#include "util/common.h"

namespace vanto::SymbolicExecution {

/// Prints the final states of the procedures that `task` selects, or of all. Fails unless
/// -nosastvc has kept the program from being desugared.
bool do_it(const Ast::Program& program, const Common::Task& task);

/// Analyses each procedure of a program at most once.
class Executor {
 public:
  explicit Executor(const Ast::Program& program);

  // These print the final states.
  void analyse_class(Ident module);
  void analyse_method(Ident module, Ident procedure);

  /// The final states. From the second time on they lack the locals and the unchanged variables.
  /// Fails for a recursive procedure.
  SymStates analyse_proc(Ident module, Ident procedure);

  SymStates exec_command(const Ast::Command& c, SymStates states);

  /// What every procedure, and every procedure of a module, starts with.
  const Variables& program_vars() const { return program_vars_; }
  const Variables& module_vars(Ident module);

 private:
  SymStates exec_bc(const Ast::BasicCommand& c, SymState state);
  SymStates exec_seq(const Ast::Commands& commands, SymStates states);
  SymStates exec_choice(const Ast::Commands& alternatives, const SymStates& states);
  SymStates exec_if(const Ast::If& c, const SymStates& states);
  SymStates exec_loop(const Ast::Loop& loop, SymStates states);
  SymStates exec_proc_call(const Ast::ProcCall& call, const SymState& caller);

  /// The final states of the callee as its callers see them.
  const SymStates& summary_of(const Ast::ProcCall& call);
  /// The caller's values of the variables that the callee starts with.
  SubstMap global_map(const Ast::ProcCall& call, const SymState& caller);

  const Ast::Program& program_;
  Variables program_vars_;
  std::unordered_map<Ident, Variables> module_vars_;
  /// By the qualified names of the procedures.
  std::unordered_map<Ident, SymStates> summaries_;
  Idents in_progress_;
};

}  // namespace vanto::SymbolicExecution
