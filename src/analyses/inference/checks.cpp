/*
 * Candidates go through filters in turn: types, triviality or validity, then strongest
 * postconditions or runs of a driver, and at last the verification conditions of the whole
 * procedure. The invariant under test is set in the loop itself, which lies in the body that
 * postconditions and conditions are computed from, and stays there while the check runs. What
 * survives gathers in the accepted list of the search state, so a later candidate is judged
 * together with the earlier ones.
 */
#include "analyses/inference/checks.h"

#include <algorithm>

#include "analyses/inference/canonical_form.h"
#include "analyses/inference/filters.h"
#include "analyses/inference/strongest_postcondition.h"
#include "analyses/interpreter/interpreter.h"
#include "ast/lookup.h"
#include "ast/vcgen/vcgen.h"
#include "decision/decider.h"
#include "form/builders.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/type_reconstruct.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/scoped_value.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vanto::LoopInvariantInference {

using namespace Ast;
using namespace FormUtil;
using PrintForm::wr_form;

namespace {

/// How often a loop that has no invariant yet is taken to run.
constexpr int unrolling_count = 1;

/// Classes ignore types, so a candidate may give a variable another type than the procedure does.
bool fits_types(const InferenceEnv& env, const LoopState& state, Form candidate) {
  // The accepted conjuncts are typed along with the candidate: if one of them uses `x` as an
  // object, a candidate that needs an integer `x` fails.
  return TypeReconstruct::is_typable(env.types,
                                     Form::app(And, {candidate, mk_and(state.accepted)}));
}

bool sp_check_candidate(const InferenceEnv& env, LoopState& state, Form candidate) {
  const Forms extended = Util::concat(Forms{candidate}, state.accepted);
  // The tests stop at the first failure, so an ill-typed formula does not reach the decision
  // procedure. The postconditions are tried with the accepted ones added, since a candidate may be
  // inductive only with their help.
  const bool passed = fits_types(env, state, candidate) && !poor_candidate(state, candidate) &&
                      try_executing_sp(env, state, smk_and(extended));
  if (passed)
    state.accepted = extended;
  else
    state.rejected.push_back(candidate);
  return passed;
}

/// An attempt adds its sequents to the summary, but an ordinary procedure is not counted again.
bool process_obligations(const std::string& name, const std::vector<Obligation>& obligations) {
  Decider::start(name);
  Util::voice().msg(
      [&] { return fmt::format("Generated {} proof obligations.\n", obligations.size()); });
  // `all_of` ends at the first obligation that fails. The result is kept in a variable so that
  // `Decider::stop` still closes what `start` opened. An empty list counts as proved.
  const bool proved = std::ranges::all_of(obligations, [](const Obligation& obligation) {
    return Decider::traced_valid(debug_id, obligation, Decider::FailFast::Yes);
  });
  Decider::stop(name.ends_with(CmdLine::init_name) ? Decider::CountsAsMethod::Yes
                                                   : Decider::CountsAsMethod::No);
  return proved;
}

/// The procedure whose runs test the candidates.
struct Driver {
  const ImplModule& module;
  const ProcDef& proc;
};

Driver find_driver(const Program& program) {
  const std::string& driver = CmdLine::infer_driver;
  // `Lists.test` splits into a module and a procedure, while `test` or `A.B.test` gives one or
  // three names and throws. The result refers into `program`, which must outlive it.
  const std::vector<std::string> names = Util::split_by(".", driver);
  if (names.size() != 2)
    throw InferenceFailure("interpret_candidates: implementation module not found for " + driver);
  const ImplModule& module = AstUtil::must_find_im(names[0], program);
  const ProcDef* proc = AstUtil::find_proc(names[1], module);
  if (!proc) throw InferenceFailure("interpret_candidates: procedure " + driver + " not found");
  return {module, *proc};
}

}  // namespace

void print_results(std::string_view title, const Forms& formulas) {
  Util::voice().amsg(fmt::format(
      "\n\n{}:\n{}\n", title, Util::join("", formulas, [](Form f) { return wr_form(f) + "\n"; })));
}

bool poor_candidate(const LoopState& state, Form candidate) {
  using Decider::ff_valid;
  // With `0 < x` accepted, `0 <= x` is poor because it follows. The implication is skipped while
  // nothing is accepted.
  return trivial(candidate) || ff_valid(candidate) || ff_valid(smk_not(candidate)) ||
         (!state.accepted.empty() && ff_valid(smk_impl(smk_and(state.accepted), candidate)));
}

bool try_executing_sp(const InferenceEnv& env, LoopState& state, Form invariant) {
  const ScopedValue under_test(state.loop.invariant, invariant);
  Debug::debug_msg(debug_id, [&] { return "SP: " + wr_form(invariant) + "\n\n"; });
  return Strongest_postcondition::sp_unrolled(env.pre_with_old, env.proc.body, unrolling_count);
}

bool check_invariant(const InferenceEnv& env, LoopState& state, Form invariant) {
  Util::voice().amsg("Checking invariant:\n" + wr_form(invariant) + "\n");
  // The invariant must be in place before the obligations are generated, as these are built from
  // the body that holds the loop.
  const ScopedValue under_test(state.loop.invariant, invariant);
  return process_obligations(env.header.name.str(),
                             Vcgen::vcs_of_procedure(env.program, env.module, env.proc, env.header,
                                                     env.mapping_defs, Vcgen::LoopRule::Context));
}

bool check_candidates(const InferenceEnv& env, LoopState& state, const Forms& candidates) {
  const Forms sorted = sorted_by_depth(candidates);
  Util::Voice& voice = Util::voice();
  voice.amsg(fmt::format("Checking {} candidates\n", sorted.size()));
  print_results("CANDIDATES", sorted);
  int check_count = 0;
  for (Form candidate : sorted) {
    const bool passed = sp_check_candidate(env, state, candidate);
    voice.amsg(fmt::format("\n{} [{}] {}\n", passed ? "PASSED" : "FAILED", ++check_count,
                           wr_form(candidate)));
    // A passed candidate is already in `state.accepted`, so the whole conjunction goes to the
    // verifier. On success the remaining candidates stay untried and enter neither list.
    if (passed && check_invariant(env, state, smk_and(state.accepted))) return true;
  }
  return false;
}

bool interpret_candidates(const InferenceEnv& env, LoopState& state, const Forms& candidates) {
  const Forms tested =
      Util::filter(candidates, [&](Form c) { return !trivial(c) && fits_types(env, state, c); });
  bool proved = false;
  // The driver is looked up only when something is left to test, so a missing one does not throw
  // for a list of trivial candidates.
  if (!tested.empty()) {
    print_results(fmt::format("{} CANDIDATES", tested.size()), tested);
    const auto [module, driver] = find_driver(env.program);
    const Forms unrefuted =
        Interpreter::test_invariants(env.program, module, driver, tested, state.loop);
    for (Form candidate : sorted_by_depth(unrefuted)) {
      // The candidate stays accepted even if the proof fails, for a later one may complete it.
      state.accepted.push_back(candidate);
      proved = check_invariant(env, state, smk_and(state.accepted));
      if (proved) break;
    }
  }
  // Besides the refuted candidates this rejects the trivial and ill-typed ones, and those that
  // `break` left untried: if `A`, `B` and `C` are unrefuted and `A` and `B` suffice, `C` is
  // rejected.
  Util::append(state.rejected, Util::difference(candidates, state.accepted));
  return proved;
}

bool driver_can_run(const Program& program) {
  // A driver name that cannot be resolved throws here instead of answering false.
  return find_driver(program).proc.header.formals.empty();
}

Forms minimize_invariant(const InferenceEnv& env, LoopState& state) {
  Forms kept = state.accepted;
  // Without one conjunct another may become dispensable, hence further passes until one removes
  // nothing.
  for (std::size_t before = 0; before != kept.size();) {
    before = kept.size();
    for (std::ptrdiff_t i = 0; i < std::ssize(kept);) {
      Forms fewer = kept;
      fewer.erase(fewer.begin() + i);
      // After a removal the next conjunct slides into position `i`, so the index advances only
      // past a conjunct that is needed: once `A` is dropped from `A, B, C`, `B` is tried at index
      // 0.
      if (!fewer.empty() && check_invariant(env, state, smk_and(fewer)))
        kept = std::move(fewer);
      else
        ++i;
    }
  }
  return kept;
}

}  // namespace vanto::LoopInvariantInference
