// The sorts of the first-order translation, and how they follow from types.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "form/type.h"

namespace vanto::FolTranslation {

struct Sort {
  /// Objects, integers, booleans and floats come first. No type gives `F`.
  enum Kind { O, I, B, F, Unknown, Set, Tuple };

  Sort(Kind k = Unknown) : kind(k) {}
  Sort(Kind k, std::vector<Sort> ps) : kind(k), parts(std::move(ps)) {}
  static Sort set_of(const Sort& element) { return {Set, std::vector{element}}; }

  bool is(Kind k) const { return kind == k; }
  const Sort& element() const { return parts.front(); }
  friend bool operator==(const Sort&, const Sort&) = default;

  Kind kind;
  /// The element of a set, or the components of a tuple.
  std::vector<Sort> parts;
};

/// "Object", "Integer_x_Object": also the name of the predicate that holds of the sort's values.
std::string sort_set_name(const Sort& sort);
/// The same, or "Set of Object".
std::string sort_name(const Sort& sort);

/// Fails for a type of sets.
Sort basesort_of_type(Type t);
/// Fails for sets of sets.
Sort sort_of_type(Type t);

/// `found`, unless it says nothing.
Sort merge_basesort(const Sort& declared, const Sort& found);
Sort merge_sort(const Sort& declared, const Sort& found);

}  // namespace vanto::FolTranslation
