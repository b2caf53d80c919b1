// The MONA prover: decides sequents about sets of objects and reachability along fields that the
// assumptions declare to form a forest. It takes the heap to be finite, and the Java fields of
// null to be null.
#pragma once

#include "form/sequent.h"
#include "form/verdict.h"
#include "util/common.h"

namespace vanto::Mona {

/// "TimeOut": the seconds that MONA gets. "QuantInst" (off): instantiate universal assumptions.
/// "KeepSpecVars" (on): keep the variables whose definitions read unconstrained fields.
Common::Options default_opts();

/// `Valid` or `Unknown`: a counter-model of the approximation need not be one of the sequent.
/// `env` gives the types of the free symbols. Fails on what cannot be translated.
Verdict prove_sequent(const Common::Options& options, const TypeEnv& env, const Sequent& sequent);

}  // namespace vanto::Mona
