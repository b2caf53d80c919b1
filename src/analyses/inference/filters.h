// The tests by which a candidate is turned down on sight, before any prover is asked.
#pragma once

#include "analyses/inference/environment.h"

namespace vanto::LoopInvariantInference {

/// The candidates that pass the six tests below, in their order.
Forms filter_candidates(const Vocabulary& vocabulary, const Forms& candidates);

/// Is no free variable a temporary?
bool non_tmp_only(Form f);
bool no_ref_to_result(Form f);
/// Is every free variable among `names`?
bool no_ref_to_non_fvs(const Idents& names, Form f);
bool no_field_writes(Form f);
/// Is `f` anything but a membership in a class, now or in the pre-state?
bool not_type_check(const Idents& class_names, Form f);
/// The same for the set of allocated objects.
bool not_alloc_check(Form f);

/// Does `f` say nothing about the present state, or only that a variable equals itself?
bool trivial(Form f);

bool contains_non_tmp(Form f);
/// Under any labels and annotations.
bool not_constant(Form f);
/// The name of a variable under any labels and annotations; `InferenceFailure` for anything else.
Ident ident_of_form(Form f);

}  // namespace vanto::LoopInvariantInference
