// The least fixed point of a program over Boolean heaps. The reachability tree grows until every
// leaf is covered; an assertion that the abstraction cannot prove has part of the tree refined.
#pragma once

#include <memory>

#include "fenwa/fixpoint/region.h"

namespace vanto::Fenwa {

/// Over all procedures of the run.
inline int iteration_count = 0;
inline int refinement_count = 0;

/// Both hold every reachable state of the points that get regions.
struct Result {
  FenwaRegion::LfpTable table;
  std::unique_ptr<FenwaRegion::Region> root;
};

/// Without -abstractfinal, a point from which no loop can be reached gets no region.
bool gets_regions(const FenwaProgram::Program& program, Ast::ProgramPoint pp);

/// Throws `FenwaRefine::RealCounterexample` for an assertion that fails, and ends the run if a
/// refinement makes no progress.
Result analyze(FenwaProgram::Program& program);

}  // namespace vanto::Fenwa
