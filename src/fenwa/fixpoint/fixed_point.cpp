/*
 * Runs a worklist over the reachability tree. `analyze` makes the root from the precondition and
 * gives it to `Exploration`, which expands it and then works off the queue. A region taken from
 * the queue has its states computed from its incoming edge; if they add something to the table, it
 * is entered there, checked and given successors. If the check asks for a refinement, the tree
 * below the pivot is cut off, the table is refilled from what remains and the pivot is queued
 * again. The queue points to regions that the tree owns, so they must leave it before they are
 * destroyed.
 */
#include "fenwa/fixpoint/fixed_point.h"

#include <algorithm>

#include "fenwa/abstraction/concretization.h"
#include "fenwa/abstraction/cubes.h"
#include "fenwa/abstraction/structural.h"
#include "fenwa/fixpoint/abstract_post.h"
#include "fenwa/fixpoint/debug.h"
#include "fenwa/fixpoint/statistics.h"
#include "fenwa/formulas.h"
#include "fenwa/options.h"
#include "fenwa/priority_queue.h"
#include "fenwa/refinement/check.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/simplifying_builders.h"
#include "util/lists.h"

namespace vanto::Fenwa {

using namespace FormUtil;
using namespace FenwaAbstraction;
using namespace FenwaPred;
using namespace FenwaProgram;
using FenwaRegion::Region;
using FenwaUtil::no_context;

namespace {

/// The states over `preds` in which `f` holds, given `facts`, and the old values are the current.
State abstract_init(const Preds& preds, Form facts, Form f) {
  State s = Bf_set::top();
  Forms inexact;
  for (Form conjunct : FenwaUtil::split_conjuncts(f)) {
    const State abstracted = fast_alpha(preds, {}, conjunct);
    const Form meaning = gamma(OldPreds::Keep, preds, abstracted);
    // A conjunct that the predicates express exactly narrows the states at once: if p stands for x
    // = 0, the heaps with p mean just x = 0. The entailment has to hold both ways, since one
    // direction alone would lose states or let in too many.
    if (meaning != mk_true() && entails_fast(no_context(), smk_and({facts, meaning}), conjunct) &&
        entails_fast(no_context(), smk_and({facts, conjunct}), meaning))
      s = Bf_set::inter(s, abstracted);
    else
      inexact.push_back(conjunct);
  }
  const Form rest = smk_and(inexact);
  // The states found so far serve as context for abstracting the conjuncts that were not exact.
  s = Bf_set::conj(s, alpha(preds, mk_stack_context(preds, Bf_set::to_bf(s)), facts, rest));
  debug(3, [&] { return "\nbefore coerce:\n" + print_abs_states(s); });
  s = coerce(Precision::Extra, preds, preds, no_context(), smk_and({facts, rest}), s);
  // Ties each old predicate to its current twin, which drops the heaps in which the two differ.
  for (const PredDecl& old : Util::filter(preds, is_old))
    s = Bf_set::conj(s, Bf::equi(bf_of(old), bf_of(unold_pred(old))));

  if (!FenwaOptions::no_splitting) {
    debug(3, [&] { return "before splitting:\n" + print_abs_states(s) + "after splitting:"; });
    if (!FenwaOptions::refine)
      s = coerce(FenwaOptions::extra_precise ? Precision::Extra : Precision::Normal, preds, preds,
                 no_context(), mk_and({facts, rest}), s);
  }
  debug(1, [&] { return "\n" + print_abs_states(s); });
  return s;
}

std::unique_ptr<Region> mk_root_region(Program& program) {
  const Location& location = initial_location(program);
  const Forms facts = Util::concat(program.background, program.loop_cands);
  auto root = FenwaRegion::mk_root_region(location.pp, location.preds, facts, program.precondition);
  // The root's own assertions are checked against the precondition; only successors need its
  // states.
  root->states = gets_regions(program, location.pp)
                     ? abstract_init(location.preds, smk_and(facts), program.precondition)
                     : Bf_set::top();
  return root;
}

/// Forgets the variables that every transition from the region's location havocs.
State project_dead_vars(const Program& program, const Region& r, const State& s) {
  const std::vector<Transition>& transitions = get_location(program, r.pp).transitions;
  if (transitions.empty()) return s;
  TypedIdents dead = transitions.front().command.havoc;
  // Only a variable that all transitions overwrite is dead: with the havocs {x, y} and {y, z} it
  // is y alone.
  for (const Transition& t : transitions) dead = Util::intersect(dead, t.command.havoc);
  const Bf::Numbers numbers = numbers_of(Util::filter(
      r.local_preds, [&](const PredDecl& p) { return contains_any_var(p.pred_def, dead); }));
  // Quantifying merges heaps that differ only in these predicates: if p mentions a dead variable,
  // p & q and !p & q both become q.
  return Bf_set::map([&](const Heap& h) { return Bf::exists(numbers, h); }, s);
}

/// The table only ever holds states of regions that have all their successors in the tree, so once
/// the queue is empty it is closed under every transition.
class Exploration {
 public:
  // The queue's comparison captures `this`, so the object must stay where it was constructed.
  Exploration(Program& program, Region& root)
      : program_(program),
        root_(root),
        graph_(program),
        queue_([this](const Region* a, const Region* b) { return compare(*a, *b); }) {}

  FenwaRegion::LfpTable fix() {
    // The root already has its states, so it is expanded without passing through the queue.
    check_and_insert_succs(root_);
    while (!queue_.empty()) {
      compute_post(*queue_.extract());
      Util::voice().amsg(" (f)");
      ++iteration_count;
    }
    return std::move(table_);
  }

 private:
  // Ties go to the ids, which differ within a tree, so two distinct regions never compare equal.
  // The difference is reversed: id 3 against id 8 gives 5.
  int compare(const Region& a, const Region& b) const {
    if (const int order = graph_.compare_pps(get_parent_pp(a), get_parent_pp(b))) return order;
    if (const int order = graph_.compare_pps(a.pp, b.pp)) return order;
    return b.id - a.id;
  }

  // Has to be asked before the region's own states enter the table, or it would hold trivially. A
  // region without states is covered at once and so gets no successors.
  bool is_covered(const Region& r) const { return Bf_set::le(r.states, table_.project(r.pp)); }

  void compute_post(Region& r) {
    const bool precise = FenwaOptions::extra_precise || is_exit_pp(program_, r.pp);
    // A refinement may have given the location new predicates since the region was created.
    r.local_preds = union_preds(get_location(program_, r.pp).preds, r.local_preds);
    const State post =
        region_post(program_, table_, cache_, r, precise ? PostEffort::Coerced : PostEffort::Plain);
    r.states = fast_prune(r.local_preds,
                          Bf_set::inter(project_dead_vars(program_, r, post), r.restriction));
    table_.add_preds(r.pp, r.local_preds);
    r.covered = is_covered(r);
    if (!r.covered) check_and_insert_succs(r);
  }

  void check_and_insert_succs(Region& r) {
    table_.update(r.pp, r.states);
    // Refining can destroy `r`, which may lie below the pivot, so nothing may touch it afterwards.
    if (const auto refinement = FenwaRefine::check(program_, r)) return refine(*refinement);
    for (const Transition& t : get_location(program_, r.pp).transitions) {
      if (gets_regions(program_, t.target))
        queue_.insert(&create_succ_region(r, t));
      else
        table_.update_by_guard(r.pp, t.command.guard, r.states);
    }
  }

  // The new region has no states yet; `compute_post` fills them in when it leaves the queue.
  Region& create_succ_region(Region& r, const Transition& t) {
    const Location& target = get_location(program_, t.target);
    Preds preds = target.preds;
    if (is_exit_pp(program_, t.target))
      preds = union_preds(Util::filter(r.local_preds, is_singleton), preds);
    const State source = restrict_to_guard(r, t.command);
    table_.update_by_guard(r.pp, t.command.guard, source);
    table_.add_preds(t.target, preds);
    return FenwaRegion::mk_succ({t.command, source, &r}, t.target, preds, target.split_preds,
                                Util::concat(program_.loop_cands, target.context));
  }

  static State restrict_to_guard(const Region& r, const GuardedCommand& gc) {
    // The guard speaks of the values after the havoc, so its havocked variables must not be
    // confused with those that the heap describes. If x is havocked, a heap with x = 0 can still
    // pass the guard x = 1.
    const Form taken =
        smk_and(Util::concat(r.invariants, Forms{FenwaUtil::havoc_vars(gc.havoc, gc.guard)}));
    return Bf_set::filter(
        [&](const Heap& h) {
          return satisfiable(no_context(), taken, stack_context(r.local_preds, h));
        },
        r.states);
  }

  void refine(const FenwaRefine::Refinement& refinement) {
    if (!refinement.found) {
      Util::voice().amsg("\nDeadlock in refinement detected. Abort analysis.\n");
      throw Exit{1};
    }
    Util::voice().amsg(" (r)");
    ++refinement_count;
    Region& pivot = *refinement.pivot;
    add_discovered_preds(pivot, refinement);

    const std::vector<Region*> removed = subtree(pivot);
    // Has to come before `remove_subtree`, which destroys the regions below the pivot and would
    // leave the queue with dangling pointers. The pivot is taken out too and goes back in at the
    // end.
    queue_.remove([&](Region* r) { return Util::contains(removed, r); });
    remove_subtree(pivot);
    // The table holds none of the states of the returned regions at this point, so they cannot
    // cover themselves or one another. One that is no longer covered is emptied and queued to be
    // computed again.
    for (Region* r : recompute_lfp(table_, root_)) {
      r->covered = is_covered(*r);
      if (r->covered) continue;
      remove_subtree(*r);
      queue_.insert(r);
    }
    queue_.insert_top(&pivot);
  }

  void add_discovered_preds(Region& pivot, const FenwaRefine::Refinement& refinement) {
    add_preds(table_, pivot, refinement.local);
    pivot.inherited_preds = union_preds(pivot.inherited_preds, refinement.inherited);
    // Unless predicates stay with their region, other regions at this point pick them up from the
    // location.
    if (!FenwaOptions::region_local_preds) {
      Location& location = get_location(program_, pivot.pp);
      location.preds = union_preds(location.preds, refinement.local);
    }
    if (FenwaOptions::no_splitting) return;
    const Preds to_split = Util::filter(
        refinement.local, [](const PredDecl& p) { return is_singleton(p) || is_state_pred(p); });
    pivot.split_preds = union_preds(pivot.split_preds, to_split);
    add_split_preds(program_, pivot.pp, to_split);
  }

  Program& program_;
  Region& root_;
  const Reachability graph_;
  FenwaUtil::PriorityQueue<Region*> queue_;
  FenwaRegion::LfpTable table_;
  PostCache cache_;
};

}  // namespace

bool gets_regions(const Program& program, ProgramPoint pp) {
  return FenwaOptions::abstract_final || !no_loops_reachable(program, pp);
}

Result analyze(Program& program) {
  FenwaUtil::decider().reset_stats();
  const double start = process_time();
  Result result;
  FenwaUtil::phase("Precomputing empty cubes",
                   [] { debug(2, [] { return "\n" + print_cubes(empty_cubes()); }); });
  FenwaUtil::phase("Computing initial abstract states",
                   [&] { result.root = mk_root_region(program); });
  FenwaUtil::phase("Computing least fixed point",
                   [&] { result.table = Exploration(program, *result.root).fix(); });
  if (FenwaOptions::abstract_final)
    debug(1, [&] {
      return "\nFinal abstract states:\n" +
             print_abs_states(result.table.project(program.final_pp));
    });
  print_post_stats(result, start);
  return result;
}

}  // namespace vanto::Fenwa
