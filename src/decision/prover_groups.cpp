/*
 * Builds ordered groups of provers for a sequent and runs them until one group decides it. Two
 * tables of rows, one for each effort, say which provers go together and with what options. Each
 * row that is selected and applies becomes a member: a closure that filters the sequent, wraps it
 * in a Problem and calls decide_in_time. run_provers then takes the groups in order, in this
 * process or in forked copies, and Outcome merges the verdicts by the same rule either way.
 */
#include "decision/prover_groups.h"

#include <algorithm>
#include <optional>

#include "bapa/bapa.h"
#include "decision/cardinality.h"
#include "decision/forked_group.h"
#include "decision/prover_table.h"
#include "decision/validity_checker.h"
#include "mona/mona.h"
#include "smtlib/solvers.h"
#include "util/lists.h"

namespace vanto::CachedDecider {
namespace {

using Decider::Problem;
using PersistentCache::Decided;

struct Row {
  std::string id;
  // May differ between the tables: `cvcl` is CVC lite in the fast one and CVC3 in the wide one.
  // wide_provers_named goes by this name, not by `id`.
  std::string name;
  const char* options = "";
  /// If null, the function of the prover table.
  Decider::ProverFunction decide = nullptr;
  /// If null, the prover applies to every sequent.
  bool (*applies)(const Sequent&) = nullptr;
};
using Table = std::vector<std::vector<Row>>;

/// The client slices by its own filters.
Verdict unsliced_mona(const Problem& p) {
  return Mona::prove_sequent(p.options, p.env, p.sequent());
}

Verdict cvcl(const Problem& p) {
  using SmtCvcl::Quiet;
  return SmtCvcl::cvcl_prove(CmdLine::fenwa ? Quiet::Yes : Quiet::No, p.sequent(), p.options);
}

// The outer order is the order of trial; rows of one inner list form one group. Both tables are
// static, so the reference outlives the call.
const Table& table_for(Effort effort) {
  constexpr auto cvc_options = "TimeOut=2:MaxQuantInst=300:KeepRtrancl=yes:TryHeuristics=no";
  constexpr auto spass_options =
      "TimeOut=5:MemoryLimit=800000000:SpassSortGuards=no:KeepRtrancl=yes:Quiet=yes";
  static const Table fast = {
      {{"mona", "MONA", "TimeOut=10:QuantInst=no:KeepSpecVars=yes", unsliced_mona}},
      {{"cvcl", "CVC lite", cvc_options, cvcl},
       {"z3", "Z3", "TimeOut=2:KeepRtrancl=no:TryHeuristics=no"},
       {"spass", "SPASS", spass_options}},
  };
  static const Table wide = {
      {{"bapa", "BAPA", "TimeOut=10:fullbapa=yes:SliceQuantAssms=yes", nullptr,
        Bapa::is_useful_dp}},
      {{"card", "SCP", "", nullptr, Cardinality::is_useful_dp}},
      {{"mona", "MONA", "TimeOut=30:QuantInst=no:KeepSpecVars=yes", unsliced_mona}},
      {{"z3", "Z3", "TimeOut=2:KeepRtrancl=yes:TryHeuristics=no"},
       {"cvcl", "CVC3", cvc_options, cvcl},
       {"paradox", "Paradox", "TimeOut=2:Splitting=no"},
       {"spass", "SPASS", spass_options}},
  };
  return effort == Effort::Fast ? fast : wide;
}

// An empty list admits every prover. Exclusion wins over listing: a prover that is named in both
// is left out.
bool is_selected(const std::string& id) {
  const auto& listed = CmdLine::used_provers;
  return (listed.empty() || std::ranges::count(listed, id, &CmdLine::UsedProver::name) > 0) &&
         !Util::contains(CmdLine::excluded_provers, id);
}

// The identifier of the row must be in the prover table, for the pointer found here is
// dereferenced without a test.
void add_member(Group& group, const Row& row, const Filters& filters, int number) {
  const Decider::Prover* prover = Decider::find_prover(row.id);
  const auto found = filters.find(row.id);
  // The closure owns a copy of the filters, since it may outlive `filters`. The Problem that it
  // builds only refers to its obligation and options, temporaries that last until decide_in_time
  // returns.
  const auto decide = [prover, prove = row.decide ? row.decide : prover->decide,
                       options = row.options, number,
                       own = found == filters.end() ? std::vector<Filter>() : found->second](
                          const TypeEnv& env, Sequent s) {
    // Each filter gets the result of the one before. `s` is a copy, so the other members still see
    // the sequent as it was.
    for (const Filter& filter : own) s = filter(env, s);
    return Decider::decide_in_time(
        *prover, prove,
        {env, number, {Common::unknown_pos(), "", s}, Common::options_of_string(options)});
  };
  group.push_back({row.name, decide});
}

/// Gathers the verdicts of a group as they come.
struct Outcome {
  std::optional<Decided> decided;

  /// True once no later verdict can matter.
  bool add(const Member& member, Verdict verdict) {
    // A proof replaces an earlier counter-model, and the first counter-model stays: Invalid from
    // Z3 and then Valid from SPASS gives {true, "SPASS"}. Unknown changes nothing.
    if (verdict == Verdict::Valid) decided = {true, member.name};
    if (verdict == Verdict::Invalid && !decided) decided = {false, member.name};
    return verdict == Verdict::Valid;
  }
};

/// A member that throws has no verdict, as it has when it runs in a copy of its own.
Verdict verdict_of(const Member& member, const TypeEnv& env, const Sequent& s) {
  try {
    return member.decide(env, s);
  } catch (const std::exception&) {
    return Verdict::Unknown;
  }
}

std::optional<Decided> prove_in_turn(const Group& group, const TypeEnv& env, const Sequent& s) {
  Outcome outcome;
  for (const Member& member : group) {
    if (outcome.add(member, verdict_of(member, env, s))) break;
  }
  return outcome.decided;
}

std::optional<Decided> prove_concurrently(const Group& group, const TypeEnv& env,
                                          const Sequent& s) {
  // Each copy sends its verdict back as a single byte, which the loop below casts to Verdict
  // again.
  Decider::ForkedGroup copies(group.size(), [&](std::size_t i) {
    return std::string(1, static_cast<char>(group[i].decide(env, s)));
  });
  Outcome outcome;
  while (const auto ended = copies.next()) {
    // A copy that ended without an answer counts as one without a verdict, and the rest are still
    // heard.
    if (!ended->answer) continue;
    if (outcome.add(group[ended->member], static_cast<Verdict>(ended->answer->front()))) break;
  }
  return outcome.decided;
}

}  // namespace

Groups dispatch_provers(Effort effort, const Filters& filters, const Sequent& s, int number) {
  const auto checker = [](const TypeEnv&, const Sequent& t) { return Decider::test_valid(t); };
  Groups groups = {{{builtin_prover, checker}}};
  for (const std::vector<Row>& rows : table_for(effort)) {
    Group group;
    for (const Row& row : rows) {
      // `applies` judges the sequent as given, before the filters of the member have changed it.
      if (is_selected(row.id) && (!row.applies || row.applies(s)))
        add_member(group, row, filters, number);
    }
    // run_provers gets no empty groups: with z3 alone selected, the result is the built-in checker
    // and one group of one.
    if (!group.empty()) groups.push_back(std::move(group));
  }
  return groups;
}

// The `applies` test is not made either. A name that only the fast table has, such as CVC lite,
// gives an empty group.
Group wide_provers_named(std::string_view name, int number) {
  Group group;
  for (const std::vector<Row>& rows : table_for(Effort::Wide)) {
    for (const Row& row : rows) {
      if (row.name == name) add_member(group, row, {}, number);
    }
  }
  return group;
}

PersistentCache::Status run_provers(const Groups& groups, const TypeEnv& env, const Sequent& s) {
  PersistentCache::Undecided undecided;
  for (const Group& group : groups) {
    // The built-in checker is done long before a fork would be.
    const bool is_builtin = group.size() == 1 && group[0].name == builtin_prover;
    const auto prove = CmdLine::concurrency && !is_builtin ? prove_concurrently : prove_in_turn;
    // A counter-model ends the search as a proof does, so later groups are not asked. The names of
    // a group are noted only once it has failed to decide.
    if (const std::optional<Decided> decided = prove(group, env, s)) return *decided;
    for (const Member& member : group) undecided.provers.push_back(member.name);
  }
  return undecided;
}

}  // namespace vanto::CachedDecider
