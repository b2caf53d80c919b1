// Free names and substitution in the intermediate first-order form.
#pragma once

#include "form/fol/formula.h"

namespace vanto::FolTranslation {

/// The free names of terms, from left to right and with repetitions. Functions and fields count;
/// relations and boolean variables do not.
Idents fv(const Formula& f);
Idents fv(const Term& t);

/// Replaces the individual variable `x` by `t`. Fails rather than rename a bound variable.
Formula subst(Ident x, const Term& t, const Formula& f);

}  // namespace vanto::FolTranslation
