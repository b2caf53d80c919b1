/*
 * Types are mapped to sorts by their structure, and sorts to printable names. The merge functions
 * then choose between the sort that an annotation declares and the one found in the term itself.
 * Sets are allowed at the outermost level alone, because elements and tuple components go through
 * `basesort_of_type`, which throws on a set.
 */
#include "form/fol/sorts.h"

#include "util/errors.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::FolTranslation {
namespace {

bool is_set(Type t) { return t.is(TypeSet) && t.args().size() == 1; }

}  // namespace

std::string sort_set_name(const Sort& sort) {
  switch (sort.kind) {
    case Sort::O: return "Object";
    case Sort::I: return "Integer";
    case Sort::B: return "Boolean";
    case Sort::F: return "Float";
    case Sort::Tuple: return Util::join("_x_", sort.parts, sort_set_name);
    case Sort::Set:
    case Sort::Unknown: break;
  }
  return "Unknown";
}

std::string sort_name(const Sort& sort) {
  return sort.is(Sort::Set) ? "Set of " + sort_set_name(sort.element()) : sort_set_name(sort);
}

Sort basesort_of_type(Type t) {
  if (is_set(t)) throw Failure("Set is NOT a basesort");
  // A variable of no known sort ranges over everything, which would then be one thing.
  if (t.is(TypeUnit)) throw Failure("unit is NOT a basesort");
  // Recurses into the components: `int * obj` gives a tuple of `I` and `O`, while a set among the
  // components throws.
  if (t.is(TypeKind::Prod)) return {Sort::Tuple, Util::map(t.args(), basesort_of_type)};
  if (!t.args().empty()) return Sort::Unknown;
  if (t.is(TypeInt)) return Sort::I;
  if (t.is(TypeBool)) return Sort::B;
  return t.is(TypeObject) ? Sort::O : Sort::Unknown;
}

Sort sort_of_type(Type t) {
  return is_set(t) ? Sort::set_of(basesort_of_type(t.args()[0])) : basesort_of_type(t);
}

Sort merge_basesort(const Sort& declared, const Sort& found) {
  return found.is(Sort::Unknown) ? declared : found;
}

Sort merge_sort(const Sort& declared, const Sort& found) {
  // An empty set has a set sort with unknown element, so here `{} :: obj set` gets its element
  // sort from the annotation.
  return found == Sort::set_of(Sort::Unknown) ? declared : merge_basesort(declared, found);
}

}  // namespace vanto::FolTranslation
