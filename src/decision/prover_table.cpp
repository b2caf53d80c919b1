/*
 * Ties the identifier of each prover to its name, its function and the options that it reads, and
 * runs a prover under a limit on the verifier's own work. Wrappers and lambdas bring procedures
 * with different signatures to one form, from Problem to Verdict. The lists of options are arrays
 * joined at compile time, and decide_in_time puts the list of the prover in force around the call.
 * used_provers turns the command line into an order of trial, and start_provers and stop_provers
 * stand at the two ends of a run.
 */
#include "decision/prover_table.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "bapa/bapa.h"
#include "decision/cardinality.h"
#include "decision/coq.h"
#include "decision/isabelle/isabelle.h"
#include "decision/isabelle/lemma_file.h"
#include "decision/slice.h"
#include "decision/statistics.h"
#include "decision/validity_checker.h"
#include "mona/mona.h"
#include "provers/spass.h"
#include "provers/tptp.h"
#include "smtlib/solvers.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/work_limit.h"

namespace vanto::Decider {
namespace {

// The slicers work one on the result of the other, and the smallest slice is tried first. A
// counter-model of a slice need not be one of the whole sequent, so slice_and_prove answers only
// Valid or Unknown, whatever MONA finds.
Verdict prove_slices_with_mona(const Problem& p) {
  using namespace Slice;
  const auto mona = [&](const Sequent& s) { return Mona::prove_sequent(p.options, p.env, s); };
  return slice_and_prove({slice_default, slice_obj_vars, slice_obj_sets}, p.env, mona, p.sequent());
}

// The prover is a template parameter because ProverFunction is a plain function pointer, which
// cannot carry a value along. Each instantiation has an address of its own for the table.
template <TptpPrettyPrinter::Prover prover>
Verdict prove_through_tptp(const Problem& p) {
  return TptpPrettyPrinter::decide_sq(p.obligation, prover, p.options);
}

using Common::OptionSpec, Common::OptionValue;

// Joins two lists into one whose length is part of its type: time_limit + first_order + 2 more
// makes 1 + 12 + 2 = 15 entries.
template <std::size_t n, std::size_t m>
constexpr std::array<OptionSpec, n + m> operator+(const std::array<OptionSpec, n>& first,
                                                  const std::array<OptionSpec, m>& second) {
  std::array<OptionSpec, n + m> both;
  // The inner copy runs first, and its `out` is the place after the last entry of `first`, where
  // `second` goes on.
  std::ranges::copy(second, std::ranges::copy(first, both.begin()).out);
  return both;
}

// What each prover reads of its options, through every module that it passes them to. The limit
// of the verifier's own work reads TimeOut for every prover.
constexpr std::array<OptionSpec, 1> time_limit = {{{"TimeOut", OptionValue::Count}}};

// Shared by the lists for CVC and Z3, and through that for CVC by the list for BAPA.
constexpr std::array<OptionSpec, 5> smt_translation = {{
    {"KeepPointstos", OptionValue::Flag},
    {"KeepRtrancl", OptionValue::Flag},
    {"NoTriggers", OptionValue::Flag},
    {"PureList", OptionValue::Flag},
    {"Tree", OptionValue::Flag},
}};

constexpr std::array<OptionSpec, 2> cvcl_solver = {{
    {"MaxQuantInst", OptionValue::Count},
    {"TryHeuristics", OptionValue::Flag},
}};

constexpr std::string_view translation_modes[] = {"FunctionSymbols", "Predicates"};

// The length must be kept in step with the entries. One entry too many does not compile, but one
// too few leaves an empty specification at the end.
constexpr std::array<OptionSpec, 12> first_order = {{
    {"ArithAxioms", OptionValue::Flag},
    {"EarlyFiltering", OptionValue::Count},
    {"Filtering", OptionValue::Count},
    {"KeepRtrancl", OptionValue::Flag},
    {"OrderAxioms", OptionValue::Flag},
    {"PairAxioms", OptionValue::Flag},
    {"Quiet", OptionValue::Flag},
    {"Simplifications", OptionValue::Flag},
    {"SortGuards", OptionValue::Flag},
    {"Sorting", OptionValue::Flag},
    {"Splitting", OptionValue::Flag},
    {"TranslationMode", OptionValue::Text, translation_modes},
}};

// E, Vampire and Paradox share this list, so each of them also accepts what only another may use,
// such as ParadoxInteractive.
constexpr auto tptp_options = time_limit + first_order +
                              std::array<OptionSpec, 2>{{
                                  {"Debug", OptionValue::Flag},
                                  {"ParadoxInteractive", OptionValue::Flag},
                              }};

constexpr auto spass_options = time_limit + first_order +
                               std::array<OptionSpec, 4>{{
                                   {"Debug", OptionValue::Flag},
                                   {"MemoryLimit", OptionValue::Bytes},
                                   {"SortImpactStat", OptionValue::Flag},
                                   {"SpassSortGuards", OptionValue::Flag},
                               }};

// BAPA builds on this list, so an option added here is accepted there as well.
constexpr auto cvcl_options = time_limit + smt_translation + cvcl_solver;

// z3 takes a fraction of a second.
constexpr auto z3_options =
    std::array<OptionSpec, 1>{{{"TimeOut", OptionValue::Seconds}}} + smt_translation;

// BAPA hands its formulas, with its options, to CVC and to Z3, which also reads a time limit with
// a fraction as a whole number.
constexpr auto bapa_options = cvcl_options + std::array<OptionSpec, 5>{{
                                                 {"SliceQuantAssms", OptionValue::Flag},
                                                 {"fullbapa", OptionValue::Flag},
                                                 {"iterative", OptionValue::Flag},
                                                 {"qfbapa", OptionValue::Flag},
                                                 {"sparse", OptionValue::Count},
                                             }};

constexpr auto mona_options = time_limit + std::array<OptionSpec, 2>{{
                                               {"KeepSpecVars", OptionValue::Flag},
                                               {"QuantInst", OptionValue::Flag},
                                           }};

constexpr auto isabelle_options = time_limit + std::array<OptionSpec, 2>{{
                                                   {"CompactSave", OptionValue::Flag},
                                                   {"VerboseSave", OptionValue::Flag},
                                               }};

constexpr auto coq_options =
    time_limit + std::array<OptionSpec, 1>{{{"Tactic", OptionValue::Text}}};

// Without -usedp the provers are tried in this order: the built-in checker, the lemma file, MONA,
// E, Vampire, SPASS, CVC, Z3, Isabelle, Coq, Paradox, BAPA and the cardinality prover. The groups
// of the caching dispatcher find their members here too.
constexpr Prover table[] = {
    {"test_valid", checker_after_splitting,
     [](const Problem& p) { return test_valid(p.sequent()); }, time_limit},

    {"proven_lemmas", "Lemma file",
     [](const Problem& p) { return Isabelle::check_proven_lemmas(p.sequent()); }, time_limit},

    {"mona", "MONA", prove_slices_with_mona, mona_options},

    {"e", "E", prove_through_tptp<TptpPrettyPrinter::Prover::E>, tptp_options},

    {"vampire", "Vampire", prove_through_tptp<TptpPrettyPrinter::Prover::Vampire>, tptp_options},

    {"spass", "SPASS",
     [](const Problem& p) { return SpassPrettyPrinter::decide_sq(p.obligation, p.options); },
     spass_options},

    {"cvcl", "CVC3",
     [](const Problem& p) {
       return SmtCvcl::cvcl_prove(SmtCvcl::Quiet::No, p.sequent(), p.options);
     },
     cvcl_options},

    {"z3", "Z3", [](const Problem& p) { return SmtCvcl::z3_prove(p.sequent(), p.options); },
     z3_options},

    {"isa", "Isabelle",
     [](const Problem& p) { return Isabelle::decide_sq(p.obligation, p.number, p.options); },
     isabelle_options, Unproved::LeftToUser},

    {"coq", "Coq",
     [](const Problem& p) { return Coq::decide_sq(p.obligation, p.number, p.options); },
     coq_options, Unproved::LeftToUser},

    {"paradox", "Paradox", prove_through_tptp<TptpPrettyPrinter::Prover::Paradox>, tptp_options},

    {"bapa", "BAPA",
     [](const Problem& p) { return Bapa::decide_sq(p.env, p.sequent(), p.options); }, bapa_options},

    {"card", "Simple cardinality prover",
     [](const Problem& p) { return Cardinality::decide_sq(p.sequent()); }, time_limit},
};

}  // namespace

// The seconds come from TimeOut among the options of the problem, or else from the command line,
// and are raised to the minimum: 10 stays 10, while 2 becomes 3. The options that may be read are
// those of `prover`, even when `decide` is another function.
Verdict decide_in_time(const Prover& prover, ProverFunction decide, const Problem& problem) {
  // Even a prover with next to no time gets its problem.
  constexpr int min_seconds = 3;
  const auto own = problem.options.find("TimeOut");
  // atoi drops a fraction and gives 0 for text that does not start with a number, so 0.5 ends up
  // as the minimum of 3 seconds.
  const int seconds =
      own == problem.options.end() ? CmdLine::timeout : std::atoi(own->second.c_str());
  try {
    // This and the next object act through their lifetime, so they need names: an unnamed
    // temporary would be gone before `decide` runs.
    const Util::WorkLimit limit(std::max(seconds, min_seconds));
    const Common::ReadingOnly reading(prover.options);
    return decide(problem);
  } catch (const TooMuchWork& reason) {
    // Only the end of the work limit becomes a verdict here. Other exceptions go on to the caller.
    Util::voice().msg("Gave up the translation for this prover: " + reason.message() + ".\n");
    return Verdict::Unknown;
  }
}

std::span<const Prover> prover_table() { return table; }

// The pointer leads into the constant table, so it stays valid for the whole run and nobody has to
// free it.
const Prover* find_prover(std::string_view id) {
  const Prover* found = std::ranges::find(table, id, &Prover::id);
  return found == std::end(table) ? nullptr : found;
}

std::vector<CmdLine::UsedProver> used_provers() {
  using CmdLine::UsedProver;
  // From here on the entries run in the opposite order to CmdLine::used_provers.
  const std::vector<UsedProver> listed = Util::reversed(CmdLine::used_provers);
  if (listed.empty()) {
    // No options are set on these entries, only the identifier.
    return Util::map(table, [](const Prover& p) { return UsedProver{std::string(p.id)}; });
  }
  // For z3 listed twice with the same options the result is test_valid, proven_lemmas, z3; for isa
  // and then z3 it is test_valid, isa, z3.
  std::vector<UsedProver> used = {{"test_valid"}};
  // With isa in the list the lemma file is not added here, but the loop below still takes it if it
  // is listed itself.
  if (std::ranges::count(listed, "isa", &UsedProver::name) == 0) used.push_back({"proven_lemmas"});
  for (const UsedProver& prover : listed) {
    // Whole entries are compared, so the same prover with other options is kept as a further
    // attempt.
    if (!Util::contains(used, prover)) used.push_back(prover);
  }
  return used;
}

void start_provers(const std::string& run_name) {
  Vclemmas::init(run_name);
  Isabelle::open_pending(run_name);
  Coq::start(run_name);
  TptpPrettyPrinter::start();
}

// Isabelle and Coq are the two provers whose rows say LeftToUser.
void stop_provers() {
  Isabelle::stop();
  Coq::stop();
}

}  // namespace vanto::Decider
