// Ordering hypotheses by their relevance to the goal, so that the least relevant can be cut.
#pragma once

#include <vector>

#include "form/fol/translation.h"

namespace vanto::AssumpSort {

/// The constants and function symbols of a final formula, with repetitions.
Idents get_variables(const FolTranslation::Formula& f);

/// Least relevant first. A hypothesis is relevant by the share of its symbols that occur in the
/// goal or in hypotheses already found relevant. Those without symbols come first of all.
std::vector<FolTranslation::Translated> sort_assumptions(
    const FolTranslation::Formula& goal, const std::vector<FolTranslation::Translated>& hypotheses);

}  // namespace vanto::AssumpSort
