// Hiding the constructs that a prover does not understand behind uninterpreted symbols.
#pragma once

#include <vector>

#include "form/form.h"

namespace vanto::FormUtil {

struct Construct {
  Form head;  ///< a variable or a constant, as a rule
  int count;  ///< how many leading arguments are hidden with it; all of them, if negative
};

/// Replaces each use of a construct by a fresh symbol, applied to the bound variables that the
/// hidden arguments mention, outermost first. Uses that are `equal` share a symbol where that is
/// sound. The result is valid only if `f` is.
Form smart_abstract_constructs(const std::vector<Construct>& constructs, Form f);

}  // namespace vanto::FormUtil
