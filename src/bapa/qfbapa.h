// The procedure for quantifier-free BAPA. If such a formula has a counter-model, it has one in
// which few Venn regions are non-empty. So it is enough to consider `n` anonymous regions: region
// `i` has `ll_i` elements, and lies inside the set `A` if `pp_i_A` holds.
#pragma once

#include <functional>

#include "bapa/formula.h"
#include "form/verdict.h"

namespace vanto::Qfbapa {

/// True if it proves the formula of Presburger arithmetic.
using Prover = std::function<bool(const Alpha::form&)>;

struct Search {
  /// If positive, the number of regions; the caller vouches that it is enough.
  std::int64_t requested = 0;
  /// Try every smaller number first, which finds counter-models sooner.
  bool iterative = false;
};

/// `Valid` or `Unknown`. Fails if too many regions are needed.
Verdict check_qfbapa(const Search& search, const Prover& prove, const Alpha::form& f);

/// What a counter-model has to provide for.
struct Dimensions {
  std::int64_t big = 0;    ///< cardinalities whose exact value matters
  std::int64_t small = 0;  ///< those for which one region is a witness
};

/// Of a formula in negation normal form.
Dimensions count_card_exprs_by_type(const Alpha::form& f);

/// The number of regions that is enough for `f`.
std::int64_t compute_n(const Alpha::form& f);
/// `n`, or all regions of the sets if these are fewer. Fails if the result is infeasible.
std::int64_t bound_n(std::int64_t n, std::size_t set_count);

/// The Presburger formula for the `requested` or else the computed number of regions. It is
/// vacuously true if the sets have fewer regions than that.
Alpha::form reduce_to_pa(std::int64_t requested, const Alpha::form& f);

}  // namespace vanto::Qfbapa
