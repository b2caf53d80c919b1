// Which predicates may matter for a formula, judged by the variables that the two mention. A wrong
// guess costs precision, never soundness.
#pragma once

#include <functional>

#include "fenwa/abstraction/states.h"

namespace vanto::FenwaAbstraction {

using PredTest = std::function<bool(const PredDecl&)>;

/// The variables of the conclusion of `f`, and those that its assumptions connect with them.
Idents cone_of_influence(Form f);

/// Accepts the predicates, old ones excepted, that mention a variable of the cone of `f`.
PredTest is_relevant(Form f);
/// Compares the object variables, or failing those the set variables.
PredTest is_relevant4ec(Form f);

/// Forgets what `h` says of those `preds` that are not relevant to `f`.
Heap project_irrelevant(const Preds& preds, Form f, const Heap& h);

}  // namespace vanto::FenwaAbstraction
