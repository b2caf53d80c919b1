// A second generator of a procedure's obligations. Unlike `Vcgen`, it returns the side obligations
// with each formula, desugars calls on the spot, lets the caller single out a loop for the plain
// rule, and fails on a command that it cannot check.
#pragma once

#include "ast/vcgen/vcgen.h"

namespace vanto::Weakest_precondition {

/// An obligation that still lacks its position, its definitions and the background.
struct Pending {
  Form formula;
  std::string name;
};

struct Result {
  Form formula;
  std::vector<Pending> pending = {};
};

struct LoopRules {
  Vcgen::LoopRule usual = Vcgen::LoopRule::Context;
  /// A loop of the command that gets the plain rule in any case.
  const Ast::Loop* singled_out = nullptr;
};

/// The obligations of `proc` against the contract of `header`; that of its entry comes first.
std::vector<Obligation> wp_proc(const Ast::Program& program, const Ast::ImplModule& module,
                                const Ast::ProcDef& proc, const Ast::ProcHeader& header,
                                const Ast::Definitions& mapping_defs, LoopRules loops);

/// The weakest precondition of `c`, a command of `proc`, for `f`; a `return` has to establish
/// `postcondition` instead.
Result weakest_precondition(const Ast::Program& program, const Ast::ImplModule& module,
                            const Ast::ProcDef& proc, Form postcondition, LoopRules loops,
                            const Ast::Definitions& definitions, const Ast::Command& c, Form f);

/// Adds the definitions that depend on `names`, and around them the background.
Obligation mk_obligation(const Ast::Program& program, const Ast::ImplModule& module,
                         const Ast::Definitions& definitions, const Idents& names,
                         const Common::SourcePos& position, const Pending& pending);

}  // namespace vanto::Weakest_precondition
