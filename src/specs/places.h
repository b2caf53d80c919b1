// Where a formula of an annotation was written, and how, so that the messages of later phases about
// it can name the file and the line and quote the user's own words. The place travels with the
// formula as one value: formulas are shared, so one written alike in two annotations has a place in
// each.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "form/form.h"
#include "util/place.h"

namespace vanto::Specs {

/// A formula and where it was written, with the words the user wrote. The place is empty for a
/// formula that Vanto made; one made from a formula of the user has that formula's place.
///
/// Not an aggregate, so that in the braces of a command that holds it a text can never be taken
/// for a part of its place.
struct Written {
  Written() = default;
  /// A formula that Vanto made.
  Written(Form formula) : formula(formula) {}
  Written(Form formula, Util::Place place) : formula(formula), place(std::move(place)) {}

  Form formula;
  Util::Place place;
};

/// The formula of `written`, if there is one.
inline std::optional<Form> formula_of(const std::optional<Written>& written) {
  return written ? std::optional(written->formula) : std::nullopt;
}

/// The formulas of `written`, in order.
inline Forms formulas(const std::vector<Written>& written) {
  Forms found;
  found.reserve(written.size());
  for (const Written& w : written) found.push_back(w.formula);
  return found;
}

}  // namespace vanto::Specs
