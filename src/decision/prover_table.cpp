#include "decision/prover_table.h"

#include <algorithm>
#include <cstdlib>

#include "bapa/bapa.h"
#include "decision/cardinality.h"
#include "decision/coq.h"
#include "decision/isabelle.h"
#include "decision/lemma_file.h"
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

Verdict prove_slices_with_mona(const Problem& p) {
  using namespace Slice;
  const auto mona = [&](const Sequent& s) { return Mona::prove_sequent(p.options, p.env, s); };
  return slice_and_prove({slice_default, slice_obj_vars, slice_obj_sets}, p.env, mona, p.sequent());
}

template <TptpPrettyPrinter::Prover prover>
Verdict prove_through_tptp(const Problem& p) {
  return TptpPrettyPrinter::decide_sq(p.obligation, prover, p.options);
}

// Without -usedp the provers are tried in this order: the built-in checker, the lemma file, MONA,
// E, Vampire, SPASS, CVC, Z3, Isabelle, Coq, Paradox, BAPA and the cardinality prover. The groups
// of the caching dispatcher find their members here too.
constexpr Prover table[] = {
    {"test_valid", checker_after_splitting,
     [](const Problem& p) { return test_valid(p.sequent()); }},

    {"proven_lemmas", "Lemma file",
     [](const Problem& p) { return Isabelle::check_proven_lemmas(p.sequent()); }},

    {"mona", "MONA", prove_slices_with_mona},

    {"e", "E", prove_through_tptp<TptpPrettyPrinter::Prover::E>},

    {"vampire", "Vampire", prove_through_tptp<TptpPrettyPrinter::Prover::Vampire>},

    {"spass", "SPASS",
     [](const Problem& p) { return SpassPrettyPrinter::decide_sq(p.obligation, p.options); }},

    {"cvcl", "CVC3",
     [](const Problem& p) {
       return SmtCvcl::cvcl_prove(SmtCvcl::Quiet::No, p.sequent(), p.options);
     }},

    {"z3", "Z3", [](const Problem& p) { return SmtCvcl::z3_prove(p.sequent(), p.options); }},

    {"isa", "Isabelle",
     [](const Problem& p) { return Isabelle::decide_sq(p.obligation, p.number, p.options); }},

    {"coq", "Coq",
     [](const Problem& p) { return Coq::decide_sq(p.obligation, p.number, p.options); }},

    {"paradox", "Paradox", prove_through_tptp<TptpPrettyPrinter::Prover::Paradox>},

    {"bapa", "BAPA",
     [](const Problem& p) { return Bapa::decide_sq(p.env, p.sequent(), p.options); }},

    {"card", "Simple cardinality prover",
     [](const Problem& p) { return Cardinality::decide_sq(p.sequent()); }},
};

}  // namespace

Verdict decide_in_time(ProverFunction decide, const Problem& problem) {
  // Even a prover with next to no time gets its problem.
  constexpr int min_seconds = 3;
  const auto own = problem.options.find("TimeOut");
  const int seconds =
      own == problem.options.end() ? CmdLine::timeout : std::atoi(own->second.c_str());
  try {
    const Util::WorkLimit limit(std::max(seconds, min_seconds));
    return decide(problem);
  } catch (const TooMuchWork& reason) {
    Util::msg("Gave up the translation for this prover: " + reason.message() + ".\n");
    return Verdict::Unknown;
  }
}

std::span<const Prover> prover_table() { return table; }

const Prover* find_prover(std::string_view id) {
  const Prover* found = std::ranges::find(table, id, &Prover::id);
  return found == std::end(table) ? nullptr : found;
}

std::vector<CmdLine::UsedProver> used_provers() {
  using CmdLine::UsedProver;
  const std::vector<UsedProver> listed = Util::reversed(CmdLine::used_provers);
  if (listed.empty()) {
    return Util::map(table, [](const Prover& p) { return UsedProver{std::string(p.id)}; });
  }
  std::vector<UsedProver> used = {{"test_valid"}};
  if (std::ranges::count(listed, "isa", &UsedProver::name) == 0) used.push_back({"proven_lemmas"});
  for (const UsedProver& prover : listed) {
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

void stop_provers() {
  Isabelle::stop();
  Coq::stop();
}

}  // namespace vanto::Decider
