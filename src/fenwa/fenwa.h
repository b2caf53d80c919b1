// The symbolic shape analysis of -fenwa. It infers the loop invariants of one procedure by
// predicate abstraction of the heap, refined along spurious counterexamples.
#pragma once

#include "ast/ast.h"

namespace vanto::FenwaInterface {

/// `proc`, a desugared procedure of `module`, with the inferred invariants as assumptions. `header`
/// has the contract to meet, and `mapping_defs` is the abstraction function.
Ast::ProcDef analyze_proc(const Ast::Program& program, const Ast::ImplModule& module,
                          const Ast::ProcDef& proc, const Ast::ProcHeader& header,
                          const Ast::Definitions& mapping_defs);

}  // namespace vanto::FenwaInterface
