// Loop-invariant inference (-infer): guesses invariants by varying the formulas of a procedure, and
// keeps those that the provers bear out.
#pragma once

#include "ast/ast.h"

namespace vanto::LoopInvariantInference {

/// Sets the invariant of each loop of `proc`, outer loops first, to the best that the search finds,
/// and prints a report. Nothing is taken on trust: verification has yet to prove the invariants.
void infer_loop_invariants(const Ast::Program& program, const Ast::ImplModule& module,
                           Ast::ProcDef& proc, const Ast::ProcHeader& header,
                           const Ast::Definitions& mapping_defs);

}  // namespace vanto::LoopInvariantInference
