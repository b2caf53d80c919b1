// Free names of MONA formulas, and substitution for them. Variables of all orders, predicates,
// trees and the universes of roots share one name space.
#pragma once

#include "mona/builders.h"

namespace vanto::MonaUtil {

/// The names that occur free in `f`, each once, the one found last first.
Idents fv(const Formula& f);

bool occurs(Ident name, const Formula& f);
bool occurs(Ident name, const PredArg& formula_or_term);

/// Of several pairs for one name the first counts; it replaces occurrences of its own order only.
using Substitution = std::vector<std::pair<Ident, PredArg>>;

/// Replaces free variables, renaming the binders that would capture a name of a replacement. The
/// result is rebuilt by the simplifying builders, so its shape may change even where nothing is
/// replaced.
Formula subst(const Substitution& substitution, const Formula& f);

}  // namespace vanto::MonaUtil
