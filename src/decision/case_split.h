// Splitting a sequent by cases over a disjunction among its assumptions.
#pragma once

#include <optional>
#include <vector>

#include "form/sequent.h"

namespace vanto::Decider {

/// Sequents that are all valid just if `s` is: one for each member of the first disjunction in the
/// assumptions, which may lie inside conjunctions, labels and annotations. Nothing if there is
/// none.
std::optional<std::vector<Sequent>> split_into_cases(const Sequent& s);

}  // namespace vanto::Decider
