// Deciding a sequent with E, Vampire or the model finder Paradox. Only Paradox answers `Invalid`,
// and its model may be one of the approximation only.
#pragma once

#include <string>

#include "form/sequent.h"
#include "form/verdict.h"
#include "provers/tptp_writer.h"

namespace vanto::TptpPrettyPrinter {

/// A prover that is not installed gives no verdict. Fails on what cannot be translated.
Verdict decide_sq(const SqObligation& obligation, Prover prover, const Common::Options& options);

/// Numbers the files from the start again.
void start();

Common::Options default_opts();

/// How the prover is run, but for the name of the input file.
Util::Invocation invocation(const Common::Options& options, Prover prover);
Verdict interpret_result(const Util::RunResult& run, Prover prover);

/// The sequent as one problem for E.
std::string output_sq(const Sequent& sequent, const Common::Options& options);

}  // namespace vanto::TptpPrettyPrinter
