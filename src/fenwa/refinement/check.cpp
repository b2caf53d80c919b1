#include "fenwa/refinement/check.h"

#include <algorithm>

#include "fenwa/formulas.h"
#include "fenwa/options.h"
#include "fenwa/refinement/debug.h"
#include "fenwa/refinement/discovery.h"
#include "fenwa/refinement/pieces.h"
#include "fenwa/refinement/proving.h"
#include "fenwa/refinement/refine.h"
#include "form/builders.h"
#include "form/decorations.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/process.h"

namespace vanto::FenwaRefine {

using namespace FormUtil;
using namespace FenwaProgram;
using FenwaRegion::Region;
using Assertions = std::vector<Assertion>;

namespace {

/// The largest number of distinct names that the quantifiers around an atom of `f` bind.
std::size_t quantifier_depth(const Idents& bound, Form f) {
  f = skip_decorations(f);
  if (FenwaUtil::is_quantifier(f))
    return quantifier_depth(Util::union_of(bound, names_of(f.vars())), f.body());
  std::size_t depth = bound.size();
  if (FenwaUtil::is_connective(f))
    for (Form operand : f.args()) depth = std::max(depth, quantifier_depth(bound, operand));
  return depth;
}

/// The conjuncts of the assertions, each in terms of the start of its path, the simplest first.
Assertions in_checking_order(const Program& program, const Assertions& assertions) {
  std::multimap<std::size_t, Assertion> by_depth;
  for (const auto& [formula, origin] : assertions) {
    const std::size_t depth = quantifier_depth({}, simplify_form(program.env, origin.formula));
    for (Form conjunct : FenwaUtil::split_conjuncts(keep_guard_labels(formula)))
      by_depth.emplace(depth, Assertion{mk_wp(program, origin.path, conjunct), origin});
  }
  return Util::map(by_depth, [](const auto& entry) { return entry.second; });
}

std::string describe(Form property) {
  std::string label;
  if (match(property, either(labelled(&label, _), op(Impl, _, labelled(&label, _))))) return label;
  return "\n" + PrintForm::wr_form(strip_types(property));
}

/// Finds the smallest parts of some assertions that do not hold in some states of a region.
class Checker {
 public:
  enum class Trace { Announced, Silent };

  Checker(const Program& program, const Region& region, const Bf_set::t& states, Trace trace)
      : program_(program), region_(region), states_(states), trace_(trace) {}

  void check(const Assertion& assertion) {
    announce([&] { return "\nChecking assertion: " + describe(assertion.origin.formula) + "\n"; });
    if (holds_given_failures(assertion.formula)) return announce("Assertion verifies.\n");
    const Forms pieces = split_formula(program_.env, assertion.formula);
    if (pieces.size() == 1) return fail({pieces.front(), assertion.origin});
    for (Form piece : pieces) check({piece, assertion.origin});
  }

  Assertions failed;

 private:
  void announce(LazyText text) const {
    if (trace_ == Trace::Announced) debug(1, text);
  }

  /// What has failed will be proved or reported anyway, so it may serve as a lemma.
  bool holds_given_failures(Form f) const {
    return holds(program_, region_, states_, smk_impl(smk_and(lemmas_), f));
  }

  void fail(const Assertion& assertion) {
    const Form f = assertion.formula;
    if (holds_given_failures(f)) return;
    debug(3, [&] {
      const Form shown = smk_impl(relevant_invariant(region_, states_, f), f);
      return fmt::format("\nViolated formula at location {}:\n{}\n", region_.pp.number,
                         string_of_sequent(sequent_of_form(shown)));
    });
    failed.push_back(assertion);
    // No prover can use a lemma that quantifies over a havocked field.
    const TypedIdents vars = FenwaUtil::vars_outside(program_.env, f);
    if (std::ranges::all_of(types_of(vars),
                            [](Type t) { return order_of_type(t).value_or(2) < 2; }))
      lemmas_.push_back(smk_foralls(vars, remove_comments(f)));
  }

  const Program& program_;
  const Region& region_;
  const Bf_set::t& states_;
  const Trace trace_;
  Forms lemmas_;
};

/// Whether a prover run has answered nothing since the analysis began. The states, the predicates
/// and the checks on the way all rest on such queries, which may have failed only for want of the
/// prover.
bool rests_on_no_answer(const Program& program) {
  return Util::runs_without_answer() != program.unanswered_runs_before;
}

/// A failure at the root is a counterexample, and a refinement that finds nothing is a deadlock,
/// only if every query of the analysis was answered.
std::optional<Refinement> check_assertions(const Program& program, Region* region, Bf_set::t states,
                                           Assertions assertions) {
  for (Trace trace;;) {
    Checker checker(program, *region, states,
                    trace.empty() ? Checker::Trace::Announced : Checker::Trace::Silent);
    for (const Assertion& assertion : assertions) {
      checker.check(assertion);
      if (!is_root(*region) || checker.failed.empty()) continue;
      if (rests_on_no_answer(program)) abort_on_unanswered_query();
      report_real_counterexample(error_trace(*region, trace, checker.failed.front()));
    }
    if (checker.failed.empty()) {
      if (trace.empty()) return std::nullopt;
      const Refinement refinement = refine(program, trace);
      if (!refinement.found && rests_on_no_answer(program)) abort_on_unanswered_query();
      return refinement;
    }

    trace.insert(trace.begin(), {region, checker.failed});
    assertions = Util::map(checker.failed, [&](const Assertion& failed) {
      return Assertion{mk_wp(program, region->edge.command, failed.formula), failed.origin};
    });
    states = region->edge.source_states;
    region = region->edge.parent;
  }
}

/// The postcondition after `gc`, where `known` may be assumed.
Assertions postconds(const Program& program, const GuardedCommand& gc, Form known) {
  return Util::map(get_location(program, program.final_pp).asserts, [&](const PendingAssertion& a) {
    return Assertion{smk_impl(label_guards(known), a.formula),
                     {compose(program, gc, a.path), a.formula}};
  });
}

}  // namespace

std::optional<Refinement> check(const Program& program, Region& region) {
  if (!FenwaOptions::refine) return std::nullopt;
  if (is_exit_pp(program, region.pp)) {
    const Assertions post =
        postconds(program, region.edge.command, old_invariant(region, region.states));
    return check_assertions(program, region.edge.parent, region.edge.source_states,
                            in_checking_order(program, post));
  }
  const Location& location = get_location(program, region.pp);
  Assertions assertions = Util::map(location.asserts, [](const PendingAssertion& a) {
    return Assertion{a.formula, a};
  });
  for (const auto& [gc, target] : location.transitions)
    if (is_exit_pp(program, target) && !FenwaOptions::abstract_final)
      Util::append(assertions, postconds(program, gc, mk_true()));
  return check_assertions(program, &region, region.states, in_checking_order(program, assertions));
}

}  // namespace vanto::FenwaRefine
