/*
 * Seeds the contexts of the locations with candidate facts and then takes away those that some
 * transition may break. Candidates come from the conjuncts of the precondition and from pairs of
 * assigned variables; they are pushed forward along the transitions and then tested with a
 * worklist until no context shrinks. That last stage can only remove, so a fact must be proposed
 * before it runs.
 */
#include "fenwa/setup/carry.h"

#include <algorithm>

#include "fenwa/formulas.h"
#include "fenwa/priority_queue.h"
#include "fenwa/services.h"
#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/simplifying_builders.h"
#include "util/lists.h"

namespace vanto::FenwaCarry {

using namespace FormUtil;
using namespace FenwaProgram;
using namespace FenwaPred;

namespace {

bool is_among(Form fact, const Forms& facts) {
  return std::ranges::any_of(facts, [&](Form known) { return equal(known, fact); });
}

// The weakest precondition of a variable is its value in terms of the state before the commands.
// For `m := a; n := f m`, `before(m)` is `a` and `before(n)` is `f a`, so `f m = n` is returned.
// The field must come through unchanged, as the fact speaks of it after the commands.
Forms derived_facts(const Program& program, const GuardedCommand& gc, const Preds& preds) {
  const auto before = [&](Form term) { return program.wp(gc.commands, term); };
  const Forms vars = Util::map(Util::filter(preds, is_variable), [](const PredDecl& pred) {
    const TypedIdent v = get_ident(pred);
    return mk_typedvar(v.name, v.type);
  });
  Forms facts;
  for (Form m : vars) {
    if (equal(before(m), m)) continue;
    for (Form n : vars) {
      Form field, object;
      if (match(before(n), through_types(app(&field, &object))) && equal(before(field), field) &&
          equal(object, before(m))) {
        facts.push_back(mk_eq(Form::app(field, {m}), n));
        break;
      }
    }
  }
  return facts;
}

bool is_preserved(const Program& program, const Forms& source_facts, const GuardedCommand& gc,
                  Form fact) {
  // A fact that the source has and the transition does not touch needs no call of the decider.
  const bool untouched = !contains_any_var(fact, gc.havoc) && program.wp(gc.commands, fact) == fact;
  if (untouched && Util::contains(source_facts, fact)) return true;
  const Form known = smk_and(Util::concat(source_facts, program.loop_cands));
  // The guard stays outside the havoc because it is tested on the new values.
  const Form after_havoc = smk_and({FenwaUtil::havoc_vars(gc.havoc, known), gc.guard});
  return FenwaUtil::decider().decide(FenwaUtil::no_context(),
                                     smk_impl(after_havoc, program.wp(gc.commands, fact)));
}

void drop_settled_preds(Location& location) {
  for (Form fact : location.context)
    if (const PredDecl* pred = get_pred_by_def(fact))
      location.preds = diff_preds(location.preds, {*pred});
}

}  // namespace

void propagate(Program& program, ProgramPoint pp, const Forms& facts) {
  Location& location = get_location(program, pp);
  const std::size_t known = location.context.size();
  if (is_exit_pp(program, pp)) return;
  for (Form fact : facts)
    if (!is_among(fact, location.context)) location.context.push_back(fact);
  // Passing on just the new facts ends the recursion on a cycle: a second visit with the same
  // facts adds nothing.
  const Forms added = Util::unappend(location.context, known).second;
  if (added.empty()) return;
  for (const Transition& t : location.transitions) propagate(program, t.target, added);
}

void speculate(Program& program) {
  for (const auto& [pp, location] : program.locations) {
    for (const auto& [gc, target] : location.transitions) {
      Preds& preds = get_location(program, target).preds;
      const Forms facts = derived_facts(program, gc, preds);
      // As a predicate, the fact can still be tracked at the target if `fix` drops it from the
      // context.
      for (Form fact : facts) preds = union_preds(preds, {add_pred_by_def(fact, {})});
      propagate(program, target, facts);
    }
  }
}

void fix(Program& program) {
  const Reachability graph(program);
  FenwaUtil::PriorityQueue<ProgramPoint> queue(
      [&](ProgramPoint a, ProgramPoint b) { return graph.compare_pps(a, b); });
  for (const auto& [pp, location] : program.locations) queue.insert(pp);
  get_location(program, program.final_pp).context.clear();

  while (!queue.empty()) {
    const Location& source = get_location(program, queue.extract());
    for (const Transition& t : source.transitions) {
      Forms& context = get_location(program, t.target).context;
      const Forms kept = Util::filter(context, [&](Form fact) {
        return is_preserved(program, source.context, t.command, fact);
      });
      // Filtering can only shrink a context, so equal sizes mean no change, and each requeue costs
      // a fact. That bounds the loop.
      if (kept.size() == context.size()) continue;
      context = kept;
      queue.insert(t.target);
    }
  }
  // Must wait for the loop to end: until then a context fact may still be dropped, and its
  // predicate would be missed.
  for (auto& [pp, location] : program.locations) drop_settled_preds(location);
}

void analyze(Program& program) {
  speculate(program);
  propagate(program, program.initial_pp, FenwaUtil::split_conjuncts(program.precondition));
  fix(program);
}

}  // namespace vanto::FenwaCarry
