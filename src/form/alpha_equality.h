// Comparing formulas up to the names of bound variables and up to presentation: labels,
// annotations, connectives with one operand, `x..f` against `f x`, and `-(1)` against `-1`.
#pragma once

#include <cstddef>
#include <unordered_map>

#include "form/form.h"

namespace vanto::FormUtil {

/// Bound variables are paired by position, and their types must be equal in normal form.
bool equal(Form f, Form g);

/// Might `f` take the size of a universe? That depends on a type which only an annotation shows, so
/// such a term cannot stand for one that is `equal` to it.
inline bool may_count_universe(Form f) {
  return f.contains(UniversalSetConst) &&
         (f.contains(Card) || f.contains(Cardeq) || f.contains(Cardleq) || f.contains(Cardgeq));
}

/// The normal form behind `equal`: no presentation, and bound variables named `bv_0`, `bv_1`, ...
/// by their depth, skipping the free variables of `f`.
Form reduce(Form f);

/// The same for formulas that are `equal`.
std::size_t hash(Form f);

struct AlphaHash {
  std::size_t operator()(Form f) const { return hash(f); }
};
struct AlphaEqual {
  bool operator()(Form f, Form g) const { return equal(f, g); }
};
/// A table with one entry for formulas that are `equal`.
template <class T>
using FormHashtbl = std::unordered_map<Form, T, AlphaHash, AlphaEqual>;

/// `f` without the presentation at its top; annotations of its parts stay.
Form skip_presentation(Form f);
/// Are the two binders of one kind, and their variables pairwise of equal types?
bool same_binding(Form f, Form g);

}  // namespace vanto::FormUtil
