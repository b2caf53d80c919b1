// Removing the updates of fields and arrays, and unnesting terms.
#pragma once

#include "form/fol/formula.h"

namespace vanto::FolTranslation {

/// How the variable that names a nested term is bound. Both ways give equivalent formulas; the one
/// that agrees with the nearest quantifier around the term adds no alternation.
enum class Naming { Universal, Existential };

/// An equivalent formula without implications and equivalences, in which only atoms are negated and
/// every atom is flat: the arguments of its relation, function, tuple or read are simple, and so is
/// the left side of an equality or a membership. `f` must be free of set expressions.
Formula rewrite_fieldeq(Naming naming, const Formula& f);

}  // namespace vanto::FolTranslation
