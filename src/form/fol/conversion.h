// From formulas of the specification logic to the intermediate first-order form, and back from the
// final form.
#pragma once

#include <optional>

#include "form/fol/formula.h"
#include "form/fol/values.h"
#include "form/form.h"

namespace vanto::FolTranslation {

/// Converts `f`, which is typed, in negation normal form, and binds no name twice.
///
/// The `fallback` stands in for each smallest subformula that cannot be converted, and is flipped
/// under a negation: `True` weakens a hypothesis, `False` strengthens a goal. Without a fallback
/// the conversion is strict, and fails instead.
Formula form(const std::optional<Formula>& fallback, const Scope& scope, Form f);

/// Bound variables get the universe type.
Form backward_conversion_f(const Formula& f);
Form backward_conversion_t(const Term& t);

}  // namespace vanto::FolTranslation
