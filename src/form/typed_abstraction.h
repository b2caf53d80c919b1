// Hiding constructs of a sequent behind uninterpreted symbols, keeping its typing environment
// complete.
#pragma once

#include "form/large_formulas.h"
#include "form/sequent.h"

namespace vanto::LargeFormUtils {

struct TypedConstruct {
  Form head;          ///< a variable or a constant, as a rule
  Type type;          ///< of the head
  std::size_t count;  ///< how many leading arguments are hidden with it
};

/// Replaces each use of a construct by a fresh annotated symbol, applied to the bound variables
/// that the hidden arguments mention. Uses that `compareFormAux` finds equal share a symbol where
/// that is sound. Gives `env` with the fresh symbols, and a sequent that is valid only if `s` is.
std::pair<mapVarType, Sequent> smart_abstract_constructs_in_sequent(
    const std::vector<TypedConstruct>& constructs, const mapVarType& env, const Sequent& s);

}  // namespace vanto::LargeFormUtils
