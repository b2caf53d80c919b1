#include "analyses/inference/search.h"

#include "analyses/inference/candidates.h"
#include "analyses/inference/checks.h"
#include "analyses/inference/filters.h"
#include "analyses/inference/variants.h"
#include "util/lists.h"
#include "util/settings.h"

namespace vanto::LoopInvariantInference {

namespace {

/// Are candidates tested by runs of a driver procedure, rather than by strongest postconditions?
bool by_runs() { return !CmdLine::infer_driver.empty(); }

/// Replacing `1` by `i + 1` never ends, so a hopeless search cannot wait to run out of candidates.
bool may_go_on(const InferenceEnv& env) {
  return now() <= env.deadline && (!by_runs() || driver_can_run(env.program));
}

/// Answers whether the procedure now verifies.
bool run_stage(const InferenceEnv& env, LoopState& state, const Forms& candidates) {
  const bool proved = by_runs() ? interpret_candidates(env, state, candidates)
                                : check_candidates(env, state, candidates);
  print_results("PASSED", state.accepted);
  return proved;
}

}  // namespace

void iterate_with_new_templates(const InferenceEnv& env, LoopState& state, Forms templates,
                                const EquivClasses& classes) {
  templates = Util::union_of(templates, heuristically_generate(classes, templates));
  if (run_stage(env, state, filter_candidates(env.vocabulary, templates))) return;
  while (may_go_on(env)) {
    const Forms candidates = generate_candidates(env.vocabulary, state, classes, templates);
    if (candidates.empty() || run_stage(env, state, candidates)) return;
    // What an earlier template gives has been tried by now.
    templates = candidates;
  }
}

EquivClasses iterate_until(const InferenceEnv& env, LoopState& state, const Forms& templates,
                           EquivClasses classes) {
  const auto generate = [&] {
    return generate_candidates(env.vocabulary, state, classes, templates);
  };
  bool proved = run_stage(env, state, filter_candidates(env.vocabulary, templates)) ||
                run_stage(env, state, heuristically_generate(classes, templates)) ||
                run_stage(env, state, generate());
  while (!proved && may_go_on(env)) {
    iterate_exprs(classes);
    const Forms candidates = generate();
    print_equiv_classes(classes);
    if (candidates.empty()) break;
    proved = run_stage(env, state, candidates);
  }
  return classes;
}

}  // namespace vanto::LoopInvariantInference
