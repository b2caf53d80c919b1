// The obligations of a class as a whole: that its invariants hold in the initial state, and that
// code outside the class preserves its representation.
#pragma once

#include "ast/ast.h"
#include "form/sequent.h"

namespace vanto::Vcgen {

/// `x = e`, pointwise if `e` is a lambda abstraction.
Form init_for(Form x, Form e);
/// That `x` has the default value of its type, if the type has one.
Forms init_by_tf(Form x, Type type);
/// That the variable has its declared initial value, or else the default.
Forms init_of_vd(const Ast::VarDecl& decl);

Ast::VarDecls get_public_ghostvars(const Ast::SpecModule& module);

/// That the initial state satisfies the invariants of the class and of all interfaces, and that the
/// defined variables have their declared initial values there.
std::vector<Obligation> vcs_of_initial_state(const Ast::Program& program,
                                             const Ast::Mapping& mapping);

/// None: the preservation of the representation is not checked.
std::vector<Obligation> vcs_of_rep(const Ast::Program& program, const Ast::Mapping& mapping);

/// That the invariants and the abstraction function survive any change of the public variables that
/// leaves the objects owned by the class alone.
std::vector<Obligation> original_vcs_of_rep(const Ast::Program& program,
                                            const Ast::Mapping& mapping);

}  // namespace vanto::Vcgen
