// Deciding a sequent with SPASS. The answer is `Valid` or `Unknown`: the translation forgets too
// much for a completion to be a counterexample.
#pragma once

#include <string_view>

#include "form/sequent.h"
#include "form/verdict.h"
#include "util/common.h"
#include "util/process.h"

namespace vanto::SpassPrettyPrinter {

/// Gives no verdict if SPASS is not installed. Fails on what cannot be translated. Under
/// "SortImpactStat" there is first a run with sorts, whose answer does not count.
Verdict decide_sq(const SqObligation& obligation, const Common::Options& options);

/// Numbers the files from the start again.
void start();

Common::Options default_opts();

/// How SPASS is run, but for the name of the input file.
Util::Invocation invocation(const Common::Options& options);
/// The answer in SPASS's status line, the first that begins with "SPASS beiseite: ".
Verdict interpret_result(const Common::Options& options, std::string_view output);

}  // namespace vanto::SpassPrettyPrinter
