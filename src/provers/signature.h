// The symbols of a first-order problem with their sorts, which both writers declare.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "form/fol/formula.h"

namespace vanto::FirstOrder {

namespace Fol = FolTranslation;

/// One name with two arities is two symbols.
struct Symbol {
  Ident name;
  std::size_t arity;
  friend auto operator<=>(const Symbol&, const Symbol&) = default;
};

struct Signature {
  /// For each symbol, one use of it that shows its sorts.
  std::map<Symbol, Fol::Terms> predicates;
  /// An integer literal is a constant named by its digits.
  std::map<Symbol, Fol::Term> functions;

  /// Adds the symbols of a final formula.
  void record(const Fol::Formula& f);

  /// The terms whose sort a writer should state: each constant, and each function applied to
  /// variables. Warns about the symbols of unknown sort, and leaves out such constants.
  Fol::Terms sorted_terms() const;
};

/// What a prover calls a sort; `object` and `integer` are its words for `O` and `I`. Fails for sets
/// and tuples.
const char* sort_word(const Fol::Sort& sort, const char* object, const char* integer);

}  // namespace vanto::FirstOrder
