// What each prover achieved in the current run, and the summary of all runs.
#pragma once

#include <string>
#include <string_view>

#include "util/common.h"

namespace vanto::Decider {

/// The two names under which the built-in checker is counted. Each sequent of a run is either
/// proved by the first or offered to the second, exactly once; that is how sequents are counted.
inline constexpr std::string_view checker_during_splitting =
    "Built-in validity checker (during splitting)";
inline constexpr std::string_view checker_after_splitting =
    "Built-in validity checker (after splitting)";

struct ProverStat {
  int attempts = 0;
  int proofs = 0;
  double seconds = 0;  ///< of wall-clock time
};

/// Adds to the record of the prover with this display name and these options.
void incr_prover_stat(std::string_view name, const Common::Options& options, ProverStat more);
ProverStat prover_stat(std::string_view name, const Common::Options& options = {});
void clear_stats();

/// The records of the used provers as bytes, which a forked copy hands to `add_packed_stats`.
std::string pack_stats();
void add_packed_stats(std::string_view packed);

/// Is the run one of the methods of the summary? Its sequents count either way.
enum class CountsAsMethod : bool { No, Yes };

/// Prints the records and adds them to the summary. A run without sequents does neither.
void print_stats(CountsAsMethod counts);

void clear_summary();

/// Counts the last `count` methods of the summary, which it counted as verified, as not verified:
/// their proofs rest on what was not shown to hold in any state.
void withdraw_verified_methods(int count);

/// "Verified 1 of 2 methods and 7 of 9 sequents.", after a line break and without one at its end.
void print_summary();

}  // namespace vanto::Decider
