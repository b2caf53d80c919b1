// Replacing each variable of a tuple sort by one variable for each component.
#pragma once

#include <map>
#include <unordered_set>

#include "form/fol/formula.h"

namespace vanto::FolTranslation {

/// The names of the components of the tuple variables of one sequent.
class TupleComponents {
 public:
  explicit TupleComponents(const Idents& in_use = {}) : in_use_(in_use.begin(), in_use.end()) {}

  /// The components of `v`, which have the `sorts`: `v_0`, `v_1` and so on, with a fresh name for
  /// each that is in use.
  Variables expand_var_tuple(Ident v, const std::vector<Sort>& sorts);

 private:
  std::unordered_set<Ident> in_use_;
  std::map<Ident, Idents> names_;
};

/// `f` must be flat. Fails with "incorrect usage of tuple" where a bound tuple is needed whole.
Formula fol_detupling(TupleComponents& components, const Formula& f);

}  // namespace vanto::FolTranslation
