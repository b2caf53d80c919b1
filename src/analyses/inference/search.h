// The search for the invariant of one loop, in stages of ever more remote candidates. It ends with
// a proof, at the deadline, or when no new candidate is left; a stage that has begun is finished.
#pragma once

#include "analyses/inference/environment.h"
#include "analyses/inference/equivalence_classes.h"

namespace vanto::LoopInvariantInference {

/// Tries the templates, then replacements in them; each stage's candidates join the templates.
void iterate_with_new_templates(const InferenceEnv& env, LoopState& state, Forms templates,
                                const EquivClasses& classes);

/// Keeps the templates, and lets the classes grow from stage to stage instead. Answers the last.
EquivClasses iterate_until(const InferenceEnv& env, LoopState& state, const Forms& templates,
                           EquivClasses classes);

}  // namespace vanto::LoopInvariantInference
