// Eliminating the free variables that a sequent's assumptions define. Every set or object variable
// that goes halves the number of Venn regions.
#pragma once

#include <optional>

#include "form/large_formulas.h"
#include "form/sequent.h"

namespace vanto::CardSetComp {

struct TypedSequent {
  Sequent sequent;
  LargeFormUtils::mapVarType env;
};

/// A sequent that is valid just if the given one is, and the environment without the variables that
/// went. Nothing if no assumption defines anything.
std::optional<TypedSequent> elim_fv_in_seq_for_bapa(const TypedSequent& typed);

}  // namespace vanto::CardSetComp
