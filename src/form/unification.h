// First-order unification of formulas.
#pragma once

#include <optional>

#include "form/form.h"
#include "form/substitution.h"

namespace vanto::FormUtil {

/// A substitution for `vars`, extending `start`, that makes `f` and `g` `equal`; the latest binding
/// comes first. Where both sides are annotated, the types must agree. A bound variable matches only
/// its counterpart, and no value mentions one.
std::optional<SubstMap> is_unifiable(const Idents& vars, Form f, Form g, SubstMap start = {});

}  // namespace vanto::FormUtil
