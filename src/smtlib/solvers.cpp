#include "smtlib/solvers.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>

#include "form/decorations.h"
#include "form/print_form.h"
#include "smtlib/benchmark.h"
#include "smtlib/script.h"
#include "util/debug.h"
#include "util/errors.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/process.h"
#include "util/scratch_files.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vanto::SmtCvcl {

using Common::Options;
using SmtTranslate::Problem;

namespace {

constexpr auto debug_id = Debug::register_debug_module("SmtCvcl");

/// A time limit is at least a second, and far from overflow in milliseconds.
constexpr int max_seconds = 1'000'000;
/// How long a solver may overstay its own limit before it is killed.
constexpr int grace_seconds = 1;
/// cvc5 counts rounds of instantiation where cvcl counts instances.
constexpr int instances_per_round = 30;

/// Numbers the benchmark files. A number is used again after a proof, unless debugging.
int infile_count = 0;

std::string next_infile() { return fmt::format("vc{}.smt", infile_count); }

void count_run(Answer answer) {
  if (answer != Answer::Proved || Debug::debug_is_on(debug_id)) ++infile_count;
}

Options heuristic_opts() { return Common::merge_opts(default_opts(), {{"TimeOut", "20"}}); }

int whole_time_limit(const Options& options) {
  return std::clamp(Common::int_option(options, "TimeOut"), 1, max_seconds);
}

int fractional_time_limit(const Options& options) {
  const std::string& text = Common::get_option(options, "TimeOut");
  double seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  if (error != std::errc() || end != text.data() + text.size() || std::isnan(seconds))
    throw Failure("float_of_string");
  return int(std::clamp(std::ceil(seconds), 1.0, double(max_seconds)));
}

Util::Sink error_sink(Quiet quiet) {
  return quiet == Quiet::Yes ? Util::Sink::discard() : Util::Sink::verbose_only();
}

Answer report_timeout(Quiet quiet, const Options& options) {
  if (quiet == Quiet::No) {
    Util::voice().msg(
        fmt::format("Failed to prove using cvcl within the given timeout of {}s.\n"
                    "Use '-timeout <seconds>' to increase timeout.\n",
                    Common::get_option(options, "TimeOut")));
  }
  return Answer::Failed;
}

/// A run that gave no answer. Only one that its time limit stopped is told so, with the advice to
/// give it more: a program that is missing or broken has said why, and more time would not help.
Answer report_unanswered(const Util::RunResult& result, Quiet quiet, const Options& options) {
  return result.timed_out() ? report_timeout(quiet, options) : Answer::Failed;
}

std::string script_of(const Sequent& sequent, std::string_view name, const Problem& problem) {
  // The script has no use for the source text, which costs as much to print as the problem.
  const bool shown = Debug::debug_is_on(Debug::register_debug_module("SmtPrint"));
  return SmtScript::script_of_benchmark(
      SmtPrint::convert_to_smt_string(shown ? sequent : Sequent{}, name, problem));
}

Util::RunResult run(const Util::Invocation& invocation) {
  Debug::debug_msg(debug_id, [&] {
    const bool piped = invocation.input.kind == Util::Source::Kind::Text;
    return fmt::format("{} {}\n{}", invocation.program, fmt::join(invocation.arguments, " "),
                       piped ? invocation.input.value : "");
  });
  Util::RunResult result = Util::run_with_timeout(invocation);
  Debug::debug_msg(debug_id, result.output);
  return result;
}

Answer run_cvcl(const Options& options, const Sequent& sequent, const Problem& problem,
                Quiet quiet) {
  const Util::TemporaryFile input = Util::new_temporary_file(next_infile());
  const Util::TemporaryFile output = Util::new_temporary_file("cvcl0.out");
  input.write(SmtPrint::convert_to_smt_string(sequent, next_infile(), problem));
  Util::Invocation command = cvcl_command(quiet, options, input.name());
  command.runs_in = input;
  const Util::RunResult result = run(command);
  // Written by the verifier, which keeps to the file that it made.
  output.write(result.output);
  if (!result.succeeded()) return report_unanswered(result, quiet, options);
  return check_cvcl_results(output.path(), result.output);
}

Answer run_cvc5(const Options& options, const Sequent& sequent, const Problem& problem,
                Quiet quiet) {
  const std::chrono::seconds limit(whole_time_limit(options));
  const int rounds = std::max(1, Common::int_option(options, "MaxQuantInst") / instances_per_round);
  const Util::Invocation invocation{
      .program = "cvc5",
      .arguments = {"--lang", "smt2", "--full-saturate-quant",
                    fmt::format("--inst-max-rounds={}", rounds),
                    fmt::format("--tlimit-per={}", std::chrono::milliseconds(limit).count())},
      .input = Util::Source::text(script_of(sequent, next_infile(), problem)),
      .errors = error_sink(quiet),
      .seconds = int(limit.count()) + grace_seconds};

  const auto start = std::chrono::steady_clock::now();
  const Util::RunResult result = run(invocation);
  if (!result.succeeded()) return report_unanswered(result, quiet, options);
  if (!Util::is_answer(Util::first_line(result.output), {"unknown"}))
    return check_cvcl_results("", result.output);
  // cvc5 gives the same answer when its time is up, and then a retry is not worth another wait.
  if (std::chrono::steady_clock::now() - start >= limit) return report_timeout(quiet, options);
  return check_cvcl_results("", "Unknown");
}

bool is_quantified(Form f) { return f.is_binder(Forall) || f.is_binder(Exists); }

/// Retries with ever fewer of the quantified assumptions, and then with each of them alone.
bool try_heuristics(const Sequent& sequent, Problem problem, Quiet quiet) {
  const Forms quantified = Util::filter(problem.assumptions, is_quantified);
  const Forms ground = Util::filter(problem.assumptions, std::not_fn(is_quantified));
  const auto proves = [&](Forms assumptions) {
    problem.assumptions = std::move(assumptions);
    return invoke_cvcl(heuristic_opts(), sequent, problem, quiet) == Answer::Proved;
  };
  for (auto dropped = quantified.begin(); dropped != quantified.end(); ++dropped)
    if (proves(Util::concat(ground, Forms(dropped + 1, quantified.end())))) return true;
  return std::ranges::any_of(quantified,
                             [&](Form q) { return proves(Util::concat(Forms{q}, ground)); });
}

Verdict verdict_of(bool proved) { return proved ? Verdict::Valid : Verdict::Unknown; }

}  // namespace

Options default_opts() {
  return {{"TimeOut", std::to_string(CmdLine::timeout)},
          {"MaxQuantInst", "900"},
          {"TryHeuristics", "yes"},
          {"KeepRtrancl", "no"},
          {"KeepPointstos", "no"}};
}

Util::Invocation cvcl_command(Quiet quiet, const Options& options, const std::string& input_path) {
  const int seconds = whole_time_limit(options);
  std::vector<std::string> arguments = {
      "-max-quant-inst", std::to_string(Common::int_option(options, "MaxQuantInst")),
      "-timeout",        std::to_string(seconds),
      "-lang",           "smtlib",
      input_path};
  if (Common::flag_positive(options, "KeepRtrancl"))
    arguments.insert(arguments.begin(), "+trans-closure");
  return {.program = "cvcl",
          .arguments = std::move(arguments),
          .errors = error_sink(quiet),
          .seconds = seconds + grace_seconds};
}

Answer check_cvcl_results(std::string_view name, std::string_view output) {
  // cvcl answers in sentences, z3 and cvc5 in the words of SMT-LIB.
  const std::string_view line = Util::first_line(output);
  if (Util::is_answer(line, {"Valid.", "Valid", "Unsatisfiable.", "Unsatisfiable", "unsat"})) {
    Debug::debug_msg(debug_id, "Proved by cvcl.\n");
    return Answer::Proved;
  }
  if (Util::is_answer(line, {"Unknown.", "Unknown"})) {
    Debug::debug_msg(debug_id, "There may be too many quantifiers.\n");
    return Answer::Unknown;
  }
  Debug::debug_msg(debug_id, [&] {
    const bool disproved =
        Util::is_answer(line, {"Not Valid.", "Not Valid", "Satisfiable.", "Satisfiable", "sat"});
    return fmt::format("{}.\nPlease see {} for complete output.\n",
                       disproved ? "Disproved by cvcl" : "cvcl error", name);
  });
  return Answer::Failed;
}

Answer invoke_cvcl(const Options& options, const Sequent& sequent, const Problem& problem,
                   Quiet quiet) {
  Debug::debug_msg(debug_id, [] { return fmt::format("Invoking cvcl on {}.\n", next_infile()); });
  return Util::find_program("cvcl") ? run_cvcl(options, sequent, problem, quiet)
                                    : run_cvc5(options, sequent, problem, quiet);
}

Answer invoke_z3(const Options& options, const Sequent& sequent, const Problem& problem) {
  Debug::debug_msg(debug_id, [&] {
    return fmt::format(
        "invoke_z3 started on sequent\n{}\nwith type environment\n{}\nand formula list\n[{}]\n"
        "and formula\n{}.\n",
        FormUtil::string_of_sequent(sequent), PrintForm::string_of_env(problem.env),
        Util::join(";\n", problem.assumptions, [](Form f) { return PrintForm::wr_form(f); }),
        PrintForm::wr_form(problem.formula));
  });
  const int seconds = fractional_time_limit(options);
  const Util::RunResult result =
      run({.program = "z3",
           .arguments = {"-in", "-nw"},
           // Much of a small proof's time goes into faulting in z3's tables page by page.
           .environment = {"GLIBC_TUNABLES=glibc.malloc.hugetlb=1"},
           .input = Util::Source::text(script_of(sequent, "vanto", problem)),
           .errors = Util::Sink::verbose_only(),
           .seconds = seconds});
  // Where z3 says that it has run out of memory.
  if (Util::has_answer_line(result.errors, "(error \"out of memory\")"))
    Util::report_run_without_answer("z3", std::strerror(ENOMEM));
  // After an error z3 skips the command and carries on, so only its status tells.
  return result.succeeded() ? check_cvcl_results("", result.output) : Answer::Failed;
}

Verdict cvcl_prove(Quiet quiet, const Sequent& sequent, const Options& options) {
  const Sequent cleaned = FormUtil::map_sequent(sequent, FormUtil::remove_comments);
  const Options merged = Common::merge_opts(default_opts(), options);
  try {
    const Problem problem = SmtTranslate::process_sequent(merged, cleaned);
    const Answer answer = invoke_cvcl(merged, cleaned, problem, quiet);
    count_run(answer);
    if (answer == Answer::Unknown && Common::flag_positive(merged, "TryHeuristics"))
      return verdict_of(try_heuristics(cleaned, problem, quiet));
    return verdict_of(answer == Answer::Proved);
  } catch (const Failure& failure) {
    count_run(Answer::Failed);
    Util::voice().warn_unplaced("{}", Util::Quote(failure.message()));
    return Verdict::Unknown;
  }
}

Verdict z3_prove(const Sequent& sequent, const Options& options) {
  const Sequent cleaned = FormUtil::map_sequent(sequent, FormUtil::remove_comments);
  const Options merged = Common::merge_opts(default_opts(), options);
  try {
    const Answer answer =
        invoke_z3(merged, cleaned, SmtTranslate::process_sequent(merged, cleaned));
    count_run(answer);
    return verdict_of(answer == Answer::Proved);
  } catch (const Failure& failure) {
    Util::voice().warn_unplaced("{}", Util::Quote(failure.message()));
    return Verdict::Unknown;
  }
}

}  // namespace vanto::SmtCvcl
