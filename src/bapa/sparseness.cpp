/*
 * Computes how many regions suffice for `d` cardinalities, as the largest `n` that passes a
 * logarithmic test. Small `d` are answered directly, the others by bisection.
 */
#include "bapa/sparseness.h"

#include <cmath>

namespace vanto::Nlogn {
namespace {

// This is `(n + 1)^d >= 2^n` in logarithms, which avoids huge powers.
bool small_n(double d, double n) { return d * std::log(n + 1) >= n * std::log(2.0); }

bool small_n2(double d, double n) {
  return (d - 1) * std::log(n) + std::log(n - 1) >= n * std::log(2.0);
}

/// The largest `n` that is small for `d`, by bisection.
std::int64_t search(bool (*is_small)(double, double), std::int64_t d) {
  if (d <= 0) return 0;
  std::int64_t low = 0, high = static_cast<std::int64_t>(2 * d * (1 + std::log(d)));
  while (high > low + 1) {
    const std::int64_t middle = (low + high) / 2;
    (is_small(d, middle) ? low : high) = middle;
  }
  // The initial `high` was not tested by the loop. For `d = 4` the search starts from 19 and
  // narrows to 16 and 17, of which 17 fails, so the result is 16.
  return is_small(d, high) ? high : low;
}

}  // namespace

std::int64_t n_over_logn_inv(std::int64_t d) { return search(small_n, d); }
std::int64_t n_over_logn_inv2(std::int64_t d) { return search(small_n2, d); }

std::int64_t find_sparseness_bound(std::int64_t d) { return d <= 3 ? d : n_over_logn_inv(d); }

std::int64_t find_sparseness_bound2(std::int64_t d) {
  return d <= 3 ? d : d <= 6 ? 2 * d - 3 : n_over_logn_inv2(d);
}

}  // namespace vanto::Nlogn
