// Abstraction by the structure of a formula, with next to no help from the decider. Subterms that
// have no predicate yet are given one.
#pragma once

#include "fenwa/abstraction/states.h"

namespace vanto::FenwaAbstraction {

/// Where the object v0 belongs to a set (is an object, or a formula holds), and where it does not.
struct Extent {
  Bf::t in;
  Bf::t out;
};

/// A term of any other type gets `unknown` on both sides. So with false the extent tells what is
/// certain, and with true what is possible.
Extent abstract_expression(const TypeEnv& env, const Bf::t& unknown, Form e);

/// A state over `preds` that covers those in which `f` holds for all values of `universals`.
State fast_alpha(const Preds& preds, const Idents& universals, Form f);

/// For `f` of the form `facts --> v0 : u` or `facts --> u = v0`: the cubes over `keep` in which the
/// conclusion is certainly true, and certainly false, wherever the facts, the context and
/// `hypothesis` hold. Throws `Failure` for any other form.
Update fast_uabstract_form(const Preds& keep, const Context& context, Form hypothesis, Form f);

}  // namespace vanto::FenwaAbstraction
