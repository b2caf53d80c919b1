// What a prover may assume about the symbols of a translated sequent.
#pragma once

#include <cstdint>
#include <set>

#include "form/fol/final_form.h"
#include "form/fol/formula.h"

namespace vanto::FolTranslation {

/// For each pair `a < b` of the literals, in ascending order: `lteq(a, b)`, and the two differ. The
/// axioms are intermediate; the literals are recorded as constants.
Formulas int_axioms(const std::set<std::int64_t>& literals, SymbolSorts& symbols);

/// Final axioms: the constants, and the elements of the sets and set-valued fields, have their
/// sorts.
Formulas const_sort_axioms(const SymbolSorts& symbols);

/// Intermediate axioms for the positive atoms of the flat formula `f`: each field that is read is a
/// total function, and each set has elements of its sort only.
Formulas find_axioms(const Formula& f);

}  // namespace vanto::FolTranslation
