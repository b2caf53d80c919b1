// Set elimination for SMT-LIB 2: a set of objects becomes a predicate on objects, and each set
// operator an uninterpreted symbol over such predicates. Axioms for the symbols are the caller's.
#pragma once

#include <cstddef>
#include <map>
#include <optional>

#include "form/large_formulas.h"

namespace vanto::Smt2Translate {

/// The outcome for a whole is the last, in this order, of those for its parts.
enum class Outcome {
  Unchanged,        ///< there was nothing to convert
  Converted,        ///< no set is left
  PartlyConverted,  ///< a set of other things than objects is left, or may be
  Failure,          ///< an operator on such a set is needed; never the outcome for a type
};

/// The value is the input itself if that is unchanged, and means nothing after a failure.
template <class T>
struct Conversion {
  Outcome outcome;
  T value;
};

/// `obj => bool`, which replaces `obj set`.
Type objPredicateType();
Type sizeOfSupportType();
Type memberOfType();
Type setRelationType();
Type sizeConstraintType();
Type setOperationType();

Conversion<Type> try_get_rid_of_sets_in_type(Type type);
Conversion<Types> try_get_rid_of_sets_in_type_list(const Types& types);

using arityMap = std::map<std::size_t, Ident>;

/// The symbols made so far; one serves every occurrence of its operator.
struct setSymbolTable {
  std::optional<Ident> emptySet, universalSet;
  arityMap disjoint;
  std::optional<Ident> sizeOfSupport;
  /// Has `sizeOfSupport` been applied to a set?
  bool sizeOfSupportUsed = false;
  std::optional<Ident> sizeOfSupportIsExactlyConstant, sizeOfSupportIsAtLeastConstant,
      sizeOfSupportIsAtMostConstant;
  arityMap union_, intersection;
  std::optional<Ident> diff, subsetEq, strictSubset;
  arityMap finiteSet;
  std::optional<Ident> memberOf;
};

template <class T>
struct termConversion : Conversion<T> {
  /// The free variables that must be declared anew, with their new types.
  LargeFormUtils::mapVarType retypedVariables;
  /// The table to go on with; after a failure, the given one.
  setSymbolTable table;
};

/// Throws `Failure` on an ill-typed term, and on a shape that no rule covers.
termConversion<Form> get_rid_of_sets_in_trm(const LargeFormUtils::mapVarType& env,
                                            const setSymbolTable& table, Form term);
termConversion<Forms> get_rid_of_sets_in_trm_list(const LargeFormUtils::mapVarType& env,
                                                  const setSymbolTable& table, const Forms& terms);

}  // namespace vanto::Smt2Translate
