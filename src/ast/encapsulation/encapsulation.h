// The check of a program's `encap` and `encap+` declarations. It runs before desugaring.
#pragma once

#include "ast/ast.h"

namespace vanto::Encapsulation {

/// Analyses every method and checks every declaration. Fails at the first violation.
void encapsulation_analysis(const Ast::Program& program);

/// May `f` define an encapsulated variable? It may read the fields of `this` only, and neither the
/// allocated nor the hidden objects.
bool check_encap_form(Form f);

}  // namespace vanto::Encapsulation
