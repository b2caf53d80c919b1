// The fixed axioms that a first-order prover can be given on request.
#pragma once

#include "form/fol/formula.h"
#include "util/common.h"

namespace vanto::FirstOrder {

// The functions of the pair axioms, which have no sorts.
inline constexpr const char* pair_symbol = "pair_tr";
inline constexpr const char* first_symbol = "fst";
inline constexpr const char* second_symbol = "snd";

/// Those that "PairAxioms", "OrderAxioms" and "ArithAxioms" ask for; guarded under "SortGuards".
FolTranslation::Formulas static_axioms(const Common::Options& options);

}  // namespace vanto::FirstOrder
