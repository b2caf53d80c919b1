/*
 * Carries a sequent through the steps that do not depend on a prover's input language. A back end
 * filters the assumptions, encodes reachability and calls `prove_pieces`, which translates the
 * sequent once and builds one `Problem` for each piece of the goal. The back end's callback turns
 * a problem into text and hands it to `run_prover`. A `Problem` holds a reference to the
 * translation that lives in `prove_pieces`, so it must not be kept after the callback returns.
 */
#include "provers/first_order.h"

#include <algorithm>
#include <chrono>

#include "form/decorations.h"
#include "form/fol/normal_forms.h"
#include "form/print_form.h"
#include "form/reach/fields.h"
#include "provers/assumption_order.h"
#include "provers/static_axioms.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/scratch_files.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vanto::FirstOrder {

using Common::flag_positive;

namespace {

/// The provers limit their processor time, which on a busy machine passes slower than the clock.
constexpr int clock_seconds_per_second = 3;
// Bounds "TimeOut" before it is multiplied: 100,000 * 3 = 300,000 still fits an int.
constexpr int max_seconds = 100'000;

/// Keeps the last part of `items`, of which the option, if it is set, gives the percentage.
template <class T>
void keep_last(std::vector<T>& items, const Options& options, std::string_view option,
               std::ptrdiff_t at_least) {
  if (!flag_positive(options, option)) return;
  // The division rounds down: of 7 items at 50 percent, 350 / 100 = 3 are kept and the first 4 are
  // erased.
  const auto share = std::ssize(items) * Common::int_option(options, option) / 100;
  // The outer minimum comes last because `at_least` may exceed the size of an empty list, and a
  // percentage above 100 would also ask for more than there is.
  const auto kept = std::min(std::max(share, at_least), std::ssize(items));
  items.erase(items.begin(), items.end() - kept);
}

std::string comment(std::string_view text) {
  std::string lines = "% ";
  for (char c : text) {
    lines += c;
    // A carriage return counts as a line break too, so that text after it stays in the comment
    // even if the prover ends a line there.
    if (c == '\n' || c == '\r') lines += "% ";
  }
  // The result has no closing line break. The caller must add one, or the formula that follows
  // would become part of the comment.
  return lines;
}

}  // namespace

Options default_opts() {
  return {{"TimeOut", std::to_string(CmdLine::timeout)},
          {"PairAxioms", "no"},
          {"Simplifications", "yes"},
          {"Splitting", "yes"},
          {"TranslationMode", "FunctionSymbols"}};
}

void report(const Options& options, LazyText text) {
  if (!flag_positive(options, "Quiet")) Util::voice().msg(text);
}

void report_failure(const Options& options, std::string_view interface, Form goal) {
  const std::string labels = FormUtil::extract_comments(goal);
  if (labels.empty()) return;
  report(options, fmt::format("Failed proof obligation in {} interface talks about: {}\n",
                              interface, labels));
}

Form filter_early(const Options& options, Sequent sequent) {
  // With a minimum of 0 the filter can drop everything: a single assumption at 50 percent gives 50
  // / 100 = 0.
  keep_last(sequent.assumptions, options, "EarlyFiltering", 0);
  return FormUtil::form_of_sequent(sequent);
}

Sequent encode_reachability(const Options& options, Form f) {
  using namespace RtranclTranslation;
  return FormUtil::sequent_of_form(
      flag_positive(options, "KeepRtrancl") ? rewrite_rtrancl(f, Triggers::Off) : f);
}

Problem::Problem(const Options& options, const Fol::Translation& whole, const Fol::Formula& piece)
    : translation(whole),
      axioms(Util::concat(whole.axioms, static_axioms(options))),
      hypotheses(flag_positive(options, "Sorting")
                     ? AssumpSort::sort_assumptions(piece, whole.hypotheses)
                     : whole.hypotheses),
      goal{whole.goal.source, piece} {
  // Runs after sorting, so "Sorting" decides which hypotheses stand last and survive. Unlike the
  // early filter, this one keeps at least one hypothesis if there are any.
  keep_last(hypotheses, options, "Filtering", 1);
}

Signature Problem::signature(const std::vector<Fol::Translated>& chosen) const {
  Signature symbols;
  for (const Fol::Translated& hypothesis : chosen) symbols.record(hypothesis.formula);
  symbols.record(translation.goal.formula);
  for (const Fol::Formula& axiom : axioms) symbols.record(axiom);
  return symbols;
}

// If the goal splits into no pieces, the loop does not run and the verdict is `Valid`.
Verdict prove_pieces(const Options& options, const Sequent& sequent, std::string_view mark,
                     const std::function<Verdict(const Problem&)>& prove) {
  const Fol::Translation translation = Fol::fol_of_form(options, sequent);
  const Fol::Formula& goal = translation.goal.formula;
  const Fol::Formulas pieces =
      flag_positive(options, "Splitting") ? split_form(goal) : Fol::Formulas{goal};
  const bool is_split = pieces.size() > 1;
  if (is_split) report(options, fmt::format("[Splitting : {} pieces]", pieces.size()));

  for (const Fol::Formula& piece : pieces) {
    const Verdict verdict = prove({options, translation, piece});
    // Written before the verdict is looked at, so the piece that fails gets its mark too. If the
    // second of three pieces is `Unknown`, there are two marks and the third piece is not tried.
    if (is_split) Util::voice().amsg(mark);
    if (verdict != Verdict::Valid) return verdict;
  }
  return Verdict::Valid;
}

std::string head_comment(Form original) {
  return comment("original : " + PrintForm::wr_form(original)) + " \n\n\n";
}

std::string source_comment(Form source) {
  return comment(PrintForm::wr_form(FormUtil::remove_typedform(source))) + "\n\n";
}

Util::Invocation command(const Options& options, std::string program,
                         std::vector<std::string> arguments) {
  // A "TimeOut" of 10 gives 30 seconds by the clock; zero or a negative value counts as 1 and
  // gives 3.
  const int limit = std::clamp(Common::int_option(options, "TimeOut"), 1, max_seconds);
  return {.program = std::move(program),
          .arguments = std::move(arguments),
          .errors = Util::Sink::verbose_only(),
          .seconds = limit * clock_seconds_per_second};
}

Util::RunResult run_prover(const Options& options, Util::Invocation invocation,
                           const std::string& file_stem, std::string_view problem,
                           std::string_view slow_mark) {
  const Util::TemporaryFile input = Util::new_temporary_file(file_stem + ".in");
  const Util::TemporaryFile output = Util::new_temporary_file(file_stem + ".out");
  input.write(problem);
  // `invocation` is this call's own copy, so a back end can reuse one command for all pieces
  // without file names piling up in it.
  invocation.arguments.push_back(input.name());
  invocation.runs_in = input;

  const auto start = std::chrono::steady_clock::now();
  Util::RunResult result = Util::run_with_timeout(invocation);
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
  output.write(result.output);
  if (elapsed.count() > 1) {
    Util::voice().amsg(slow_mark);
    report(options, fmt::format("\nthe Prover has run for {:f} seconds\n", elapsed.count()));
  }
  return result;
}

}  // namespace vanto::FirstOrder
