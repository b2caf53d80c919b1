// Escape types and formulas: computing the type of a formula, narrowing the maps by a condition,
// and pushing a type back into the variables from which a value came. Only the formulas that Java
// statements and simple definitions give rise to are understood; any other throws `Failure`.
#pragma once

#include "analyses/instantiation/maps.h"

namespace vanto::Static {

EscType result_of_form(const Ast::Program& program, Maps& maps, Form f);

/// Raises the variables in `condition` to what they must be for it to hold. This describes the
/// members of a comprehension, so `maps` is meant to be a scratch copy.
void constrain_form(const Ast::Program& program, Maps& maps, Form condition);

/// Records that the value of `f` has the type `t`. False if `f` writes into an escaped object.
bool set_form_result(const Ast::Program& program, Maps& maps, Form f, const EscType& t);

/// Is `f` an object or an array that has not escaped?
bool writeable_obj(const Ast::Program& program, Maps& maps, Form f);

/// Lowers a defined variable, and the variables of its definition, to the meet of both sides.
void handle_dependent_var(const Ast::Program& program, EscMap& fields,
                          const Ast::Definition& definition);

/// Is `f` a static variable? Used as a field, it has the type of a function, where an instance
/// field has that of its contents.
bool is_static_field_form(const Ast::Program& program, Form f);

}  // namespace vanto::Static
