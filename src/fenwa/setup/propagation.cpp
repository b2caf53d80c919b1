#include "fenwa/setup/propagation.h"

#include <algorithm>

#include "fenwa/formulas.h"
#include "fenwa/services.h"
#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/simplifying_builders.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/overloaded.h"

namespace vanto::FenwaProgram {

using namespace FormUtil;
using FenwaUtil::split_conjuncts;

namespace {

/// The postcondition is checked at the exit, so the assertions just before it need not repeat it.
void remove_asserted_postconds(const Program& program, BasicCommands& commands) {
  Forms post;
  for (const PendingAssertion& assertion : get_location(program, program.final_pp).asserts)
    Util::append(post, split_conjuncts(assertion.formula));
  const auto is_extra = [&](Form f) {
    return std::ranges::none_of(post, [&](Form g) { return equal(f, g); });
  };
  for (auto c = commands.rbegin(); c != commands.rend(); ++c) {
    auto* assertion = std::get_if<Ast::Assert>(&*c);
    if (!assertion) break;
    assertion->formula = smk_and(Util::filter(split_conjuncts(assertion->formula), is_extra));
  }
}

/// Follows the commands of one transition. Only assignments change the state, so an assumption is
/// moved in front of them by its weakest precondition.
class Normalizer {
 public:
  Normalizer(const Program& program, const TypedIdents& havoc) : program_(program) {
    command.havoc = havoc;
  }

  void add(const Ast::BasicCommand& c) {
    std::visit(Overloaded{
                   [&](const Ast::Assert& a) { check(a.formula); },
                   [&](const Ast::NoteThat& note) {
                     check(note.formula);
                     assume(note.formula, note.label);
                   },
                   [&](const Ast::Assume& a) { assume(a.formula, a.label); },
                   [](const Ast::Split&) {},
                   [](const Ast::Skip&) {},
                   [&](const auto&) { command.commands.push_back(c); },
               },
               c);
  }

  GuardedCommand command;
  std::vector<PendingAssertion> asserts;

 private:
  void check(Form f) {
    if (f != mk_true()) asserts.push_back({{command.havoc, labelled_guard_, command.commands}, f});
  }

  void assume(Form f, const std::string& label) {
    const Form at_start = program_.wp(command.commands, f);
    const Form labelled = mk_comment(label, at_start);
    // The type facts of temporaries are later told by their labels.
    command.guard = smk_and({command.guard, label.ends_with("_type") ? labelled : at_start});
    labelled_guard_ = smk_and({labelled_guard_, labelled});
  }

  const Program& program_;
  Form labelled_guard_;
};

/// The background speaks of the state before the havoc, and the guard of that after it. The
/// candidates must not help: they are checked only on the way to a loop, and this may be the way.
bool is_infeasible(const Program& program, const GuardedCommand& gc) {
  if (gc.guard == mk_false()) return true;
  const Form facts = smk_and(program.background);
  const Form taken = smk_and({FenwaUtil::havoc_vars(gc.havoc, facts), gc.guard});
  return FenwaUtil::decider().decide_fast(FenwaUtil::no_context(), mk_impl(taken, mk_false()));
}

void process_location(const Program& program, Location& location) {
  for (auto& [gc, target] : std::exchange(location.transitions, {})) {
    gc.commands.emplace_back(Ast::Assert{{{smk_and(program.loop_cands)}}});
    if (is_exit_pp(program, target)) remove_asserted_postconds(program, gc.commands);

    Normalizer normal(program, gc.havoc);
    for (const Ast::BasicCommand& c : gc.commands) normal.add(c);
    if (is_infeasible(program, normal.command)) continue;
    location.transitions.push_back({normal.command, target});
    Util::append(location.asserts, normal.asserts);
  }
}

/// No transition leads back to the initial location, so a state that is stuck there is of no
/// interest. What a guard says of a havocked variable is not about that state.
void propagate_initial_assumes(Program& program) {
  std::vector<Transition>& transitions = initial_location(program).transitions;
  if (transitions.empty()) return;
  Forms common = split_conjuncts(transitions.front().command.guard);
  for (const auto& [gc, target] : transitions) {
    common = Util::intersect(common, split_conjuncts(gc.guard));
    std::erase_if(common, [&](Form f) { return contains_any_var(f, gc.havoc); });
  }
  for (auto& [gc, target] : transitions)
    gc.guard = smk_and(Util::difference(split_conjuncts(gc.guard), common));
  program.precondition = smk_and(Util::concat(Forms{program.precondition}, common));
}

}  // namespace

void propagate_asserts_assumes(Program& program) {
  for (auto& [pp, location] : program.locations) process_location(program, location);
  propagate_initial_assumes(program);
}

GuardedCommand elim_gc_havoc(Program& program, const GuardedCommand& gc) {
  SubstMap chosen;
  BasicCommands assignments;
  for (const TypedIdent& v : gc.havoc) {
    const Ident fresh = Util::fresh_name(v.name);
    program.var_names.insert(program.var_names.begin(), fresh);
    chosen.push_back({v.name, mk_typedvar(fresh, v.type)});
    assignments.emplace_back(Ast::VarAssign{v, chosen.back().value});
  }
  return {{}, subst(chosen, gc.guard), Util::concat(assignments, gc.commands)};
}

void eliminate_havocs(Program& program) {
  const Reachability graph(program);
  for (auto& [pp, location] : program.locations)
    if (!graph.on_cycle(pp))
      for (Transition& t : location.transitions) t.command = elim_gc_havoc(program, t.command);
}

}  // namespace vanto::FenwaProgram
