// Instances of universal assumptions, for fields of which MONA would otherwise know nothing.
#pragma once

#include "form/sequent.h"

namespace vanto::Mona {

/// Adds at most one instance of each universal assumption that reads one of `trivial_fields`, found
/// by matching it against the goal and the goal's field reads. Traces its work on standard output.
Sequent instantiate_quantifiers(const TypeEnv& env, const Idents& trivial_fields, const Sequent& s);

}  // namespace vanto::Mona
