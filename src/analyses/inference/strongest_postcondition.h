// Strongest postconditions: from a formula about the states before a command, one about the states
// after it. Calls, `instantiate`, `mp` and proof statements must have been desugared.
#pragma once

#include "ast/command.h"

namespace vanto::Strongest_postcondition {

struct ObligationState {
  /// The postcondition so far.
  Form formula;
  /// For each assertion, note and split so far, that the formula before it implies it. The newest
  /// comes first, and one that precedes a choice is there once for each branch.
  Forms obligations;
};

/// The postcondition of a basic command; what it asserts is assumed. The earlier value of a changed
/// variable gets a fresh name, which may stay free.
Form sp_bc(const Ast::BasicCommand& command, Form f);

/// The same with the obligations, and with the earlier values existentially quantified.
ObligationState sp_bc_asserts(ObligationState state, const Ast::BasicCommand& command);

/// The state after `c`. A loop gives a warning, and nothing is known after it.
ObligationState sp_noloops(ObligationState state, const Ast::Command& c);

/// Can every loop invariant in `c` be proved initially true and inductive, starting from `f`? A
/// loop without one is taken to run exactly `iterations` times, so true is only good evidence.
bool sp_unrolled(Form f, const Ast::Command& c, int iterations);

}  // namespace vanto::Strongest_postcondition
