// The BAPA prover: sequents about sets of objects and their cardinalities, in a finite universe.
// They are reduced to Presburger arithmetic, which CVC proves. The answer is `Valid` or `Unknown`.
//
// Options, besides those of CVC:
//   SliceQuantAssms   drop the assumptions with quantifiers
//   fullbapa          eliminate set quantifiers even if all are universal
//   qfbapa            use the quantifier-free procedure even if some are existential
//   sparse=n          take it on trust that n non-empty Venn regions are enough
//   iterative         try 1, 2, ... regions up to the bound
#pragma once

#include "bapa/formula.h"
#include "form/sequent.h"
#include "form/verdict.h"
#include "util/common.h"

namespace vanto::Bapa {

/// Fails on an ill-typed sequent, and on one with too many sets.
Verdict decide_sq(const TypeEnv& env, const Sequent& sequent, const Common::Options& options);

/// Does the goal speak of a cardinality?
bool is_useful_dp(const Sequent& sequent);

Common::Options default_opts();

/// For a formula without set terms.
Verdict decide_pa_formula(const Common::Options& options, const Alpha::form& f);
/// For a formula without quantifiers.
Verdict decide_qfbapa(const Common::Options& options, const Alpha::form& f);

}  // namespace vanto::Bapa
