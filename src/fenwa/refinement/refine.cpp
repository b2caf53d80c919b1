/*
 * Learns predicates from the failed assertions of a trace, whose first region is the pivot. For
 * each assertion, `learn` extracts the predicates and `hand_down` records them for inheritance,
 * while the pivot's also become local. With the progress option, `narrow` may also tighten what
 * the pivot or its parent knows. The pivot goes first, because the guards found useful there
 * decide which assumptions of the later regions are kept.
 */
#include "fenwa/refinement/refine.h"

#include <span>

#include "fenwa/abstraction/concretization.h"
#include "fenwa/abstraction/structural.h"
#include "fenwa/formulas.h"
#include "fenwa/options.h"
#include "fenwa/refinement/debug.h"
#include "fenwa/refinement/discovery.h"
#include "fenwa/refinement/proving.h"
#include "form/type_builders.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::FenwaRefine {

using namespace FormUtil;
using namespace FenwaAbstraction;
using namespace FenwaPred;
using FenwaRegion::Region;

namespace {

/// A formula that a region is to know, and the predicates with which it can be said.
struct Lesson {
  // Kept whole because `narrow` needs the universals as well as the formula.
  Extraction source;
  Preds preds;
  // Measured against the region's own predicates at the time of learning.
  bool has_new_preds;
};

// Meant for one call of `refine`, since the result and the useful guards accumulate in the
// members. The pivot and its parent are changed in place.
class Refiner {
 public:
  // The trace must not be empty and its first region must have a parent; both are dereferenced
  // here.
  Refiner(const FenwaProgram::Program& program, const Trace& trace)
      : program_(program),
        trace_(trace),
        pivot_(*trace.front().region),
        parent_(*pivot_.edge.parent) {}

  Refinement refine() {
    const std::vector<Lesson> lessons =
        Util::map(trace_.front().failed,
                  [&](const Assertion& failed) { return refine_pivot(failed.formula); });
    for (const auto& [region, failed] : std::span(trace_).subspan(1))
      for (const Assertion& assertion : failed) refine_descendant(*region, assertion);
    // The parent is a last resort, tried only if neither new predicates nor a narrower pivot came
    // out. `|=` does not short-circuit, so each lesson gets its turn.
    if (FenwaOptions::progress && !result_.found)
      for (const Lesson& lesson : lessons) result_.found |= narrow_parent(lesson.source.formula);
    return result_;
  }

 private:
  // Asks about the parent's states from which the edge starts: does the weakest precondition of
  // `f` hold there?
  bool holds_at_pivot(Form f) const {
    return holds(program_, parent_, pivot_.edge.source_states,
                 mk_wp(program_, pivot_.edge.command, f));
  }

  // Returns all predicates of the formula, including those the region already has, as they are
  // needed to abstract it. Only the flag tells whether any are new.
  Lesson learn(const Region& r, Form f) const {
    const Extraction found = extract_preds(program_.env, f);
    debug(1, [&] {
      return fmt::format("\nRefining region {} for pp. {} with:\n{}\n", r.id, r.pp.number,
                         string_of_sequent(sequent_of_form(found.formula)));
    });
    const Preds preds = preds_from_atoms({{r.pp}, program_.vardefs}, found.vars, found.atoms);
    const Preds added = diff_preds(preds, own_preds(r));
    debug(1, [&] {
      return added.empty() ? "No new predicates discovered.\n"
                           : "Adding predicates:\n" + Util::join("", added, print_pred_decl);
    });
    return {found, preds, !added.empty()};
  }

  /// Intersects `known` with the abstraction of the lesson, and tells whether that changed it. The
  /// abstraction goes by structure and may say more than the formula, so it is proved by itself.
  static bool narrow(State& known, const Region& r, const Lesson& lesson,
                     const std::function<bool(Form)>& proves) {
    const Preds preds = union_preds(r.local_preds, lesson.preds);
    // The universals are passed by name because they occur free in the formula.
    const State abstracted =
        fast_alpha(preds, names_of(lesson.source.universals), lesson.source.formula);
    debug(3, [&] { return "Abstract invariant:\n" + print_abs_states(abstracted); });
    // The cheap comparison comes first. If what is known already entails the abstraction, there is
    // nothing to gain and no proof is attempted.
    if (Bf_set::le(known, abstracted) ||
        !proves(without_pred_names(gamma(OldPreds::Keep, preds, abstracted))))
      return false;
    known = Bf_set::inter(known, abstracted);
    return true;
  }

  /// Has the parent know the weakest precondition of `f`, which the next post may then find.
  bool narrow_parent(Form f) {
    const Lesson lesson = learn(parent_, mk_wp(program_, pivot_.edge.command, f));
    // The predicates must join the parent before its consequences are narrowed, because those may
    // then speak of them.
    parent_.local_preds = union_preds(lesson.preds, parent_.local_preds);
    const bool narrowed = narrow(parent_.consequences, parent_, lesson, [&](Form claim) {
      return holds(program_, parent_, parent_.states, claim);
    });
    // Either outcome counts as progress.
    return narrowed || lesson.has_new_preds;
  }

  /// The fewer assumptions the formula has, the more regions the pivot will cover.
  Lesson refine_pivot(Form failed) {
    const auto proves = [&](Form f) { return holds_at_pivot(f); };
    // An assumption goes if the formula can still be proved from the parent without it.
    const Form essential = minimize_antecedent(proves, extract_preds(program_.env, failed).formula);
    // Must happen before any descendant is refined, as `refine_descendant` filters by this list.
    Util::append(useful_guards_, guard_labels_of(essential));
    Lesson lesson = learn(pivot_, essential);
    result_.local = union_preds(lesson.preds, result_.local);
    hand_down(lesson);
    // Uses the same proof obligation as the minimisation, so the restriction takes in only what is
    // proved across the edge.
    if (FenwaOptions::progress) result_.found |= narrow(pivot_.restriction, pivot_, lesson, proves);
    return lesson;
  }

  void refine_descendant(const Region& r, const Assertion& assertion) {
    report_spurious_counterexample(error_trace(parent_, trace_, assertion), assertion.formula);
    // Guards that the pivot did not need are dropped before learning, so their atoms yield no
    // predicates. The rest is inherited but does not become local to the pivot.
    hand_down(learn(r, extract_useful_guards(useful_guards_, assertion.formula)));
  }

  void hand_down(const Lesson& lesson) {
    result_.inherited = union_preds(lesson.preds, result_.inherited);
    result_.found |= lesson.has_new_preds;
  }

  const FenwaProgram::Program& program_;
  const Trace& trace_;
  Region& pivot_;
  Region& parent_;
  /// The labels of the guards that the pivot needs to prove its formulas.
  std::vector<std::string> useful_guards_;
  Refinement result_ = {.pivot = &pivot_};
};

}  // namespace

// The path runs over the whole trace, whichever step the assertion belongs to.
ErrorTrace error_trace(const Region& start, const Trace& trace, const Assertion& assertion) {
  ErrorTrace result = {{&start}, assertion.origin};
  for (const TraceStep& step : trace) result.regions.push_back(step.region);
  return result;
}

Refinement refine(const FenwaProgram::Program& program, const Trace& trace) {
  return Refiner(program, trace).refine();
}

}  // namespace vanto::FenwaRefine
