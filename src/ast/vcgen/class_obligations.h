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

/// Which obligations of the initial state: all of them, or only those of the class's public
/// invariants (the ensured among them), which the methods of other classes assume too.
enum class InitialPart { Whole, Public };

/// An obligation of the initial state, and the invariant that it shows, where it shows one.
struct InitialObligation {
  Obligation obligation;
  const Ast::Invariant* invariant = nullptr;
};

/// That the initial state satisfies the invariants of the class and of all interfaces, and that the
/// defined variables have their declared initial values there. Its premises are the initial values,
/// the definitions, `alloc = {null}` and the facts about the heap, and no invariant of any class
/// but a `tree` of fields that all start null and that no definition in the program fixes, which
/// the heap model makes true; so what it shows holds in a state: no method that assumes it assumes
/// a contradiction, and two false invariants cannot prove each other.
std::vector<InitialObligation> vcs_of_initial_state(const Ast::Program& program,
                                                    const Ast::Mapping& mapping, InitialPart part);

/// None: the preservation of the representation is not checked.
std::vector<Obligation> vcs_of_rep(const Ast::Program& program, const Ast::Mapping& mapping);

/// That the invariants and the abstraction function survive any change of the public variables that
/// leaves the objects owned by the class alone.
std::vector<Obligation> original_vcs_of_rep(const Ast::Program& program,
                                            const Ast::Mapping& mapping);

}  // namespace vanto::Vcgen
