#include <algorithm>
#include <functional>

#include "ast/lookup.h"
#include "ast/program_tables.h"
#include "ast/vcgen/class_obligations.h"
#include "decision/statistics.h"
#include "driver/analyze.h"
#include "form/builders.h"
#include "util/command_line.h"
#include "util/errors.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/settings.h"

namespace vanto::Analyze {

using namespace Ast;

namespace {

/// A check of a class as a whole, which is reported like one of its methods.
struct ClassCheck {
  std::string_view method_name;
  const char* title;
  const char* subject;
  std::vector<Obligation> (*obligations)(const Program&, const Mapping&);
};

constexpr ClassCheck initial_state = {CmdLine::init_name, "Initial State", "initial state",
                                      Vcgen::vcs_of_initial_state};
constexpr ClassCheck representation = {CmdLine::rep_name, "Rep Preservation", "rep",
                                       Vcgen::vcs_of_rep};

bool check_class(const ClassCheck& check, const Program& program, const ImplModule& module) {
  const std::string run_name = fmt::format("{}{}", module.name, check.method_name);
  Util::Voice& voice = Util::voice();
  voice.amsg(Util::verbose ? fmt::format("\nNow analyzing: ==== {} of the class {} ====\n",
                                         check.title, module.name)
                           : "\n[" + run_name + ":");
  return std::ranges::all_of(AstUtil::mappings_of(program, module), [&](const Mapping* mapping) {
    voice.msg([&] { return fmt::format("Checking {} of class {}\n", check.subject, module.name); });
    return process_obligations(run_name, check.obligations(program, *mapping));
  });
}

bool check_invariants_initially(const Program& program, const ImplModule& module) {
  return check_class(initial_state, program, module);
}

bool check_invariants_rep(const Program& program, const ImplModule& module) {
  const bool preserved = check_class(representation, program, module);
  if (!Util::verbose) Util::voice().amsg("]\n");
  return preserved;
}

/// Runs the checks in order; under -failfast only up to the first that fails.
bool check_all(const std::vector<std::function<bool()>>& checks) {
  bool all_hold = true;
  for (const auto& check : checks)
    if (all_hold || !CmdLine::fail_fast) all_hold = check() && all_hold;
  return all_hold;
}

bool analyze_class_named(Program& program, const std::string& name) {
  Util::voice().amsg("\nAnalyzing class " + name + ".\n");
  ImplModule& module = AstUtil::must_find_im(name, program);

  std::vector<std::function<bool()>> checks = {
      [&] { return check_invariants_initially(program, module); },
      [&] { return check_invariants_rep(program, module); }};
  for (ProcDef& proc : module.procs)
    checks.emplace_back([&] { return analyze_proc(program, module, proc); });
  return check_all(checks);
}

bool analyze_proc_named(Program& program, const Common::Member& method) {
  ImplModule& module = AstUtil::must_find_im(method.class_name, program);
  if (method.name == CmdLine::init_name) return check_invariants_initially(program, module);
  if (method.name == CmdLine::rep_name) return check_invariants_rep(program, module);
  return analyze_proc(program, module, AstUtil::must_find_proc(method.name, module));
}

bool prove_lemma_named(const Program& program, const Common::Member& lemma) {
  const auto& [class_name, name] = lemma;
  const std::optional<Form> formula =
      AstUtil::find_lemma(name, AstUtil::must_find_im(class_name, program));
  if (!formula) throw InvalidArgument("the task names no lemma " + class_name + "." + name);
  // The label names the lemma in the messages about each of its sequents.
  const Form labelled = FormUtil::mk_comment(AstUtil::c_name(class_name, name).str(), *formula);
  return process_obligations(class_name + "_" + name,
                             {{{class_name, ""}, "lemma_" + name, labelled}});
}

/// The module of the class that `option` names.
const ImplModule& class_named(const Program& program, std::string_view option,
                              const std::string& name) {
  if (const ImplModule* module = AstUtil::find_im(name, program)) return *module;
  CmdLine::refuse_unknown(
      {.option = option,
       .kind = "class",
       .kinds = "classes",
       .name = name,
       .known = Util::map(program.impls, [](const ImplModule& m) { return m.name.str(); })});
}

/// Refuses `member` unless it is among the `known` names of its class.
void check_member(std::string_view option, std::string_view kind, std::string_view kinds,
                  const Common::Member& member, std::vector<std::string> known) {
  if (std::ranges::find(known, member.name) != known.end()) return;
  CmdLine::refuse_unknown({.option = option,
                           .kind = kind,
                           .kinds = kinds,
                           .name = member.name,
                           .owner = member.class_name,
                           .known = std::move(known)});
}

}  // namespace

void check_task(const Program& program, const Common::Task& task) {
  for (const std::string& name : task.classes) class_named(program, "-class", name);
  for (const Common::Member& method : task.methods) {
    const ImplModule& module = class_named(program, "-method", method.class_name);
    std::vector<std::string> methods =
        Util::map(module.procs, [](const ProcDef& proc) { return proc.header.name.str(); });
    methods.insert(methods.end(),
                   {std::string(CmdLine::init_name), std::string(CmdLine::rep_name)});
    check_member("-method", "method", "methods", method, std::move(methods));
  }
  for (const Common::Member& lemma : task.lemmas) {
    const ImplModule& module = class_named(program, "-lemma", lemma.class_name);
    check_member("-lemma", "lemma", "lemmas", lemma,
                 Util::map(module.lemmas, [](const Specs::Lemma& l) { return l.name.str(); }));
  }
}

bool analyze(Program& program, const Common::Task& task) {
  if (!CmdLine::verify) return false;
  Decider::clear_summary();
  bool verified = true;
  for (const std::string& name : task.classes) verified &= analyze_class_named(program, name);
  for (const Common::Member& method : task.methods) verified &= analyze_proc_named(program, method);
  for (const Common::Member& lemma : task.lemmas) verified &= prove_lemma_named(program, lemma);
  Decider::print_summary();
  return verified;
}

}  // namespace vanto::Analyze
