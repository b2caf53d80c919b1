// Defined specification variables are stored nowhere: they change whenever a variable of their
// definition does, and a goal that mentions one needs the definition as a premise. Of two
// definitions of one name, the first counts.
#pragma once

#include "ast/ast.h"

namespace vanto::Vcgen {

/// The constdefs, then the vardefs.
Ast::Definitions get_defs(const Ast::SpecModule& module);

/// How the module implements its public specification variables.
Ast::Definitions get_concretization(const Ast::Program& program, const Ast::ImplModule& module);

/// The definitions that hold inside `module`: `mapping_defs`, its private ones, the public ones of
/// all modules, and the private ones of the modules that it claims.
Ast::Definitions get_relevant_defs(const Ast::Definitions& mapping_defs,
                                   const Ast::ImplModule& module, const Ast::Program& program);
/// The same with the module's own concretization.
Ast::Definitions get_relevant_defs(const Ast::ImplModule& module, const Ast::Program& program);

/// Every definition of the program, whoever may see it.
Ast::Definitions all_definitions(const Ast::Program& program);

/// Whether one of `all_definitions` defines `name`.
bool is_defined_anywhere(const Ast::Program& program, Ident name);

Idents defined_names(const Ast::Definitions& definitions);

/// `v = e`, labelled "v_def".
Form form_of_def(const Ast::Definition& definition);

/// The variables that are defined from `vars`, directly or not, the last found first; then `vars`.
Idents defined_affected_by(const Idents& vars, const Ast::Definitions& definitions);

/// A fact that is of use only to a goal in which `subject` occurs.
struct Premise {
  Ident subject;
  Form fact;
};

/// `f` under the premises that it needs, and under those that they need in turn.
Form assume_needed(std::vector<Premise> premises, Form f);

/// `f` under the definitions that it needs, of `vars` and of the variables defined from them.
Form assume_dependencies(const Ast::Definitions& definitions, const Idents& vars, Form f);

/// `f` with each variable that is defined from `x` replaced by its definition, so that `f` depends
/// on `x` only where it names it.
Form expose(Ident x, const Ast::Definitions& definitions, Form f);

}  // namespace vanto::Vcgen
