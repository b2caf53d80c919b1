// The predicates that walk the heap: closures and trees.
#pragma once

#include <optional>

#include "analyses/interpreter/evaluation.h"

namespace vanto::Interpreter {

/// The set of all `x` that satisfy the conjuncts, in breadth-first order, if one of these is
/// `rtrancl_pt r a b` with `x` at one end and nowhere else. Each disjunct of `r` must have an
/// equation that gives the next element on the way from the other end.
std::optional<Value> value_of_rtrancl(Env& env, Ident x, const Forms& conjuncts);

/// Do the fields form a forest: no cycle, and no two edges into one object?
bool check_treeness(Env& env, const Forms& fields);

}  // namespace vanto::Interpreter
