// First-order reasoning about pure lists, for the SMT provers' option PureList.
//
// The option declares what four names mean. Every object is a cell whose `tail` chain ends in null,
// no two cells have the same `head` and `tail`, `lst x` is the list that starts at cell `x`, and
// `cons (value, rest)` builds a list. Reachability between two lists is the suffix relation.
#pragma once

#include "form/reach/axioms.h"

namespace vanto::PureListTranslation {

/// `axioms --> f`, with the suffix facts and equations between lists of `f` said of their cells.
Form rewrite_rtrancl(Form f, RtranclTranslation::Triggers triggers);

}  // namespace vanto::PureListTranslation
