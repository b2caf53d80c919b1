// First-order reachability along arbitrary fields, for the provers' option KeepRtrancl.
#pragma once

#include "form/reach/axioms.h"

namespace vanto::RtranclTranslation {

/// `axioms --> f`, where each reachability atom of `f` along one field is expressed by a ternary
/// predicate of that field before its writes. Other atoms stay, for the caller to abstract.
Form rewrite_rtrancl(Form f, Triggers triggers);

}  // namespace vanto::RtranclTranslation
