// The commutativity analysis: might the methods that a client invokes run in parallel? They might
// if any two of them, in either order, leave the same values in what -commute names. Methods are
// judged by their contracts, which this analysis does not verify.
#pragma once

#include "ast/ast.h"
#include "util/common.h"

namespace vanto::Commute {

/// Reports on each method that the task selects, and tells whether all might be parallelized. The
/// program must not have been desugared.
bool run_commute(const Ast::Program& program, const Common::Task& task);

}  // namespace vanto::Commute
