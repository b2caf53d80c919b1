// Proving one sequent with the used provers, one after the other.
#pragma once

#include <functional>
#include <optional>

#include "decision/prover_table.h"

namespace vanto::Decider {

/// Tries the provers until one finds a proof; a counter-model does not end the search.
bool prove_sqob(const SqObligation& obligation, const TypeEnv& env, int number);

/// The way of -tryHard: any verdict ends the search, and a sequent that gets none is proved by
/// cases over a disjunction among its assumptions.
Verdict prove_sqob_recursively(const SqObligation& obligation, const TypeEnv& env, int number);

/// The assumptions that remain, the last one first, if each in turn is dropped where `prover` can
/// do without it.
Forms get_min_sq(const std::function<Verdict(const SqObligation&)>& prover, const Sequent& s);

/// The first-order prover that proved the latest sequent, if one did.
inline std::optional<CmdLine::UsedProver> last_first_order_prover;

/// Archives `s` in a new temporary file, under the name and the options of that prover, which must
/// be set. Gives the path.
std::string save_sequent(const Sequent& s);

}  // namespace vanto::Decider
