/*
 * Keeps counts of attempts, proofs and time per prover and option set, and turns them into a
 * printed report. Provers add to `records` during a run; `print_stats` reads them, prints them and
 * folds the totals into `summary`, which outlives `clear_stats`. Nothing here clears the records
 * after printing, so a caller that starts another run must do it, or the old sequents count again.
 */
#include "decision/statistics.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "decision/prover_table.h"
#include "util/format.h"
#include "util/messages.h"

namespace vanto::Decider {
namespace {

using Key = std::pair<std::string, Common::Options>;

std::map<Key, ProverStat> records;

struct Summary {
  int methods = 0;
  int verified_methods = 0;
  int sequents = 0;
  int proved_sequents = 0;
} summary;

std::vector<Key> keys_of_used_provers() {
  std::vector<Key> keys;
  // Names that `find_prover` does not know are skipped, so they get neither a report line nor a
  // place in the packed bytes.
  for (const CmdLine::UsedProver& used : used_provers()) {
    if (const Prover* prover = find_prover(used.name))
      keys.emplace_back(prover->name, used.options);
  }
  return keys;
}

/// Empty for a prover that proved nothing and took no time to speak of.
std::string line_of(const Key& key, ProverStat stat) {
  const auto& [name, options] = key;
  // The 0.05 makes the cut-off 0.05 s of real time: 0.04 s without a proof gives 0.09 and no line,
  // 0.06 s gives 0.11 and prints as 0.1.
  const double seconds = stat.seconds + 0.05;
  if (stat.proofs == 0 && seconds < 0.1) return "";
  return fmt::format("{}{} proved {} out of {} sequents. Total time : {:.1f} s\n", name,
                     options.empty() ? "" : " (" + Common::string_of_options(options) + ")",
                     stat.proofs, stat.attempts, seconds);
}

}  // namespace

void incr_prover_stat(std::string_view name, const Common::Options& options, ProverStat more) {
  ProverStat& stat = records[Key(name, options)];
  stat.attempts += more.attempts;
  stat.proofs += more.proofs;
  stat.seconds += more.seconds;
}

ProverStat prover_stat(std::string_view name, const Common::Options& options) {
  const auto found = records.find(Key(name, options));
  // Looks up without inserting, so asking about a prover that never ran leaves no empty record.
  return found == records.end() ? ProverStat{} : found->second;
}

void clear_stats() { records.clear(); }

std::string pack_stats() {
  std::string packed;
  for (const auto& [name, options] : keys_of_used_provers()) {
    const ProverStat stat = prover_stat(name, options);
    // No name goes with the bytes: the reader must have the same used provers in the same order.
    // These are whole totals, so records inherited through a fork are added twice unless the copy
    // clears them first.
    packed.append(reinterpret_cast<const char*>(&stat), sizeof stat);
  }
  return packed;
}

void add_packed_stats(std::string_view packed) {
  for (const auto& [name, options] : keys_of_used_provers()) {
    ProverStat stat;
    if (packed.size() < sizeof stat) throw InvalidArgument("Decider.add_packed_stats");
    std::memcpy(&stat, packed.data(), sizeof stat);
    packed.remove_prefix(sizeof stat);
    incr_prover_stat(name, options, stat);
  }
}

void print_stats(CountsAsMethod counts) {
  const int during_splitting = prover_stat(checker_during_splitting).proofs;
  // With 3 proved during splitting and 4 offered afterwards, the total is 7.
  const int total = during_splitting + prover_stat(checker_after_splitting).attempts;
  if (total == 0) return;

  const std::string rule = std::string(70, '=') + "\n";
  std::string text = "\n" + rule;
  if (during_splitting > 0) {
    text += fmt::format("Built-in validity checker proved {} sequents during splitting.\n",
                        during_splitting);
  }
  int proved = during_splitting;
  for (const Key& key : keys_of_used_provers()) {
    const ProverStat stat = prover_stat(key.first, key.second);
    text += line_of(key, stat);
    proved += stat.proofs;
  }
  Util::voice().amsg(
      fmt::format("{}{}A total of {} sequents out of {} proved.\n", text, rule, proved, total));

  summary.sequents += total;
  summary.proved_sequents += proved;
  if (counts == CountsAsMethod::Yes) {
    ++summary.methods;
    if (proved == total) ++summary.verified_methods;
  }
}

void clear_summary() { summary = {}; }

void withdraw_verified_methods(int count) {
  // The cap keeps the count from going below zero: withdrawing 3 of 2 leaves 0.
  summary.verified_methods -= std::min(count, summary.verified_methods);
}

void print_summary() {
  Util::voice().amsg(fmt::format("\nVerified {} of {} methods and {} of {} sequents.",
                                 summary.verified_methods, summary.methods, summary.proved_sequents,
                                 summary.sequents));
}

}  // namespace vanto::Decider
