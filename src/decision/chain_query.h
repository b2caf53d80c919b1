// Asking the model finder about a sequent that compares integers. Its models are finite, so the
// integers give way to a chain of points, on which `a <= b` says that b is reached from a.
#pragma once

#include "form/sequent.h"
#include "form/verdict.h"

namespace vanto::CachedDecider {

/// `s` with its comparisons of integers in terms of a fresh relation, which is assumed to be a
/// total order. The order of the integers is one, so `s` is valid if the result is.
Sequent chain_query(const Sequent& s);

/// `Invalid` if Paradox finds a counter-model of the `chain_query`, which need not be one of `s`.
Verdict refute_on_chain(const Sequent& s, const Common::Options& options);

}  // namespace vanto::CachedDecider
