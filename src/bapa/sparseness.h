// How many Venn regions must be non-empty: if `d` cardinalities can take given values at all, they
// can with at most `find_sparseness_bound(d)` such regions.
#pragma once

#include <cstdint>

namespace vanto::Nlogn {

/// The largest `n` with 2^n <= (n + 1)^d. Among more regions, two subsets add the same to each
/// cardinality, so elements can move from one to the other until a region is empty.
std::int64_t n_over_logn_inv(std::int64_t d);
std::int64_t find_sparseness_bound(std::int64_t d);

/// The same from the sharper condition 2^n <= n^(d - 1) * (n - 1).
std::int64_t n_over_logn_inv2(std::int64_t d);
std::int64_t find_sparseness_bound2(std::int64_t d);

}  // namespace vanto::Nlogn
