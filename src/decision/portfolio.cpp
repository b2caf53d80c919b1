/*
 * Runs the used provers in turn on one sequent, either until one proves it or, in the exhaustive
 * way, until one gives any verdict, with a split into cases as the last resort. Both ways time
 * each run through `attempt`, which also notes a successful first-order prover in
 * `last_first_order_prover`. `begin_sequent` clears that note before an obligation is tried, and
 * `save_sequent` reads it afterwards, so it can only follow such a proof.
 */
#include "decision/portfolio.h"

#include <chrono>
#include <ctime>

#include "decision/case_split.h"
#include "decision/statistics.h"
#include "form/decorations.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/scratch_files.h"

namespace vanto::Decider {
namespace {

using namespace FormUtil;

/// Whatever goes wrong in one prover, the others get their turn.
Verdict ask(const Prover& prover, const Problem& problem) {
  try {
    return decide_in_time(prover, prover.decide, problem);
  } catch (const std::exception& error) {
    Util::voice().msg(
        fmt::format("Prover '{}' failed with {}.\n", prover.name, printed_form(error)));
    // A failure must not look like a counter-model: Invalid would end the search in
    // `prove_exhaustively`, while Unknown passes the turn to the next prover.
    return Verdict::Unknown;
  }
}

/// One run of one prover.
struct Attempt {
  // Only a view, so the prover's name must outlive the attempt.
  std::string_view prover;
  Common::Options options;
  Verdict verdict;
  double seconds;

  // Adds one run to the statistics, so it is to be called once per attempt. A counter-model counts
  // as a run without a proof.
  void count() const { incr_prover_stat(prover, options, {1, verdict == Verdict::Valid, seconds}); }
};

Attempt attempt(const Prover& prover, const Problem& problem) {
  const auto begin = std::chrono::steady_clock::now();
  const Verdict verdict = ask(prover, problem);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
  // Only a proof sets the note, and it keeps the prover's id rather than the name used in
  // messages.
  if (verdict == Verdict::Valid &&
      (prover.id == "e" || prover.id == "vampire" || prover.id == "spass")) {
    last_first_order_prover = {std::string(prover.id), problem.options};
  }
  return {prover.name, problem.options, verdict, elapsed.count()};
}

void print_minimal_sequent(const Prover& prover, const Problem& problem) {
  // Calls `ask` and not `attempt`, so that these extra runs enter neither the statistics nor
  // `last_first_order_prover`.
  const auto prove_part = [&](const SqObligation& part) {
    return ask(prover, {problem.env, problem.number, part, problem.options});
  };
  const Sequent minimal{get_min_sq(prove_part, problem.sequent()), problem.sequent().goal};
  Util::voice().amsg("\nMinimal sequent is:\n" + string_of_sequent(strip_sq_types(minimal)));
}

// Called once for a whole obligation and not for its cases, so a prover noted in one case is still
// known when the last case is done.
void begin_sequent(const Sequent& s) {
  last_first_order_prover.reset();
  Util::Voice& voice = Util::voice();
  voice.msg([&] { return "\nProof obligation: " + string_of_sequent(s) + "\n"; });
  voice.amsg(".");
}

/// The wordings of a report, by verdict.
struct Wording {
  const char* valid;
  const char* invalid;
  const char* unknown;

  const char* of(Verdict v) const {
    return v == Verdict::Valid ? valid : v == Verdict::Invalid ? invalid : unknown;
  }
};

bool prove_sqob_with(const Prover& prover, const Problem& problem) {
  constexpr Wording outcome{"proved formula", "found a counter-model for formula",
                            "failed to prove formula"};
  Util::Voice& voice = Util::voice();
  voice.msg([&] { return fmt::format("Running {}... ", prover.name); });
  const Attempt result = attempt(prover, problem);
  result.count();
  voice.amsg(Util::verbose ? fmt::format("{} {}.\n", prover.name, outcome.of(result.verdict))
                           : ".");
  // The caller learns only whether there is a proof; a counter-model and a failure both let the
  // next prover try.
  if (result.verdict != Verdict::Valid) return false;
  if (CmdLine::min_assumptions) print_minimal_sequent(prover, problem);
  return true;
}

// Declared ahead because it and `prove_cases` call each other: a case that no prover decides may
// be split again.
Verdict prove_exhaustively(const SqObligation& obligation, const TypeEnv& env, int number);

Verdict prove_cases(const std::vector<Sequent>& cases, const SqObligation& whole,
                    const TypeEnv& env, int number) {
  // The whole is valid only if every case is. The first other verdict stands for the whole and the
  // remaining cases are not tried: Valid, Unknown, Invalid gives Unknown.
  for (const Sequent& s : cases) {
    const Verdict verdict = prove_exhaustively({whole.pos, whole.name, s}, env, number);
    if (verdict != Verdict::Valid) return verdict;
  }
  return Verdict::Valid;
}

Verdict prove_exhaustively(const SqObligation& obligation, const TypeEnv& env, int number) {
  constexpr Wording outcome{"proved the formula", "found a counterexample for the formula",
                            "failed to prove the formula"};
  Util::Voice& voice = Util::voice();
  std::vector<Attempt> attempts;
  // Attempts are held back until the sequent is settled without a split. Each return that ends the
  // search here must go through this, or its runs are missing from the statistics.
  const auto conclude = [&](Verdict verdict) {
    for (const Attempt& made : attempts) made.count();
    return verdict;
  };

  for (const CmdLine::UsedProver& used : used_provers()) {
    const Prover* prover = find_prover(used.name);
    if (!prover) {
      voice.warn_unplaced("Unknown prover \"{}\".\n", Util::Quote(used.name));
      // An unknown name ends the search, with neither later provers nor a split, whereas
      // `prove_sqob` warns and goes on.
      return conclude(Verdict::Unknown);
    }
    voice.msg([&] {
      return fmt::format("Running {} on the sequent\n{}\n.", prover->name,
                         string_of_sequent(obligation.sequent));
    });
    const Problem problem{env, number, obligation, used.options};
    const Verdict verdict = attempts.emplace_back(attempt(*prover, problem)).verdict;
    voice.msg([&] { return fmt::format("{} {}.\n", prover->name, outcome.of(verdict)); });
    if (verdict == Verdict::Unknown) continue;
    if (verdict == Verdict::Valid && CmdLine::min_assumptions) {
      print_minimal_sequent(*prover, problem);
    }
    return conclude(verdict);
  }
  // Cases take the place of their sequent in the statistics, or it would count as unproved.
  const auto cases = split_into_cases(obligation.sequent);
  return cases ? prove_cases(*cases, obligation, env, number) : conclude(Verdict::Unknown);
}

}  // namespace

bool prove_sqob(const SqObligation& obligation, const TypeEnv& env, int number) {
  Util::Voice& voice = Util::voice();
  begin_sequent(obligation.sequent);
  for (const CmdLine::UsedProver& used : used_provers()) {
    const Prover* prover = find_prover(used.name);
    if (!prover) {
      voice.warn_unplaced("Unknown prover \"{}\"", Util::Quote(used.name));
    } else if (prove_sqob_with(*prover, {env, number, obligation, used.options})) {
      return true;
    }
  }
  const std::string labels = extract_comments(obligation.sequent.goal);
  voice.amsg("All provers failed on proof obligation: '" + labels + "'\n");
  return false;
}

Verdict prove_sqob_recursively(const SqObligation& obligation, const TypeEnv& env, int number) {
  begin_sequent(obligation.sequent);
  const Verdict verdict = prove_exhaustively(obligation, env, number);
  Util::Voice& voice = Util::voice();
  voice.msg([&]() -> std::string {
    if (verdict == Verdict::Valid) return "Sequent proven.\n";
    if (verdict == Verdict::Invalid) return "Sequent was shown to be invalid.\n";
    const std::string labels = extract_comments(obligation.sequent.goal);
    return "All provers failed on proof obligation '" + labels + "'\n";
  });
  voice.amsg(".");
  return verdict;
}

// Greedy, with one prover call per assumption. From A, B, C with a goal that needs A and C:
// dropping A fails, dropping B works, dropping C fails, and the result is C, A. The full sequent
// is not tried itself, and a verdict other than Valid keeps the assumption.
Forms get_min_sq(const std::function<Verdict(const SqObligation&)>& prover, const Sequent& s) {
  Forms kept = s.assumptions;
  for (std::size_t i = 0; i < kept.size();) {
    Forms fewer = kept;
    fewer.erase(fewer.begin() + i);
    // After a drop, `i` stays, because the next assumption has moved into its place.
    if (prover({Common::unknown_pos(), "", {fewer, s.goal}}) == Verdict::Valid) {
      kept = std::move(fewer);
    } else {
      ++i;
    }
  }
  return Util::reversed(kept);
}

std::string save_sequent(const Sequent& s) {
  // Set at the first call and then fixed, so that the files of one run share the time and differ
  // in the counter: 000, 001 and so on. Three digits are a minimum width, so 1000 is written in
  // full.
  static const std::time_t archive_begun = std::time(nullptr);
  static int archived = 0;
  // Throws if no first-order prover is noted, before a number is used up or a file made.
  const CmdLine::UsedProver& prover = last_first_order_prover.value();
  const Util::TemporaryFile file =
      Util::new_file_for_user(fmt::format("archive-{}_0_{:03}.isa", archive_begun, archived++));
  file.write(fmt::format("{}\n{}\n{}", prover.name, Common::string_of_options(prover.options),
                         string_of_sequent(s)));
  return file.path();
}

}  // namespace vanto::Decider
