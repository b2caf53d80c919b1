// The translation out of BAPA, by which its Presburger formulas reach an SMT solver.
#pragma once

#include "bapa/formula.h"
#include "form/form.h"

namespace vanto::Bapaform {

/// Free variables stay free.
Form bapa_to_form(const Alpha::form& f);

/// Prints the translation in verbose mode.
void show_bf(const Alpha::form& f);

}  // namespace vanto::Bapaform
