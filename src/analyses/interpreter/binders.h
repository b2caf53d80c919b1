// Quantifiers and set comprehensions, which can be evaluated only if the values of their variable
// can be listed: from integer bounds, a defining equation, a closure, or the allocated objects.
#pragma once

#include "analyses/interpreter/evaluation.h"

namespace vanto::Interpreter {

/// A lambda stays unevaluated, and so does a closed comprehension that cannot be listed.
Value interpret_binder(Env& env, Form f);

}  // namespace vanto::Interpreter
