// What the operations of the abstraction share: Boolean heaps and abstract states, their
// projections, and the questions to the decider.
#pragma once

#include <string>

#include "fenwa/bf_set.h"
#include "fenwa/predicates.h"
#include "fenwa/services.h"

namespace vanto::FenwaAbstraction {

using FenwaPred::PredDecl;
using FenwaPred::Preds;
using FenwaUtil::Context;

/// Stands for the program states in which every object satisfies the function.
using Heap = Bf::t;
/// Stands for the program states of any of its heaps.
using State = Bf_set::t;

/// Where a formula is known to hold, and where its counterpart is.
struct Update {
  Bf::t positive;
  Bf::t negative;
};

// Is it proved that `lhs` implies `rhs`, given the context and the definitions of all predicates?
// Only `entails` asks the slow provers.
bool entails(const Context& context, Form lhs, Form rhs);
bool entails_fast(const Context& context, Form lhs, Form rhs);
bool measured_entails(FenwaUtil::QueryStats& stats, const Context& context, Form lhs, Form rhs);
/// False only if `given` is proved to exclude `f`.
bool satisfiable(const Context& context, Form given, Form f);

enum class OldPreds { Keep, Drop };

// These quantify over the predicates outside `keep`: existentially, but for `forall_unknown`.
Heap project_unknown(const Preds& keep, const Heap& h);
Heap forall_unknown(const Preds& keep, const Heap& h);
Heap restrict_preds(OldPreds old, const Preds& keep, const Heap& h);
/// Quantifies existentially over the old ones among `preds`.
Heap project_old_preds(const Preds& preds, const Heap& h);
/// The combinations of `preds` that are not known to be empty.
Heap non_empty_cubes(const Preds& preds);

/// The predicates on which `s` depends.
Preds support_preds(const State& s);

// The texts, with the names of the predicates.
std::string print_cubes(const Heap& h);
std::string print_abs_states(const State& s);

}  // namespace vanto::FenwaAbstraction
