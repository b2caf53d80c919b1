/*
 * Puts questions about predicates to the decider and projects heaps onto chosen predicates. The
 * entailment functions differ only in how the decider is asked, since all of them build the same
 * implication with `query`. The projections name the predicates to keep, so they quantify over the
 * complement of that list.
 */
#include "fenwa/abstraction/states.h"

#include "form/simplifying_builders.h"
#include "util/lists.h"

namespace vanto::FenwaAbstraction {
namespace {

using namespace FenwaPred;
using namespace FormUtil;

Form query(Form lhs, Form rhs) { return concretize_preds(smk_impl(lhs, rhs)); }

Bf::Numbers numbers_outside(const Preds& preds) {
  return numbers_where([&](const PredDecl& p) { return !in_preds(p, preds); });
}

}  // namespace

bool entails(const Context& context, Form lhs, Form rhs) {
  return FenwaUtil::decider().decide(context, query(lhs, rhs));
}

bool entails_fast(const Context& context, Form lhs, Form rhs) {
  return FenwaUtil::decider().decide_fast(context, query(lhs, rhs));
}

bool measured_entails(FenwaUtil::QueryStats& stats, const Context& context, Form lhs, Form rhs) {
  return FenwaUtil::measured_decide_fast(stats, context, query(lhs, rhs));
}

bool satisfiable(const Context& context, Form given, Form f) {
  // The definitions are joined to the premise here instead of being unfolded by `query`. The
  // answer is the negation of a proof attempt, so a question that the decider cannot settle counts
  // as satisfiable.
  const Form premise = smk_and(Util::concat(Forms{given}, get_all_defs()));
  return !FenwaUtil::decider().decide_fast(context, smk_impl(premise, smk_not(f)));
}

Heap project_unknown(const Preds& keep, const Heap& h) {
  return Bf::exists(numbers_outside(keep), h);
}

Heap forall_unknown(const Preds& keep, const Heap& h) {
  return Bf::forall(numbers_outside(keep), h);
}

Heap restrict_preds(OldPreds old, const Preds& keep, const Heap& h) {
  const Heap known = project_unknown(keep, h);
  // Old predicates go even if `keep` lists them, hence the second quantification.
  return old == OldPreds::Drop ? Bf::exists(numbers_where(is_old), known) : known;
}

Heap project_old_preds(const Preds& preds, const Heap& h) {
  return Bf::exists(numbers_of(Util::filter(preds, is_old)), h);
}

// A combination stays if at least one completion by the other predicates is not known to be empty.
Heap non_empty_cubes(const Preds& preds) { return project_unknown(preds, ~empty_cubes()); }

Preds support_preds(const State& s) { return Util::map(Bf_set::dom(s), get_pred_decl); }

std::string print_cubes(const Heap& h) { return Bf::to_string(get_pred_name, h); }
std::string print_abs_states(const State& s) { return Bf_set::to_string(get_pred_name, s); }

}  // namespace vanto::FenwaAbstraction
