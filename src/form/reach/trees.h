// First-order reachability in trees with parent pointers, for the SMT provers' option Tree.
#pragma once

#include "form/reach/axioms.h"

namespace vanto::RtranclTreesTranslation {

/// Replaces each `ptree` assumption of `f` by axioms about an ancestor relation, and expresses by
/// that relation the reachability atoms along the parent field, and along the child field if there
/// is only one. Throws `InvalidArgument` if `f` declares no tree, or one over other than variables.
Form rewrite_rtrancl(Form f, RtranclTranslation::Triggers triggers);

}  // namespace vanto::RtranclTreesTranslation
