// Proving a sequent with one line of Coq tactics. What they leave goes to the pending file of the
// run; compiled as `already_proven_<run>.vo`, that file gives hints to the next run.
#pragma once

#include <string>
#include <string_view>

#include "form/sequent.h"
#include "form/verdict.h"

namespace vanto::Coq {

/// `Valid` or `Unknown`. The options are "TimeOut" and "Tactic".
Verdict decide_sq(const SqObligation& obligation, int number, const Common::Options& options);

/// Begin and end the pending file.
void start(const std::string& run_name);
void stop();

/// Whether the answers of `Print Assumptions` on a lemma and on `Vanto.trusted_axioms`, printed in
/// one place, show that the lemma rests on no axiom but those of the library.
bool rests_on_trusted_axioms(std::string_view assumptions, std::string_view trusted);

/// The lemma that states the obligation, with `tactic` as its proof.
std::string coq_input(const SqObligation& obligation, const std::string& tactic);

}  // namespace vanto::Coq
