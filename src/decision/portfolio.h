// Proving one sequent with the used provers, one after the other.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "decision/prover_table.h"

namespace vanto::Decider {

/// Why a sequent is proved. One of an obligation shows its progress, counts in the statistics of
/// its run and goes to every used prover. A check is a question that the verifier asks itself
/// about what the user wrote, such as whether the facts about null refute an invariant: it shows
/// nothing but under -v, gives each prover no more than -timeout, and goes to no prover that
/// leaves what it does not prove to the user, whose obligation it is not.
enum class Purpose { Obligation, Check };

/// Tries the provers until one finds a proof; a counter-model does not end the search.
bool prove_sqob(const SqObligation& obligation, const TypeEnv& env, int number, Purpose purpose);

/// What -usedp lists, for a check: the same, where it lists a prover that a check may ask besides
/// the built-in checker and the lemma file; else nothing, so that the check asks the provers of the
/// whole table but Isabelle and Coq, as a run without -usedp does, and passes over one that is not
/// installed, which -v tells. Without it, a run of Coq or Isabelle alone would leave an invariant
/// that the built-in checker does not refute at null to a prover that may find the contradiction.
std::vector<CmdLine::UsedProver> listed_for_check();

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
