// From flat intermediate formulas to the final form.
#pragma once

#include <map>

#include "form/fol/formula.h"
#include "form/polarity.h"

namespace vanto::FolTranslation {

/// How fields are written. With `Predicates`, any field, function or membership is a failure.
enum class TranslationMode { FunctionSymbols, Predicates };

/// The sorts of the symbols met so far; of a set or a set-valued field, that of its elements.
struct SymbolSorts {
  std::map<Ident, Sort> constants;
  std::map<Ident, Sort> sets;
  std::map<Ident, Sort> set_fields;
};

/// Sets and boolean fields become predicates, other fields and array states functions, and each
/// name a variable or a constant. `f` must be flat and free of tuples.
Formula fol_of_unnested(TranslationMode mode, SymbolSorts& symbols, const Formula& f);

/// Removes the quantified variables that stand where first-order logic allows only a symbol: truth
/// values, predicates and functions. One whose value the formula only claims to exist becomes a new
/// symbol of the variables that it depends on. For any other a new symbol serves as one instance,
/// which weakens a hypothesis and strengthens a goal.
///
/// `f` is final, has no quantifier under a negation, and binds no name that is free in it.
Formula remove_symbol_quantifiers(Polarity polarity, const Formula& f);

}  // namespace vanto::FolTranslation
