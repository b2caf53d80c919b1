#include "decision/coq.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <set>

#include "decision/coq_module.h"
#include "decision/coq_printer.h"
#include "decision/interactive.h"
#include "form/free_variables.h"
#include "form/special_predicates.h"
#include "form/tree_size.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "form/walk.h"
#include "util/files.h"
#include "util/format.h"
#include "util/messages.h"
#include "util/process.h"
#include "util/scratch_files.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vanto::Coq {
namespace {

using namespace FormUtil;
using PrintFormCoq::Printer;
namespace fs = std::filesystem;

constexpr const char* program = "coqc";
constexpr const char* default_tactic =
    "eauto ; intros ; intuition ; subst ; eauto 100 ; firstorder.";

Interactive::PendingFile pending;
ProvenModule hints;
int scripts_written = 0;

/// The libraries of every script and of the pending file. Those of Coq's standard library are
/// named from its root, where no library of another folder can stand in for them.
constexpr const char* libraries =
    "From Coq Require Import Finite_sets_facts.\n Require Import Vanto.\n"
    " Require Import Omega.\n\n";

/// The import of the hints of the last run, where there are any.
std::string hints_import() {
  return hints.exists() ? "Require Import " + hints.name() + ".\n" : "";
}

std::string header() { return libraries + hints_import() + "\n"; }

/// Adds the type variables and defined types of `t`, about which Coq is to assume nothing.
void add_type_parameters(std::set<std::string>& names, Printer& printer, Type t) {
  if (t.is(TypeKind::Var)) names.insert(printer.wr_type(t));
  if (t.is(TypeDefined)) names.insert(printer.wr_type(Type::defined(t.name())));
  if (t.is(TypeKind::Fun)) add_type_parameters(names, printer, t.result());
  for (Type arg : t.args()) add_type_parameters(names, printer, arg);
}

std::string quantifier_prefix(Printer& printer, Form f, const TypeEnv& env) {
  std::set<std::string> types;
  const std::string terms = Util::join(" ", fv(f), [&](Ident x) -> std::string {
    if (x == tree_name || x == rtrancl_pt_name) return "";
    const Type type = lookup_type(env, x).value();
    add_type_parameters(types, printer, type);
    const std::string name = printer.coq_ident(x);
    return "(" + name + " : " + printer.wr_type(type) + ")";
  });
  for_each_subterm(f, [&](Form g) {
    if (g.is_typed()) add_type_parameters(types, printer, g.type());
    if (!g.is_binder()) return;
    for (const TypedIdent& x : g.vars()) add_type_parameters(types, printer, x.type);
  });
  if (types.empty() && Util::trim(terms).empty()) return "";
  const auto declare = [](const std::string& type) { return "(" + type + ":Set)"; };
  return "forall " + Util::join(" ", types, declare) + " " + terms + ", ";
}

/// The lemma that states an obligation, with a tactic as its proof.
struct Lemma {
  std::string name;
  std::string statement;  // the quantifier prefix and the formula
  std::string tactic;

  std::string text() const {
    return fmt::format("Lemma {} : {}.\nProof.\n{}\nQed.", name, statement, tactic);
  }

  /// The line after the lemma in the pending file. Once the lemma is proved, the default tactic,
  /// as any that runs eauto, proves the sequent by it whole. A hint that resolves a goal by the
  /// lemma's conclusion would leave its assumptions to the search, and Coq refuses one whose
  /// conclusion is a variable applied to terms.
  std::string hint() const { return "#[export] Hint Extern 0 => exact " + name + " : core."; }
};

Lemma lemma_of(const SqObligation& obligation, const std::string& tactic) {
  const auto [typed, env] =
      TypeReconstruct::reconstruct_types({}, form_of_sequent(obligation.sequent));
  const Form f = TypeReconstruct::disambiguate(typed);
  Printer printer;
  const std::string formula = printer.wr_form(f);
  return {.name = Interactive::lemma_name(obligation) + hints.lemma_suffix(),
          .statement = quantifier_prefix(printer, f, env) + "\n\n" + formula,
          .tactic = tactic};
}

/// A file's name without its extension: the module of a script, or a name for `Redirect`, to
/// which Coq adds ".out".
std::string stem(const Util::TemporaryFile& file) { return fs::path(file.name()).stem().string(); }

/// The two scripts of a lemma, and the files into which Coq prints what the lemma rests on and
/// what a proof may rest on. They are made empty in the directory where Coq runs, and Coq writes
/// into the files that it finds at their names.
///
/// The first script states the sequent with the library's words alone, before it loads anything
/// else, and then imports the hints of the last run and proves that statement with the tactic: no
/// notation, scope, coercion, option or name hiding one of the library's that the hints or the
/// tactic declare can change what the sequent says. The second script loads the first without
/// importing it, so that nothing of theirs changes how it reads, and checks there that the lemma
/// proves the statement. Its names are qualified, so that no module of the tactic's or of the
/// hints can stand in for the statement, the lemma or a list.
struct Scripts {
  Util::TemporaryFile proof;
  Util::TemporaryFile check;
  Util::TemporaryFile assumptions;
  Util::TemporaryFile trusted;

  Scripts(const Util::PrivateDirectory& directory, int number)
      : proof(directory.new_file(fmt::format("vc_{}_in.v", number))),
        check(directory.new_file(fmt::format("vc_{}_check.v", number))),
        assumptions(directory.new_file("assumptions.out")),
        trusted(directory.new_file("trusted.out")) {
    // What coqc writes beside a script that it compiles, at names that it makes from the script's.
    for (const Util::TemporaryFile* script : {&proof, &check}) {
      for (const char* extension : {".vo", ".vok", ".vos", ".glob"})
        directory.will_hold(stem(*script) + extension);
      directory.will_hold("." + stem(*script) + ".aux");
    }
  }

  /// `imports` imports the hints of the last run, or is empty.
  void write(const Lemma& lemma, const std::string& imports) const {
    const std::string statement = stem(proof) + "." + lemma.name + "_statement";
    proof.write(
        fmt::format("{0}Definition {1}_statement := {2}.\n\n{3}\nLemma {1} : {4}.\nProof.\nunfold "
                    "{4}.\n{5}\nQed.\n",
                    libraries, lemma.name, lemma.statement, imports, statement, lemma.tactic));
    check.write(fmt::format(
        "Require {0}.\n\nDefinition {2}_proof : {3} := {0}.{2}.\n"
        "Redirect \"{4}\" Print Assumptions Vanto.trusted_axioms.\n"
        "Redirect \"{5}\" Print Assumptions {1}.{2}_proof.\n",
        stem(proof), stem(check), lemma.name, statement, stem(trusted), stem(assumptions)));
  }

  /// Why the answers of the second script show no proof of the lemma; nothing if they show one.
  std::optional<Util::Words> refusal(const Lemma& lemma) const {
    const std::string answer = assumptions.read();
    const auto untrusted = untrusted_axioms(answer, trusted.read());
    if (!untrusted) {
      return Util::Words(
          "Coq's answer on what the proof of {} rests on is not a list of axioms alone:\n{}",
          Util::Quote(lemma.name), Util::Quote(answer));
    }
    if (untrusted->empty()) return std::nullopt;
    return Util::Words(
        "The proof of {} rests on what is admitted or assumed beyond lib/Vanto.v: {}.",
        Util::Quote(lemma.name), Util::Quote(Util::join(", ", *untrusted)));
  }
};

bool run(const Lemma& lemma, int number, int seconds) {
  // Every script loads the library, so without its compiled form Coq would refuse each proof for
  // a cause that is not the proof's.
  if (const std::string library = Util::lib_name("Vanto.vo"); !Util::file_exists(library)) {
    Util::report_run_without_answer(
        program,
        fmt::format("{} is missing; it is compiled when Vanto is configured and built with "
                    "coqc installed",
                    library));
    return false;
  }
  ++scripts_written;
  // Coq writes files of its own beside the script, at names made from its name, and runs there.
  const Util::PrivateDirectory directory("coq_");
  const Scripts scripts(directory, scripts_written);
  // Besides the library, Coq looks for modules only in the directory where it runs.
  const bool with_hints = hints.accepted(seconds);
  if (with_hints) hints.place_in(directory);
  scripts.write(lemma, with_hints ? hints_import() : "");
  const auto compiles = [&](const Util::TemporaryFile& script) {
    // -q: no resource file of the user's runs before the script.
    return run_coq({.program = program,
                    .arguments = {"-q", "-noglob", "-Q", Util::lib_name(""), "", script.name()},
                    .output = Util::Sink::discard(),
                    .errors = Util::Sink::verbose_only(),
                    .runs_in = directory,
                    .seconds = seconds})
               .succeeded() &&
           directory.holds(stem(script) + ".vo");
  };
  // A lemma that Coq accepts may still have been admitted, or rest on an axiom of the tactic's or
  // of the hints, or state something else than the sequent. Coq's own complaints are shown with -v.
  std::optional<Util::Words> refusal;
  if (!compiles(scripts.proof))
    refusal = Util::Words("Coq did not accept the proof of {}.", Util::Quote(lemma.name));
  else if (!compiles(scripts.check))
    refusal = Util::Words("The proof of {} does not prove its statement.", Util::Quote(lemma.name));
  else
    refusal = scripts.refusal(lemma);
  Interactive::report_progress(number, !refusal);
  if (refusal) Util::voice().msg(refusal->str() + "\n");
  return !refusal;
}

/// Whether `text` is a name as Coq prints it: identifiers, joined by dots.
bool is_printed_name(std::string_view text) {
  const auto identifier = [](std::string_view part) {
    return !part.empty() && !Util::is_digit(part.front()) && part.front() != '\'' &&
           std::ranges::all_of(part, [](char c) { return Util::isalnum_(c) || c == '\''; });
  };
  for (std::size_t start = 0;;) {
    const std::size_t dot = std::min(text.find('.', start), text.size());
    if (!identifier(text.substr(start, dot - start))) return false;
    if (dot == text.size()) return true;
    start = dot + 1;
  }
}

/// The names that the answer of `Print Assumptions` lists as axioms, or none if it says anything
/// else: section variables, definitions that Coq has not checked in full, or what a later version
/// may add.
std::optional<std::set<std::string>> axioms_in(std::string_view answer) {
  std::set<std::string> names;
  if (Util::is_answer(answer, {"Closed under the global context"})) return names;
  const std::vector<std::string> lines = Util::split_by("\n", answer);
  if (lines.empty() || !Util::is_answer(lines.front(), {"Axioms:"})) return std::nullopt;
  const auto indented = [](std::string_view line) { return line.starts_with("  "); };
  for (auto line = lines.begin() + 1; line != lines.end(); ++line) {
    // An entry is "name : type", or the name alone with the type on the indented lines below it.
    const std::size_t colon = line->find(" : ");
    const std::string_view name = std::string_view(*line).substr(0, colon);
    if (!is_printed_name(name)) return std::nullopt;
    if (colon == std::string::npos && (line + 1 == lines.end() || !line[1].starts_with("  : ")))
      return std::nullopt;
    names.emplace(name);
    while (line + 1 != lines.end() && indented(line[1])) ++line;
  }
  return names;
}

}  // namespace

std::optional<std::vector<std::string>> untrusted_axioms(std::string_view assumptions,
                                                         std::string_view trusted) {
  const auto used = axioms_in(assumptions);
  const auto allowed = axioms_in(trusted);
  if (!used || !allowed) return std::nullopt;
  std::vector<std::string> untrusted;
  std::ranges::set_difference(*used, *allowed, std::back_inserter(untrusted));
  return untrusted;
}

std::string coq_input(const SqObligation& obligation, const std::string& tactic) {
  return lemma_of(obligation, tactic).text();
}

Verdict decide_sq(const SqObligation& obligation, int number, const Common::Options& given) {
  check_size(obligation.sequent);
  const Common::Options options = Interactive::with_defaults({{"Tactic", default_tactic}}, given);
  const Lemma lemma = lemma_of(obligation, Common::get_option(options, "Tactic"));
  if (!CmdLine::no_coq && !Util::is_left_out(program) &&
      run(lemma, number, Common::int_option(options, "TimeOut"))) {
    return Verdict::Valid;
  }
  pending.add_failure("Coq", obligation.sequent.goal, lemma.text() + "\n" + lemma.hint() + "\n\n");
  return Verdict::Unknown;
}

void start(const std::string& run_name) {
  hints.read(run_name);
  scripts_written = 0;
  pending.begin(run_name, ".v", [] { return "(* This is just the beginning *)\n\n" + header(); });
}

void stop() { pending.end(); }

}  // namespace vanto::Coq
