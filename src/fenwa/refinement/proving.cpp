/*
 * Puts the question whether a formula holds in states of a region to the shared decider. A context
 * pairs a Boolean heap with a function that spells it out over the chosen predicates, and `holds`
 * picks the contexts to try. `mk_wp` builds the formulas that are asked across an edge.
 */
#include "fenwa/refinement/proving.h"

#include <algorithm>

#include "fenwa/abstraction/concretization.h"
#include "fenwa/abstraction/relevance.h"
#include "fenwa/formulas.h"
#include "fenwa/options.h"
#include "fenwa/refinement/check.h"
#include "fenwa/refinement/discovery.h"
#include "form/builders.h"
#include "form/old_state.h"
#include "form/simplifying_builders.h"
#include "util/lists.h"

namespace vanto::FenwaRefine {

using namespace FormUtil;
using namespace FenwaAbstraction;
using FenwaRegion::Region;

namespace {

// The function owns its predicates, since it may be called after the arguments are gone.
Context mk_context(Preds preds, const Heap& heap) {
  return {heap, [preds = std::move(preds)](const Heap& h) {
            return without_pred_names(concretize_invariant(preds, h));
          }};
}

// Merges the states into one heap and keeps only the predicates relevant to `f` and the old ones,
// which makes for a smaller question.
Context joined_context(const Region& region, const State& states, Form f) {
  const PredTest relevant = is_relevant(f);
  return mk_context(
      Util::filter(region.local_preds, [&](const PredDecl& p) { return relevant(p) || is_old(p); }),
      Bf_set::to_bf(states));
}

}  // namespace

// Works backwards: the commands innermost, then the guard as an assumption, and the havoc
// outermost.
Form mk_wp(const FenwaProgram::Program& program, const FenwaProgram::GuardedCommand& gc, Form f) {
  return program.wp(project_gc_havoc(gc),
                    smk_impl(label_guards(gc.guard), program.wp(gc.commands, f)));
}

Form old_invariant(const Region& region, const State& states) {
  return without_pred_names(
      smk_and(concretize_old_invariant(region.local_preds, Bf_set::to_bf(states))));
}

Form relevant_invariant(const Region& region, const State& states, Form f) {
  const Context context = joined_context(region, states, f);
  return smk_and(Util::concat(Forms{context.formula_of(context.value)}, region.invariants));
}

bool holds(const FenwaProgram::Program& program, const Region& region, const State& states,
           Form f) {
  const auto decide = [](const Context& context, Form question) {
    return question == mk_true() || FenwaUtil::measured_decide(query_stats, context, question);
  };
  Form question = smk_impl(smk_and(region.invariants), f);
  // The definitions may bring in old names of their own, hence the second `remove_old`. The
  // `states` argument plays no part here.
  if (is_root(region))
    return decide(FenwaUtil::no_context(),
                  FenwaUtil::tidy(remove_old(subst(program.vardefs, remove_old(question)))));

  if (FenwaOptions::abstract_final) question = smk_impl(old_invariant(region, states), question);
  // One question about the joined states may settle them all. A failure proves nothing, as joining
  // loses detail, so each heap is then asked about with all local predicates.
  if (!FenwaOptions::disjunctwise && decide(joined_context(region, states, f), question))
    return true;
  // Stops at the first heap that fails, and is true if there are no states.
  return std::ranges::all_of(
      states, [&](const Heap& h) { return decide(mk_context(region.local_preds, h), question); });
}

}  // namespace vanto::FenwaRefine
