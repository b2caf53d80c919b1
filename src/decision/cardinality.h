// A syntactic prover for finite sets that grow or shrink by one element. It looks up exactly the
// assumptions that such a step needs, as they are written.
#pragma once

#include "form/sequent.h"
#include "form/verdict.h"

namespace vanto::Cardinality {

/// Proves goals `card X = c`, `S = {}`, `e : Y` and `e ~: Y`. `Valid` or `Unknown`.
Verdict decide_sq(const Sequent& s);

/// Does the sequent speak of cardinalities at all?
bool is_useful_dp(const Sequent& s);

}  // namespace vanto::Cardinality
