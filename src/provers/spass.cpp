/*
 * Runs SPASS on each piece of a sequent's goal and reads the answer from its status line.
 * `decide_sq` completes the options and calls `decide_sq_proper`, which filters the assumptions,
 * removes lambdas, encodes reachability and leaves the loop over the pieces to `prove_pieces`.
 * File numbers come from one counter shared by all calls until `start` resets it.
 */
#include "provers/spass.h"

#include "form/unlambda.h"
#include "provers/dfg_writer.h"
#include "provers/first_order.h"
#include "util/debug.h"
#include "util/format.h"
#include "util/scoped_value.h"
#include "util/strings.h"

namespace vanto::SpassPrettyPrinter {

using Common::flag_positive;
using Common::merge_opts;
using Common::Options;

namespace {

int file_count = 0;

/// A sign of progress, or nothing under "Quiet".
std::string_view mark(const Options& options, std::string_view sign) {
  return flag_positive(options, "Quiet") ? "" : sign;
}

Verdict decide_sq_proper(const Sequent& given, const Options& options) {
  if (flag_positive(options, "Debug")) Debug::set_debug_module("SPASS");
  const Util::Invocation command = invocation(options);
  // Tested before any translation, so an absent prover costs little. The command is already built
  // by then, so a malformed "MemoryLimit" fails even without SPASS.
  if (Util::is_left_out(command.program)) return Verdict::Unknown;

  const Form reduced =
      FormUtil::unlambda(FirstOrder::filter_early(options, given), FormUtil::Membership::Expand);
  const char* variant = flag_positive(options, "SpassSortGuards") ? "withsorts" : "nosorts";
  const auto prove = [&](const FirstOrder::Problem& problem) {
    // The counter goes up for each piece, not for each sequent; the first file without sorts is
    // named from "vc.spass.nosorts.0001".
    const std::string stem = fmt::format("vc.spass.{}.{:04}", variant, ++file_count);
    // The opening comment shows the sequent as given, before filtering and rewriting. A new
    // `Writer` for each problem keeps names from carrying over between files.
    const std::string text = Writer(options).file(FormUtil::form_of_sequent(given), problem);
    return interpret_result(
        options, FirstOrder::run_prover(options, command, stem, text, mark(options, "o")).output);
  };
  const Verdict verdict = FirstOrder::prove_pieces(
      options, FirstOrder::encode_reachability(options, reduced), mark(options, "x"), prove);
  if (verdict != Verdict::Valid) {
    Util::voice().amsg(mark(options, "!"));
    FirstOrder::report_failure(options, "SPASS", given.goal);
  }
  return verdict;
}

}  // namespace

void start() { file_count = 0; }

Options default_opts() {
  return merge_opts(FirstOrder::default_opts(), {{"MemoryLimit", "2000000000"},
                                                 {"SortGuards", "no"},
                                                 {"SpassSortGuards", "no"},
                                                 {"SortImpactStat", "no"}});
}

Util::Invocation invocation(const Options& options) {
  const auto bytes = Util::parse_integer(Common::get_option(options, "MemoryLimit"));
  if (!bytes) throw Failure("int_of_string");
  return FirstOrder::command(
      options, "SPASS",
      {fmt::format("-Memory={}", *bytes), "-CNFRenMatch=0",
       fmt::format("-TimeLimit={}", Common::int_option(options, "TimeOut"))});
}

Verdict interpret_result(const Options& options, std::string_view output) {
  // The line after the answer names the input file.
  const std::string_view status = Util::status_line(output, "SPASS beiseite: ");
  if (Util::is_answer(status, {"SPASS beiseite: Proof found."})) return Verdict::Valid;
  // A completion only leaves a sign of progress; the verdict stays `Unknown`.
  if (Util::is_answer(status, {"SPASS beiseite: Completion found."}))
    Util::voice().amsg(mark(options, "s"));
  return Verdict::Unknown;
}

Verdict decide_sq(const SqObligation& obligation, const Options& given) {
  Options options = merge_opts(default_opts(), given);
  if (flag_positive(options, "SortImpactStat")) {
    // Lets the second run number its files like the first. They stay apart because the stem also
    // holds "withsorts" or "nosorts".
    const ScopedValue same_numbers(file_count);
    // The verdict is dropped, but a `Failure` thrown here still ends the call before the second
    // run.
    decide_sq_proper(obligation.sequent, merge_opts(options, {{"SpassSortGuards", "yes"}}));
    options["SpassSortGuards"] = "no";
  }
  return decide_sq_proper(obligation.sequent, options);
}

}  // namespace vanto::SpassPrettyPrinter
