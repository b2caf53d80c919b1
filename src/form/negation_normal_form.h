// Negation normal form.
#pragma once

#include "form/form.h"

namespace vanto::FormUtil {

/// An equivalent formula without `-->`, `<->`, `>`, `>=` and equations with a truth value, in which
/// negations stand only before atoms, decorations and meta-level connectives.
///
/// `~(a <= b)` becomes `b < a` unless an operand is evidently a set, so set inclusions must be
/// annotated or disambiguated first.
Form negation_normal_form(Form f);

}  // namespace vanto::FormUtil
