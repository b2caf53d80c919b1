// Operations that make an abstract state more precise without losing a program state: they remove
// what is infeasible, add what follows, and split heaps into cases.
#pragma once

#include "fenwa/abstraction/states.h"

namespace vanto::FenwaAbstraction {

/// The questions of `prune_empty`, and the others of `coerce`, over the whole run.
inline FenwaUtil::QueryStats pruning_stats;
inline FenwaUtil::QueryStats cube_check_stats;

/// Drops the heaps that leave no room for the object of a singleton.
State fast_prune(const Preds& preds, const State& s);

/// Drops the heaps that are proved to contradict the context and `hypothesis`.
State prune_empty(const Preds& preds, const Context& context, Form hypothesis, const State& s);

enum class Precision {
  Normal,  ///< cubes are split on the candidates only, and those of singletons not at all
  Extra,
};

/// Prunes, and then removes from each heap the cubes that no object can satisfy given `hypothesis`.
State coerce(Precision precision, const Preds& candidates, const Preds& preds,
             const Context& context, Form hypothesis, const State& s);

/// Adds what follows where one predicate is another with an equal object for a variable, or an
/// instance of another.
State congruence_closure(const Preds& preds, State s);

/// Distinguishes which of the singletons are the same object.
State split_equalities(const Preds& singletons, const State& s);
/// Distinguishes the truth values of the state predicates.
State split_state_preds(const Preds& state_preds, State s);
/// Both of these, for the predicates of either kind.
State split(const Preds& preds, const State& s);
/// Distinguishes the cubes over `preds` in which the object of each singleton lies.
State split_singletons(const Preds& preds, const Preds& singletons, State s);

}  // namespace vanto::FenwaAbstraction
