// The report at the end of each analysed procedure.
#pragma once

#include "fenwa/fixpoint/fixed_point.h"

namespace vanto::Fenwa {

/// The user time of the verifier and of the provers that it has run, in seconds.
double process_time();

/// Prints the statistics in verbose mode and resets those of the decider; `start` is a
/// `process_time`. With -printart, also writes the reachability tree to its file.
void print_post_stats(const Result& result, double start);

}  // namespace vanto::Fenwa
