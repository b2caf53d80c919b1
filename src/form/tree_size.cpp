/*
 * Measures formulas, and sequents as one formula, against a limit: 100,000 nodes pass and 100,001
 * throw.
 */
#include "form/tree_size.h"

#include "util/work_limit.h"

namespace vanto::FormUtil {

void check_size(std::size_t nodes) {
  constexpr std::size_t max_nodes = 100'000;
  if (nodes > max_nodes) throw TooMuchWork("the formula is too large");
}

void check_size(const Sequent& s) { check_size(form_of_sequent(s).size()); }

}  // namespace vanto::FormUtil
