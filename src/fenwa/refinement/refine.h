// Refines the abstraction along a spurious counterexample.
#pragma once

#include <vector>

#include "fenwa/refinement/check.h"
#include "fenwa/refinement/counterexample.h"

namespace vanto::FenwaRefine {

/// What is left to prove of `origin` at some region on the path to it.
struct Assertion {
  Form formula;
  FenwaProgram::PendingAssertion origin;
};

/// The assertions that have failed at a region.
struct TraceStep {
  FenwaRegion::Region* region;
  std::vector<Assertion> failed;
};

/// Each region is the parent of the next.
using Trace = std::vector<TraceStep>;

/// From `start`, the parent of the first region of the trace, to the assertion.
ErrorTrace error_trace(const FenwaRegion::Region& start, const Trace& trace,
                       const Assertion& assertion);

/// For a trace whose first failures follow from the states of the parent. May narrow the first
/// region and its parent, and add to the parent's predicates.
Refinement refine(const FenwaProgram::Program& program, const Trace& trace);

}  // namespace vanto::FenwaRefine
