/*
 * Runs E, Vampire or Paradox on each piece of a sequent's goal and turns the output into a
 * verdict. `decide_sq` prepares the sequent, and for each problem that `prove_pieces` hands it,
 * writes a file, runs the command from `invocation` and passes the result to `interpret_result`.
 * `output_sq` shares the writer but runs nothing. File numbers come from one counter that lasts
 * across calls until `start` resets it.
 */
#include "provers/tptp.h"

#include "util/debug.h"
#include "util/format.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vanto::TptpPrettyPrinter {

using Common::flag_positive;
using Common::Options;
using Util::has_answer_line;

namespace {

int file_count = 0;

/// For an output that holds no answer.
Verdict complain(std::string_view output) {
  // Empty output is an error and not an `Unknown`: the exception leaves `decide_sq`, and the
  // remaining pieces are not tried.
  if (output.empty()) throw Failure("something went wrong (" + EndOfFile().printed_form() + ")");
  Util::voice().msg(
      fmt::format("Hey ! The prover failed while saying : {}\n", Util::first_line(output)));
  return Verdict::Unknown;
}

Verdict answer_of_e(const Util::RunResult& run) {
  // A proof counts only if E also exited well. After a bad exit the proof line alone leads to
  // `complain` and so to `Unknown`.
  if (run.succeeded() && has_answer_line(run.output, "# Proof found!")) return Verdict::Valid;
  if (has_answer_line(run.output, "# No proof found!")) return Verdict::Unknown;
  return complain(run.output);
}

/// Vampire answers in its first line, in which some versions also thank their author.
Verdict answer_of_vampire(std::string_view output) {
  const std::string_view line = Util::first_line(output);
  if (Util::is_answer(line, {"Refutation found.", "Refutation found. Thanks to Tanya!"}))
    return Verdict::Valid;
  if (Util::is_answer(line, {"Refutation not found.", "Satisfiability detected."}))
    return Verdict::Unknown;
  return complain(output);
}

/// The user watches the search for a model, and ends it.
Util::Invocation interactive_paradox(std::vector<std::string> arguments) {
  // The user decides when to stop, so this replaces the limit that `command` would derive from
  // "TimeOut"; it comes to 604,800 seconds.
  constexpr int week = 7 * 24 * 60 * 60;
  return {.program = "paradox",
          .arguments = std::move(arguments),
          .output = Util::Sink::inherit(),
          .errors = Util::Sink::inherit(),
          .seconds = week};
}

}  // namespace

void start() { file_count = 0; }

Options default_opts() {
  return Common::merge_opts(FirstOrder::default_opts(),
                            {{"SortGuards", "yes"}, {"SpassSortGuards", "yes"}});
}

Util::Invocation invocation(const Options& options, Prover prover) {
  using FirstOrder::command;
  // Handed to the prover as its own limit, while `command` sets a longer one by the clock.
  const std::string limit = std::to_string(Common::int_option(options, "TimeOut"));
  const bool interactive = flag_positive(options, "ParadoxInteractive");
  switch (prover) {
    case Prover::E:
      // Without --free-numbers, E gives numerals a type of their own.
      return command(options, "eprover",
                     {"--tptp3-in", "-s", "-xAuto", "-tAuto", "--print-statistics",
                      "--free-numbers", "--cpu-limit=" + limit});
    case Prover::Vampire: return command(options, "vampire8", {"-t", limit});
    case Prover::Paradox:
      return interactive ? interactive_paradox({"--model"})
                         : command(options, "paradox", {"--time", limit});
    case Prover::OldParadox: break;
  }
  // Old Paradox gets a list of sizes and no time argument, so outside interactive use only the
  // wall-clock limit of `command` stops a long search.
  return interactive ? interactive_paradox({"--print", "Model"})
                     : command(options, "paradox", {"--sizes", "1,2,4"});
}

Verdict interpret_result(const Util::RunResult& run, Prover prover) {
  // A run that did not take place has said why, and has no output to complain of.
  if (run.timed_out() || run.missing()) return Verdict::Unknown;
  if (prover == Prover::E) return answer_of_e(run);
  if (prover == Prover::Vampire) return answer_of_vampire(run.output);
  const char* model_found = prover == Prover::Paradox ? "CounterSatisfiable" : "SATISFIABLE";
  // Paradox never yields `Valid` here. In interactive mode its output goes to the terminal and not
  // into the result, so the verdict is `Unknown` even if the user saw a model.
  return Util::substring(model_found, run.output) ? Verdict::Invalid : Verdict::Unknown;
}

Verdict decide_sq(const SqObligation& obligation, Prover prover, const Options& given) {
  const Options options = Common::merge_opts(default_opts(), given);
  if (flag_positive(options, "Debug")) Debug::set_debug_module("TPTP");
  const Util::Invocation command = invocation(options, prover);
  // Both tests come before the translation, so a prover that is switched off or absent cannot fail
  // on a formula it would not get.
  if (prover == Prover::Vampire && CmdLine::no_vampire) return Verdict::Unknown;
  if (Util::is_left_out(command.program)) return Verdict::Unknown;

  // Filtering comes first, so that the percentage is taken of the given assumptions and not of
  // axioms that the encoding adds.
  const Sequent sequent = FirstOrder::encode_reachability(
      options, FirstOrder::filter_early(options, obligation.sequent));
  const auto prove = [&](const FirstOrder::Problem& problem) {
    const std::string stem = fmt::format("vc.tptp.{}", ++file_count);
    const std::string text =
        Writer(prover).file(options, FormUtil::form_of_sequent(sequent), problem);
    return interpret_result(FirstOrder::run_prover(options, command, stem, text), prover);
  };
  const Verdict verdict = FirstOrder::prove_pieces(options, sequent, "x", prove);
  // Names the labels of the goal as it was given, not those of the rewritten one.
  if (verdict != Verdict::Valid)
    FirstOrder::report_failure(options, "TPTP", obligation.sequent.goal);
  return verdict;
}

std::string output_sq(const Sequent& sequent, const Options& given) {
  Options options = Common::merge_opts(default_opts(), given);
  // "SortGuards" is on by default here, so it has to be removed when sorts are not wanted;
  // otherwise the translation would still add guards.
  if (!flag_positive(options, "SpassSortGuards")) options.erase("SortGuards");
  // Needs a name of its own, because the `Problem` below only refers to it.
  const auto translation = FolTranslation::fol_of_form(options, sequent);
  // The whole goal serves as the single piece, whatever "Splitting" says. "Sorting" and
  // "Filtering" still apply, as the constructor of `Problem` sees to them.
  return Writer(Prover::E).formulas({options, translation, translation.goal.formula});
}

}  // namespace vanto::TptpPrettyPrinter
