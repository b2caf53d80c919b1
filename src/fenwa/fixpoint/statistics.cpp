/*
 * Builds the closing report of an analysis from counters kept elsewhere: by the region tree, the
 * decider, refinement and abstraction. print_post_stats works out the user time spent since
 * `start` and hands it, with the decider's counters, to the helpers that format the sections on
 * time and queries; the tree section needs the result and the global step counts. The decider's
 * counters are cleared after the message, so its next report covers new queries alone. Writing the
 * tree to a file comes last and depends on an option.
 */
#include "fenwa/fixpoint/statistics.h"

#include "fenwa/abstraction/sharpening.h"
#include "fenwa/options.h"
#include "fenwa/refinement/check.h"
#include "util/files.h"
#include "util/format.h"
#include "util/messages.h"
#include "util/timing.h"

namespace vanto::Fenwa {
namespace {

std::string tree_report(const Result& result) {
  const FenwaRegion::TreeStats tree = region_tree_stats(*result.root);
  // The cast keeps the fraction of the mean: 7 local predicates over 2 regions print as 3.50, not
  // 3.
  return fmt::format(
      "Predicates:\n"
      "  # of predicates in total: {}\n"
      "  avrg. # of local predicates: {:.2f}\n"
      "  max. # of local predicates: {}\n"
      "\nAbstract reachability tree (ART):\n"
      "  # of fixed point iterations: {}\n"
      "  # of refinement steps: {}\n"
      "  size of final ART: {}\n"
      "  depth of final ART: {}\n"
      "  avrg. # of Boolean heaps per location: {:.2f}\n",
      tree.preds.size(), static_cast<double>(tree.total_preds) / tree.size, tree.max_preds,
      iteration_count, refinement_count, tree.size, tree.depth, result.table.average_size());
}

std::string time_report(const CachedDecider::Stats& stats, double total) {
  // Both percentages are shares of `total`. The mean divides by the queries that the cache did not
  // answer: 50 queries with 10 hits count as 40 calls.
  return fmt::format(
      "\nRunning time:\n"
      "  running time for analysis: {:.2f}s (100%)\n"
      "  time spent in reasoning backend: {:.2f}s ({:.2f}%)\n"
      "  time spent in DPs: {:.2f}s ({:.2f}%)\n"
      "  avrg. running time for single DP call: {:.3f}s\n"
      "  max. running time for single DP call: {:.3f}s\n",
      total, stats.total_time, stats.total_time / total * 100, stats.prover_time,
      stats.prover_time / total * 100, stats.total_time / (stats.query_count - stats.cache_hits),
      stats.max_prover_time);
}

std::string query_report(const CachedDecider::Stats& stats, double total) {
  using FenwaAbstraction::cube_check_stats;
  using FenwaAbstraction::pruning_stats;
  const FenwaUtil::QueryStats& refinement = FenwaRefine::query_stats;
  const auto calls = [&](const char* purpose, int count, double time) {
    return fmt::format("  # of VC calls for {}: {} ({:.2f}s, {:.2f}%)\n", purpose, count, time,
                       time / total * 100);
  };
  // Abstract post is charged with whatever refinement leaves: of 100 queries, 30 of them from
  // refinement, it gets 70. The coerce figures are not subtracted from it, so the three lines need
  // not add up to the total.
  return fmt::format(
      "\nDecision procedures (DPs):\n"
      "  # of VC calls in total: {} ({} DP calls, {:.2f}s)\n{}{}{}"
      "  # of cache hits in persistent cache: {}\n"
      "  total cache hit ratio: {:.2f}%\n"
      "  max. cache row length: {}\n",
      stats.query_count, stats.query_count - stats.cache_hits, stats.total_time,
      calls("abstract post", stats.query_count - refinement.calls,
            stats.total_time - refinement.time),
      calls("coerce", pruning_stats.calls + cube_check_stats.calls,
            pruning_stats.time + cube_check_stats.time),
      calls("refinement", refinement.calls, refinement.time),
      PersistentCache::subset_hits + PersistentCache::superset_hits,
      100.0 * stats.cache_hits / stats.query_count, FenwaUtil::decider().max_row_length());
}

}  // namespace

double process_time() { return Util::user_time() + Util::children_user_time(); }

void print_post_stats(const Result& result, double start) {
  const double total = process_time() - start;
  const CachedDecider::Stats& stats = FenwaUtil::decider().stats();
  Util::voice().msg([&] {
    return fmt::format(
        "\nSTATISTICS\n{}{}{}\nMeasured function:\n  # calls: {}\n  accumulated time: {:.2f}s\n",
        tree_report(result), time_report(stats, total), query_report(stats, total),
        Util::measured_calls, Util::measured_time);
  });
  // `stats` is a reference to the decider's counters, so this reset has to follow the message that
  // reads them.
  FenwaUtil::decider().reset_stats();
  if (FenwaOptions::print_art)
    Util::write_file(FenwaOptions::art_file, print_region_tree(*result.root));
}

}  // namespace vanto::Fenwa
