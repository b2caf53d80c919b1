// An invariant ranges over every object of its class, null among them. One that the facts about
// null refute holds in no state, so every method of its class would assume False.
#pragma once

#include <functional>

#include "ast/ast.h"

namespace vanto::Vcgen {

/// Whether a formula is valid, as far as the provers of the run tell within a short time; false
/// where they cannot tell.
using Prove = std::function<bool(Form)>;

/// Warns, at its place, of each invariant that `prove` refutes at null under the facts that the
/// background gives about null: it is allocated, it is an object of every class, and its reference
/// fields are null. Nothing else is assumed, so no invariant that could hold draws the warning.
/// Each invariant told of is left out of the program, as -resilient goes on without it.
void check_invariants(Ast::Program& program, const Prove& prove);

}  // namespace vanto::Vcgen
