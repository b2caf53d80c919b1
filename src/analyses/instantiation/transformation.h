// How the formulas of an instantiable class read once its state belongs to an instance: its static
// variables are read at `this`, bound objects that are dereferenced range over `C.private`, and
// tree constraints on unescaped fields are dropped. The program itself stays as it is.
#pragma once

#include "analyses/instantiation/maps.h"

namespace vanto::Static {

/// Prints `f` before and after. A formula that mentions the state of other classes becomes `True`.
Form transform_form(const Ast::Program& program, const Ast::ImplModule& module,
                    const EscMap& fields, Form f);

/// `transform_form` of the invariants, the constdefs and the vardefs of `module`.
void transform_impl(const Ast::Program& program, const Ast::ImplModule& module,
                    const EscMap& fields);

}  // namespace vanto::Static
