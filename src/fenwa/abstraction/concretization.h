// From Boolean heaps back to formulas. Whatever a heap says of predicates outside `preds` is
// forgotten first. Singletons appear by name, so the formulas need the predicates' definitions.
#pragma once

#include "fenwa/abstraction/states.h"

namespace vanto::FenwaAbstraction {

/// The conjunction of the literals that `cube` has for `preds`.
Form create_cube(const Preds& preds, const Bf::Cube& cube);
/// The disjunction of those over the cubes of `h`.
Form cubes_to_dnf(OldPreds old, const Preds& preds, const Heap& h);

/// "The object variables satisfy `h`", as a nest of case distinctions.
Form cubes_to_form(OldPreds old, const Preds& preds, const Heap& h);
/// The objects that satisfy `h`, in terms of the names of `preds`, which have one arity.
Form cubes_to_setexp(const Preds& preds, const Heap& h);

/// "All objects satisfy `h`."
Form gamma_state(OldPreds old, const Preds& preds, const Heap& h);
/// "No object satisfies `h`."
Form gamma_not_state(OldPreds old, const Preds& preds, const Heap& h);
Form gamma(OldPreds old, const Preds& preds, const State& s);

/// What `h` says of the objects of the variables; with -noinstantiation, all that it says.
Form stack_context(const Preds& preds, const Heap& h);
/// The context of `h` whose formula is `stack_context`.
Context mk_stack_context(const Preds& preds, const Heap& h);

/// For each old predicate and its current counterpart, an equation that gives it in terms of the
/// other predicates, or `True` where `h` allows none. All predicates appear by name.
Forms concretize_old_invariant(const Preds& preds, const Heap& h);
/// What `h` fixes for all objects and for null, and the definitions of `preds`.
Form concretize_state_invariant(const Preds& preds, const Heap& h);
/// That, and the formula of `h` itself.
Form concretize_invariant(const Preds& preds, const Heap& h);

}  // namespace vanto::FenwaAbstraction
