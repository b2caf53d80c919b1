#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <set>

#include "ast/lookup.h"
#include "ast/program_tables.h"
#include "ast/variables.h"
#include "ast/vcgen/class_obligations.h"
#include "decision/statistics.h"
#include "driver/analyze.h"
#include "form/builders.h"
#include "form/decorations.h"
#include "form/match.h"
#include "util/command_line.h"
#include "util/errors.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/settings.h"

namespace vanto::Analyze {

using namespace Ast;
using namespace FormUtil;

namespace {

/// What the guard `this ~= null` would mend: an invariant over the objects of its class, written
/// without that guard.
bool guard_would_mend(const Invariant& invariant) {
  TypedIdents vars;
  Form written;
  if (!match(strip_types(remove_comments(invariant.formula)),
             binder(Forall, &vars, op(Impl, _, &written))) ||
      vars.size() != 1 || vars[0].name != this_name) {
    return false;
  }
  return !match(written, op(Impl, op(Not, op(Eq, named(this_name), mk_null())), _));
}

/// Tells at its place of an invariant whose obligation of the initial state was not proved.
void tell_unshown(Ident module, const Invariant& invariant) {
  const Util::Words name =
      invariant.name.empty()
          ? Util::Words("An invariant of {}", module)
          : Util::Words("The invariant {} of {}", Util::Quote(invariant.name), module);
  const Util::Words unshown(
      "{} is not shown to hold in the initial state, where null is the only object, so the "
      "methods that assume it may rest on a contradiction, and none of them is verified.",
      name);
  if (!guard_would_mend(invariant)) return Util::voice().note(invariant.place, "{}", unshown);
  const std::string_view text = invariant.place.text;
  const std::string guarded =
      text.empty() ? "this ~= null --> ..." : fmt::format("this ~= null --> ({})", text);
  Util::voice().note(invariant.place,
                     "{} Where it is false of null, over which it ranges too, write it as \"{}\".",
                     unshown, Util::Quote(guarded));
}

/// The initial states that the run has shown. Every method assumes the invariants of its class
/// and the public ones of every other, so it is verified only where they hold in a state; each is
/// shown once a run, as the class's "_INIT".
class InitialStates {
 public:
  explicit InitialStates(const Program& program) : program_(program) {}

  /// Proves the obligations of the initial state of `module`, or of its public part.
  bool show(const ImplModule& module, Vcgen::InitialPart part) {
    // The whole initial state shows its public part too.
    if (const auto whole = shown_.find({&module, Vcgen::InitialPart::Whole});
        whole != shown_.end() && whole->second)
      return true;
    const auto [entry, fresh] = shown_.try_emplace({&module, part}, false);
    if (fresh) entry->second = prove(module, part);
    return entry->second;
  }

  /// Shows what the methods of `module` assume of the classes: the whole initial state of
  /// `module` and of the classes that it claims, and the public part of every other class's.
  bool assumed_by(const ImplModule& module) {
    bool shown = show(module, Vcgen::InitialPart::Whole);
    for (const ImplModule* claimed : AstUtil::impl_modules_claimed_by(module, program_))
      shown = show(*claimed, Vcgen::InitialPart::Whole) && shown;
    return every_public_part_shown() && shown;
  }

 private:
  bool prove(const ImplModule& module, Vcgen::InitialPart part) const {
    std::vector<std::pair<const Mapping*, std::vector<Vcgen::InitialObligation>>> mappings;
    for (const Mapping* mapping : AstUtil::mappings_of(program_, module))
      mappings.emplace_back(mapping, Vcgen::vcs_of_initial_state(program_, *mapping, part));
    // A class of which nothing is assumed has nothing to show, and no run to print.
    if (part == Vcgen::InitialPart::Public &&
        std::ranges::all_of(mappings, [](const auto& m) { return m.second.empty(); }))
      return true;
    const std::string run_name = fmt::format("{}{}", module.name, CmdLine::init_name);
    Util::Voice& voice = Util::voice();
    std::set<std::string> told;
    voice.amsg(Util::verbose ? fmt::format("\nNow analyzing: ==== Initial State of the class {} "
                                           "====\n",
                                           module.name)
                             : "\n[" + run_name + ":");
    return std::ranges::all_of(mappings, [&](const auto& entry) {
      const auto& [mapping, obligations] = entry;
      voice.msg([&] { return fmt::format("Checking initial state of class {}\n", module.name); });
      return process_obligations(
          run_name,
          Util::map(obligations, [](const Vcgen::InitialObligation& o) { return o.obligation; }),
          [&](std::size_t i) {
            // A public invariant has an obligation in each view of the class, and is told once.
            const Invariant* invariant = obligations[i].invariant;
            if (invariant &&
                told.insert(
                        Util::placed(invariant->place, "{}", Util::Quote(invariant->name)).str())
                    .second)
              tell_unshown(module.name, *invariant);
          });
    });
  }

  /// Whether the public part of every class's initial state is shown; asked once a run, for every
  /// method assumes all of them.
  bool every_public_part_shown() {
    if (!every_public_part_shown_) {
      bool shown = true;
      for (const ImplModule& module : program_.impls)
        shown = show(module, Vcgen::InitialPart::Public) && shown;
      every_public_part_shown_ = shown;
    }
    return *every_public_part_shown_;
  }

  const Program& program_;
  std::map<std::pair<const ImplModule*, Vcgen::InitialPart>, bool> shown_;
  std::optional<bool> every_public_part_shown_;
};

/// None: the preservation of the representation is not checked.
bool check_invariants_rep(const Program& program, const ImplModule& module) {
  Util::Voice& voice = Util::voice();
  voice.amsg(Util::verbose ? fmt::format("\nNow analyzing: ==== Rep Preservation of the class {} "
                                         "====\n",
                                         module.name)
                           : fmt::format("\n[{}{}:", module.name, CmdLine::rep_name));
  const bool preserved =
      std::ranges::all_of(AstUtil::mappings_of(program, module), [&](const Mapping* mapping) {
        voice.msg([&] { return fmt::format("Checking rep of class {}\n", module.name); });
        return process_obligations(fmt::format("{}{}", module.name, CmdLine::rep_name),
                                   Vcgen::vcs_of_rep(program, *mapping));
      });
  if (!Util::verbose) voice.amsg("]\n");
  return preserved;
}

/// Runs the checks in order; under -failfast only up to the first that fails.
bool check_all(const std::vector<std::function<bool()>>& checks) {
  bool all_hold = true;
  for (const auto& check : checks)
    if (all_hold || !CmdLine::fail_fast) all_hold = check() && all_hold;
  return all_hold;
}

/// A method of `module`, verified only with what it assumes.
bool analyze_method(Program& program, InitialStates& initial, ImplModule& module, ProcDef& proc) {
  const bool assumed = initial.assumed_by(module);
  if (!assumed && CmdLine::fail_fast) return false;
  const bool proved = analyze_proc(program, module, proc);
  if (proved && !assumed) {
    Decider::withdraw_verified_methods(
        static_cast<int>(AstUtil::mappings_of(program, module).size()));
  }
  return proved && assumed;
}

bool analyze_class_named(Program& program, InitialStates& initial, const std::string& name) {
  Util::voice().amsg("\nAnalyzing class " + name + ".\n");
  ImplModule& module = AstUtil::must_find_im(name, program);

  std::vector<std::function<bool()>> checks = {
      [&] { return initial.show(module, Vcgen::InitialPart::Whole); },
      [&] { return check_invariants_rep(program, module); }};
  for (ProcDef& proc : module.procs)
    checks.emplace_back([&] { return analyze_method(program, initial, module, proc); });
  return check_all(checks);
}

bool analyze_proc_named(Program& program, InitialStates& initial, const Common::Member& method) {
  ImplModule& module = AstUtil::must_find_im(method.class_name, program);
  if (method.name == CmdLine::init_name) return initial.show(module, Vcgen::InitialPart::Whole);
  if (method.name == CmdLine::rep_name) return check_invariants_rep(program, module);
  return analyze_method(program, initial, module, AstUtil::must_find_proc(method.name, module));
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
  InitialStates initial(program);
  bool verified = true;
  for (const std::string& name : task.classes)
    verified &= analyze_class_named(program, initial, name);
  for (const Common::Member& method : task.methods)
    verified &= analyze_proc_named(program, initial, method);
  for (const Common::Member& lemma : task.lemmas) verified &= prove_lemma_named(program, lemma);
  Decider::print_summary();
  return verified;
}

}  // namespace vanto::Analyze
