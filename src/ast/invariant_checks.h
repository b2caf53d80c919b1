// An invariant ranges over every object of its class, null among them. One that the facts about
// null refute holds in no state, so every method of its class would assume False.
#pragma once

#include "ast/ast.h"

namespace vanto::Vcgen {

/// Warns, at its place, of each invariant that is false of null by the facts that the background
/// gives about null: it is allocated, it is an object of every class, and its reference fields are
/// null. What holds of all objects is taken to hold of null, and what holds of null to hold of
/// some object. Nothing else is assumed, so no invariant that could hold draws the warning. Each
/// invariant told of is left out of the program, as -resilient goes on without it.
void check_invariants(Ast::Program& program);

}  // namespace vanto::Vcgen
