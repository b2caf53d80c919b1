// Proving a sequent with Isabelle's automatic tactics. What they leave goes to the pending theory
// of the run, whose lemmas the user can prove by hand and give back as a lemma file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "form/sequent.h"
#include "form/verdict.h"

namespace vanto::Isabelle {

/// `Valid` or `Unknown`. The options are "TimeOut", and "VerboseSave" or "CompactSave" for pending
/// lemmas with types or in the short notation.
Verdict decide_sq(const SqObligation& obligation, int number, const Common::Options& options);

/// `Valid` if a lemma file implies `s`.
Verdict check_proven_lemmas(const Sequent& s);

/// Begin and end the pending theory.
void open_pending(const std::string& run_name);
void stop();

/// Nothing if Isabelle's output shows a proof, and else its error lines.
std::optional<std::string> parseIsabelleOutput(std::string_view output);

}  // namespace vanto::Isabelle
