// Checks the assertions that a region reaches. One that fails is followed back along the tree: if
// it still fails at the root the program is wrong, and otherwise the abstraction is refined.
#pragma once

#include <optional>

#include "fenwa/fixpoint/region.h"
#include "fenwa/services.h"

namespace vanto::FenwaRefine {

/// Over all procedures of the run.
inline FenwaUtil::QueryStats query_stats;

struct Refinement {
  /// The first region on the path that was too coarse; never the root.
  FenwaRegion::Region* pivot = nullptr;
  /// Is there a new predicate, or has the pivot or its parent been narrowed?
  bool found = false;
  /// For the pivot, and for its descendants.
  FenwaPred::Preds local;
  FenwaPred::Preds inherited;
};

/// Nothing if all assertions hold, or with -norefine. Throws `RealCounterexample`, and ends the
/// run where the answer rests on a prover that gave none.
std::optional<Refinement> check(const FenwaProgram::Program& program, FenwaRegion::Region& region);

}  // namespace vanto::FenwaRefine
