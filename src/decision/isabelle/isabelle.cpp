/*
 * Tries to prove a sequent by running Isabelle on a small theory written for it, and leaves what
 * is not proved to the user as a lemma in the pending theory. `decide_sq` drives this: it makes
 * the sequent printable, calls `run`, and adds to `pending` unless the proof succeeds.
 * `open_pending` has to come before the first sequent of a run and `stop` after the last.
 * `check_proven_lemmas` starts no Isabelle and asks the lemmas already read.
 */
#include "decision/isabelle/isabelle.h"

#include "decision/interactive.h"
#include "decision/isabelle/lemma_file.h"
#include "decision/printable.h"
#include "form/tree_size.h"
#include "util/debug.h"
#include "util/files.h"
#include "util/format.h"
#include "util/scratch_files.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vanto::Isabelle {
namespace {

using namespace FormUtil;

constexpr auto debug_id = Debug::register_debug_module("Isabelle");
constexpr const char* program = "isabelle-process";

Interactive::PendingFile pending;

/// The name of the theory, and of its file without ".thy".
constexpr const char* theory_name = "vc";

// `name` has to be the theory file's name without its extension, because Isabelle checks that the
// two agree. The proof repeats `auto`, or `arith` where `auto` fails, until the lemma is closed or
// neither gets further.
std::string theory_text(const std::string& name, const Sequent& s) {
  return fmt::format(
      "theory {}\n"
      "imports \"{}\"\n"
      "begin\n"
      "lemma \"{}\"\n"
      "by ((auto simp add: cardeq1_def cardleq1_def |arith)+)\n"
      "end\n",
      name, Util::lib_name("Vanto"), Decider::bound_statement(s, string_of_sequent(s)));
}

bool run(const Sequent& s, int number, int seconds) {
  // Isabelle runs in the directory of the theory, and writes files of its own.
  Util::PrivateDirectory directory("isabelle_");
  const Util::TemporaryFile theory = directory.new_file(std::string(theory_name) + ".thy");
  const Util::TemporaryFile script = directory.new_file("vc.in");
  const Util::TemporaryFile output = directory.new_file("vc.out");
  // `use_thy` takes the name without ".thy" and finds the file because the process runs in
  // `directory`. The `exit 0` ends the session once the theory has been loaded.
  script.write(fmt::format("use_thy \"{}\";exit 0;", theory_name));
  theory.write(theory_text(theory_name, s));

  const Util::RunResult result = Util::run_with_timeout({.program = program,
                                                         .input = Util::Source::file(script.name()),
                                                         .output = Util::Sink::file(output.name()),
                                                         .errors = Util::Sink::verbose_only(),
                                                         .runs_in = directory,
                                                         .seconds = seconds});
  // The line of success also appears before the proof has been checked, so the run must have ended.
  const std::optional<std::string> errors = parseIsabelleOutput(output.read());
  // An absent `errors` is the good outcome, so both tests are needed: a run that fails after
  // printing the line of success has no errors and still proves nothing.
  const bool proved = result.succeeded() && !errors;
  Interactive::report_progress(number, proved);
  if (!proved) {
    if (Debug::debug_is_on(debug_id)) {
      directory.keep();
      Debug::debug_msg(debug_id, "The failed theory stays in " + directory.path() + "\n");
    }
    Util::voice().msg(errors.value_or("") + "\n");
  }
  return proved;
}

// "VerboseSave" is tested first, which makes it win when both options are set, as the warning in
// `decide_sq` says. With neither, the user gets the full notation without types.
std::string printed_for_user(const Sequent& s, const Common::Options& options) {
  if (Common::flag_positive(options, "VerboseSave")) return string_of_sequent(s);
  const Sequent plain = Decider::without_types(s);
  return Common::flag_positive(options, "CompactSave") ? short_string_of_sequent(plain)
                                                       : string_of_sequent(plain);
}

std::string pending_statement(const Sequent& s, const Common::Options& options) {
  return Decider::bound_statement(s, printed_for_user(s, options));
}

}  // namespace

Verdict decide_sq(const SqObligation& obligation, int number, const Common::Options& given) {
  const Common::Options options = Interactive::with_defaults({}, given);
  if (Common::flag_positive(options, "VerboseSave") &&
      Common::flag_positive(options, "CompactSave")) {
    Util::voice().warn_unplaced("Can't have both verbose and compact save.  Assuming verbose.");
  }
  // This stands outside the `try` below, so an exception from here leaves no pending lemma.
  FormUtil::check_size(obligation.sequent);
  const Sequent s = Decider::make_printable(obligation.sequent);
  // The goal is passed as it was given, for the labels that `add_failure` reads from its comments,
  // while the lemma is printed from `s`. Isabelle accepts `sorry` in place of a proof until the
  // user writes one.
  const auto leave_to_user = [&] {
    pending.add_failure(
        "Isabelle", obligation.sequent.goal,
        fmt::format("lemma {}: \"{}\"\nsorry\n\n", Interactive::lemma_name(obligation),
                    pending_statement(s, options)));
  };
  try {
    // Where Isabelle is switched off or left out, the sequent goes straight to the user. The run
    // gets the sequent without reachability, but the pending lemma states all of `s`.
    if (!CmdLine::no_isabelle && !Util::is_left_out(program) &&
        run(Decider::without_reachability(s), number, Common::int_option(options, "TimeOut"))) {
      return Verdict::Valid;
    }
  } catch (const SystemError&) {
    // The lemma is written before the error goes on to the caller, so a failed start of Isabelle
    // does not lose the obligation.
    leave_to_user();
    throw;
  }
  leave_to_user();
  return Verdict::Unknown;
}

Verdict check_proven_lemmas(const Sequent& s) {
  // Finding no matching lemma says nothing against the sequent, hence `Unknown`.
  if (!Vclemmas::known_fact(s)) return Verdict::Unknown;
  Debug::debug_msg(debug_id, "Proof obligation previously proved in lemma file.\n");
  return Verdict::Valid;
}

void open_pending(const std::string& run_name) {
  pending.begin(run_name, ".thy", [] { return "theory PendingVC = Vanto:\n\n"; });
}

// Closes the theory that the header from `open_pending` began; `end` skips this where no lemma was
// left.
void stop() { pending.end("\nend\n"); }

std::optional<std::string> parseIsabelleOutput(std::string_view output) {
  bool succeeded = false;
  std::string errors;
  for (const std::string& line : Util::split_by("\n", output)) {
    if (Util::is_answer(line, {"val it = () : unit"})) succeeded = true;
    if (line.starts_with("***")) errors += line + "\n";
  }
  // Success needs the `val it` line and no line that starts with `***`. Empty output gives an
  // empty string rather than nothing, so it counts as a failure without error lines.
  return succeeded && errors.empty() ? std::nullopt : std::optional(errors);
}

}  // namespace vanto::Isabelle
