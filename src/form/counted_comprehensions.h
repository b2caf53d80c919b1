// Naming the set comprehensions whose cardinality is taken, for provers that know sets only by
// name. Nothing under a binder is touched. Each function gives nothing if it finds nothing to
// replace.
#pragma once

#include <optional>

#include "form/polarity.h"
#include "form/sequent.h"
#include "form/total_order.h"

namespace vanto::LargeFormUtils {

/// From each replaced comprehension to its set variable.
using ComprehensionMap = FormMap<TypedIdent>;

/// Replaces the comprehensions in `f` that are annotated or range over finite types.
std::optional<Form> convert_comprehensions_to_vars(Form f, ComprehensionMap& sets);

/// The same inside the operands of the cardinality operators of `term`.
std::optional<Form> extract_cardinalities_of_comprehensions_of_term(Form term,
                                                                    ComprehensionMap& sets);

/// A formula or a sequent after the replacement.
template <class T>
struct Extracted {
  T with_variables;
  /// Without the atoms that changed: a weaker assumption, or a stronger goal.
  T approximation;
};

/// Fails on an annotation other than `bool` where a formula should stand.
std::optional<Extracted<Form>> extract_cardinalities_of_comprehensions_of_formula(
    Form f, Polarity polarity, ComprehensionMap& sets);

struct ExtractedSequent : Extracted<Sequent> {
  ComprehensionMap sets;
};

std::optional<ExtractedSequent> extract_cardinalities_of_comprehensions_of_sequent(
    const Sequent& s);

}  // namespace vanto::LargeFormUtils
