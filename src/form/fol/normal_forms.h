// The last touches to a final formula: simplifying it, guarding its quantifiers, splitting it.
#pragma once

#include "form/fol/formula.h"

namespace vanto::FolTranslation {

/// Removes truth values, trivial equalities and connectives of one member.
Formula peephole_optimisations(const Formula& f);

/// Says that `t` is of its sort. For an unknown sort it is `True`, with a warning unless `t` is a
/// variable.
Formula sort_predicate(const Term& t);
/// Restricts each quantified variable to its sort.
Formula add_guard(const Formula& f);

inline constexpr std::size_t max_pieces = 64;
/// Formulas whose conjunction is equivalent to `f`; `f` alone if there would be more than
/// `max_pieces`, as distributing a disjunction can make exponentially many.
Formulas split_form(const Formula& f);

}  // namespace vanto::FolTranslation
