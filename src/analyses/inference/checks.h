// Trying candidates on a loop. The checks only steer the search: whatever invariant comes of them
// is proved afterwards like one that the user wrote.
#pragma once

#include <string_view>

#include "analyses/inference/environment.h"

namespace vanto::LoopInvariantInference {

/// Prints the title and the formulas, one to a line.
void print_results(std::string_view title, const Forms& formulas);

/// Is the candidate trivial, valid, contradictory, or implied by the accepted ones?
bool poor_candidate(const LoopState& state, Form candidate);

/// Do strongest postconditions show the invariant to be initially true and inductive?
bool try_executing_sp(const InferenceEnv& env, LoopState& state, Form invariant);

/// Does the procedure verify with this invariant?
bool check_invariant(const InferenceEnv& env, LoopState& state, Form invariant);

/// Accepts or rejects the candidates, the shallow ones first, by strongest postconditions. Answers
/// true as soon as the procedure verifies with the accepted ones.
bool check_candidates(const InferenceEnv& env, LoopState& state, const Forms& candidates);

/// The same, but accepts those that no run of the driver procedure refutes.
bool interpret_candidates(const InferenceEnv& env, LoopState& state, const Forms& candidates);

/// A driver with parameters cannot, and then no candidate is ever accepted.
bool driver_can_run(const Ast::Program& program);

/// The accepted candidates without those that the proof can do without. The last one always stays.
Forms minimize_invariant(const InferenceEnv& env, LoopState& state);

}  // namespace vanto::LoopInvariantInference
