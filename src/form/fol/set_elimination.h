// Removing what first-order provers cannot read about sets. After the three passes, in this order,
// a set occurs only in a membership, as a name or as the read of a field.
#pragma once

#include "form/fol/formula.h"

namespace vanto::FolTranslation {

/// A set of at most n elements is included in the set of some n individuals.
Formula rewrite_card_constraints(const Formula& f);
/// Equalities and inclusions become implications between memberships.
Formula rewrite_seteq(const Formula& f);
/// Membership in a set expression becomes a formula about its operands.
Formula rewrite_setop(const Formula& f);

/// The three passes.
Formula eliminate_sets(const Formula& f);

/// All of `elements` are in `set`.
Formula generate_big_and_1(const Term& set, const Terms& elements);
/// The `elements` differ from each other.
Formula generate_big_and_2(const Terms& elements);

}  // namespace vanto::FolTranslation
