// Proving a sequent with one line of Coq tactics. What they leave goes to the pending file of the
// run; compiled as `already_proven_<run>.vo`, that file gives hints to the next run, where Coq's
// checker proves it (`ProvenModule`).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/sequent.h"
#include "form/verdict.h"

namespace vanto::Coq {

/// `Valid` or `Unknown`. The options are "TimeOut" and "Tactic".
Verdict decide_sq(const SqObligation& obligation, int number, const Common::Options& options);

/// Begin and end the pending file.
void start(const std::string& run_name);
void stop();

/// The axioms beyond those of the library on which a lemma rests, from the answers of `Print
/// Assumptions` on the lemma and on `Vanto.trusted_axioms`, printed in one place; nothing if either
/// answer says anything else than which axioms it rests on.
std::optional<std::vector<std::string>> untrusted_axioms(std::string_view assumptions,
                                                         std::string_view trusted);

/// The lemma that states the obligation, with `tactic` as its proof.
std::string coq_input(const SqObligation& obligation, const std::string& tactic);

}  // namespace vanto::Coq
