// The report of a path on which an assertion fails.
#pragma once

#include <vector>

#include "fenwa/fixpoint/region.h"
#include "util/errors.h"

namespace vanto::FenwaRefine {

/// Ends the run once a counterexample has been reported.
struct RealCounterexample : Error {
  RealCounterexample() : Error("FenwaRefine.RealCounterexample", "FenwaCounterexample") {}
};

/// Regions, each a child of the one before, at the last of which `violated` was to be proved.
struct ErrorTrace {
  std::vector<const FenwaRegion::Region*> regions;
  FenwaProgram::PendingAssertion violated;
};

/// Prints the trace, and throws `RealCounterexample`.
[[noreturn]] void report_real_counterexample(const ErrorTrace& trace);

/// Ends the run where an assertion fails at the root, or a refinement finds nothing new, but a
/// query of the analysis went unanswered: a prover that could not run has refuted nothing, so there
/// is no counterexample to show, and no deadlock either.
[[noreturn]] void abort_on_unanswered_query();

/// Prints, on the debug channel, the trace and the last weakest precondition that failed.
void report_spurious_counterexample(const ErrorTrace& trace, Form precondition);

}  // namespace vanto::FenwaRefine
