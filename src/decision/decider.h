// The entry to proving: an obligation is typed, split into sequents and handed to the provers, one
// sequent after the other or several at a time in forked copies of the verifier.
#pragma once

#include <string>

#include "decision/statistics.h"
#include "form/sequent.h"
#include "util/debug.h"

namespace vanto::Decider {

/// Does the first sequent that is not proved end the work on its obligation?
enum class FailFast : bool { No, Yes };

/// Begins a run: a list of obligations that share their statistics, a lemma file and the files of
/// pending proofs, which are named after the run.
void start(const std::string& run_name);

/// Ends the run, prints its statistics and adds them to the summary.
void stop(CountsAsMethod counts);

/// True if every sequent of the obligation is proved. An ill-typed obligation is a failure.
bool split_and_decide(const Obligation& obligation, FailFast fail_fast);

/// The same, but false without any work under -noverify.
bool ob_valid(const Obligation& obligation, FailFast fail_fast);

/// `ob_valid`, with the obligation and the answer as debug lines of the calling module.
bool traced_valid(Debug::Module caller, const Obligation& obligation, FailFast fail_fast);

/// `ob_valid` of a bare formula; it fails fast under -failfast.
bool valid(Form f);

/// `valid` that always fails fast.
bool ff_valid(Form f);

}  // namespace vanto::Decider
