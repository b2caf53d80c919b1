// The decision procedures that the dispatcher knows, and the order in which it tries them.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "form/sequent.h"
#include "form/verdict.h"
#include "util/settings.h"

namespace vanto::Decider {

/// What a prover is asked.
struct Problem {
  /// The types of the free variables.
  const TypeEnv& env;
  /// The place of the sequent in its obligation, from 1; 0 if the obligation was not split.
  int number;
  const SqObligation& obligation;
  /// As the user gave them; each prover adds its own defaults.
  const Common::Options& options;

  const Sequent& sequent() const { return obligation.sequent; }
};

using ProverFunction = Verdict (*)(const Problem&);

/// What becomes of a sequent that a prover does not prove.
enum class Unproved : bool { Dropped, LeftToUser };

struct Prover {
  std::string_view id;    ///< for -usedp
  std::string_view name;  ///< for messages and statistics
  ProverFunction decide;
  /// Every option that `decide` reads: the command line takes these and no others.
  Common::OptionSpecs options;
  /// Isabelle and Coq leave it in the run's file of pending proofs, for the user to prove.
  Unproved unproved = Unproved::Dropped;
};

/// No verdict if the verifier's own share of the work takes longer than the prover may. `decide` is
/// the prover's own function or one that reads no more than it.
Verdict decide_in_time(const Prover& prover, ProverFunction decide, const Problem& problem);

std::span<const Prover> prover_table();

/// Null for an identifier that is not in the table.
const Prover* find_prover(std::string_view id);

/// The provers to try, in order: the whole table, or else the built-in checker, the lemma file
/// (unless Isabelle is asked for) and what -usedp lists. A prover appears once for each set of
/// options. The command line has checked the identifiers against the table.
std::vector<CmdLine::UsedProver> used_provers();

/// Tells the provers that a run begins or ends.
void start_provers(const std::string& run_name);
void stop_provers();

}  // namespace vanto::Decider
