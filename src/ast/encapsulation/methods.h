// The encapsulation analysis of one method. A violation is printed with the commands around it, and
// then thrown as a `Failure`.
#pragma once

#include "ast/encapsulation/levels.h"

namespace vanto::Encapsulation {

/// The variables that hold encapsulated values only, wherever in the body.
AnalysisResult analyze_method(const Ast::Program& program, const Ast::ImplModule& module,
                              const Ast::ProcDef& proc);

/// An encapsulated method writes only to encapsulated objects, allocates only objects of its own
/// class, and calls only encapsulated methods of `this`.
void check_encap_method(const Ast::Program& program, const Ast::ImplModule& module,
                        const Ast::ProcDef& proc, const AnalysisResult& result);

/// The analysis, and for an encapsulated method the check.
void handle_method(const Ast::Program& program, const Ast::ImplModule& module,
                   const Ast::ProcDef& proc);

}  // namespace vanto::Encapsulation
