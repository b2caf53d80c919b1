/*
 * Walks the body forward with a set of open paths and turns them into the transitions of a graph.
 * A basic command is appended to the open paths, a branch yields the paths of both sides, and loop
 * heads, returns and some havocs close the paths at a location. A state without paths means that
 * control does not go on. The contract is prepared before the walk, because each location is
 * created with its predicates and background; the rest of the program's fields are filled in
 * afterwards.
 */
#include "fenwa/setup/conversion.h"

#include <algorithm>

#include "ast/command_builders.h"
#include "ast/command_walk.h"
#include "ast/lookup.h"
#include "ast/sast/basic_commands.h"
#include "ast/vcgen/vcgen.h"
#include "fenwa/formulas.h"
#include "fenwa/options.h"
#include "fenwa/setup/contract.h"
#include "fenwa/setup/specvar_predicates.h"
#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/connectives.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/simplifying_builders.h"
#include "form/special_predicates.h"
#include "form/type_builders.h"
#include "util/lists.h"
#include "util/overloaded.h"
#include "util/settings.h"

namespace vanto::FenwaInterface {

using namespace FormUtil;
using namespace FenwaPred;
using namespace FenwaProgram;

namespace {

/// What has run since the location at `source`. The guard is true.
struct Path {
  ProgramPoint source;
  // Its havoc takes place before its commands, whatever their order in the body. `add_havoc` has
  // to make sure that this changes nothing.
  GuardedCommand command;
};

/// The ways in which control gets to the place that the conversion has reached, and the predicates
/// that their sources are to track.
struct State {
  Preds preds;
  std::vector<Path> paths;
};

State start_at(ProgramPoint pp) { return {{}, {{pp, gc_skip()}}}; }

// The predicates are not kept apart by branch: after a join, the source of each path tracks those
// of both sides.
State append_seqs(const State& a, const State& b) {
  return {union_preds(a.preds, b.preds), Util::concat(a.paths, b.paths)};
}

/// Does it matter to `c` whether the variables are havocked before it or after it?
bool is_havoc_effected(const TypedIdents& vars, const Ast::BasicCommand& c) {
  const auto* assign = std::get_if<Ast::VarAssign>(&c);
  bool effected = assign && lookup_type(vars, assign->target.name);
  AstUtil::for_each_formula(Ast::Basic{c}, [&](Form f) { effected |= contains_any_var(f, vars); });
  return effected;
}

/// The assumption without what it says of the classes of objects.
Form remove_type_annot(const Idents& class_names, const Ast::Assume& assume) {
  // An assumption with such a label is dropped whole. From others, just the conjuncts `x : C` go,
  // where `C` is the name of a class; membership in any other set is kept.
  if (assume.label.ends_with("type")) return mk_true();
  return smk_and(Util::filter(get_conjuncts(assume.formula), [&](Form conjunct) {
    Ident set;
    return !match(conjunct, op(Elem, _, through_types(var(&set)))) ||
           !Util::contains(class_names, set);
  }));
}

Forms with_label(std::string_view label, const Forms& facts) {
  return Util::map(facts, [&](Form fact) { return mk_comment(label, fact); });
}

class Converter {
 public:
  explicit Converter(const Subject& subject)
      : subject_(subject),
        vocabulary_(subject),
        contract_(get_pre_and_post(subject, vocabulary_)) {}

  Program convert() {
    program_.initial_pp = AstUtil::fresh_program_point();
    program_.final_pp = AstUtil::fresh_program_point();
    // Must come before the first call of `location_at`, which copies these predicates into each
    // new location.
    collect_contract_preds();
    for (Form conjunct : contract_.postcondition)
      location_at(program_.final_pp).asserts.push_back({gc_skip(), conjunct});
    // Creates the exit even if the postcondition has no conjuncts.
    location_at(program_.final_pp);

    // The paths that are still open at the end of the body fall through to the exit.
    add_location(program_.final_pp, convert(start_at(program_.initial_pp), subject_.proc.body));
    Location& initial = location_at(program_.initial_pp);
    // `entry_preds_` is complete only now, since the whole body can add to it.
    initial.preds = union_preds(entry_preds_, initial.preds);
    fill_in_contract();
    // This empties `program_`, so a converter can be used once.
    return std::move(program_);
  }

 private:
  void collect_contract_preds() {
    const Form both = mk_and({contract_.concretized_pre, contract_.concretized_post});
    const Preds specvars = collect_preds(vocabulary_, get_candidates(vocabulary_, both));
    Idents skolems;
    for (const Skolem& skolem : contract_.post_skolems)
      Util::append(skolems, names_of(skolem.vars));
    const Preds olds = collect_old_preds(vocabulary_, skolems, smk_and(contract_.postcondition));
    contract_preds_ = union_preds(union_preds({null_decl()}, specvars), olds);
  }

  void fill_in_contract() {
    const auto& [program, module, proc, header, mapping_defs] = subject_;
    program_.name = AstUtil::c_name(module.name, proc.header.name).str();
    program_.wp = [rule = Vcgen::wp_bc(program, module, header, mapping_defs)](
                      const BasicCommands& commands, Form f) {
      // Goes from the last command to the first. For `x := 1; y := x` and the formula `y = 1`, the
      // steps give `x = 1` and then `1 = 1`.
      for (auto c = commands.rbegin(); c != commands.rend(); ++c) f = rule(*c, f);
      return FenwaUtil::tidy(f);
    };
    program_.env = vocabulary_.env;
    program_.var_names = Util::concat(names_of(program_.env), special_predicate_names());
    program_.skolems = contract_.post_skolems;
    program_.vardefs = vocabulary_.vardefs;
    program_.background = with_label("background", contract_.background);
    program_.precondition = contract_.precondition;
    program_.loop_cands = contract_.loop_cands;
    // The candidates are assumed at every location. Without refinement nothing checks them but the
    // verification conditions, and those only at the loop heads.
    if (!FenwaOptions::refine && has_havoc_location_)
      program_.precondition = smk_and(
          Util::concat(Forms{program_.precondition}, std::exchange(program_.loop_cands, {})));
  }

  Location& location_at(ProgramPoint pp) {
    const auto [entry, is_new] = program_.locations.try_emplace(pp);
    Location& location = entry->second;
    if (!is_new) return location;
    location.pp = pp;
    location.context = with_label(FenwaUtil::background_label, contract_.background);
    location.preds = contract_preds_;
    // The contract predicates are shared, but each location inherits its copy to itself alone.
    for (PredDecl& pred : location.preds) pred.pred_props.inherit_to = {pp};
    for (const TypedIdent& witness : contract_.pre_skolems)
      location.preds = union_preds(location.preds, {add_var_pred_decl(pp, witness)});
    return location;
  }

  /// Ends all paths of the state at `target`.
  void add_location(ProgramPoint target, const State& state) {
    // The target is created even if no path leads to it, as for a loop that follows a `return`.
    location_at(target);
    for (const Path& path : state.paths) {
      Location& source = location_at(path.source);
      // The predicates go to the source and not to the target: they come from facts met on the
      // way, and must be tracked where that way begins.
      source.preds = union_preds(source.preds, state.preds);
      source.transitions.push_back({path.command, target});
    }
  }

  static State add_cmd(State state, const Ast::BasicCommand& c) {
    for (Path& path : state.paths) path.command.commands.push_back(c);
    return state;
  }

  /// Adds a command of kind `T`, which states `f`.
  template <class T>
  State add_fact(State state, Form f, const std::string& label = "") {
    // A predicate about the old state is tracked from the entry, together with its counterpart
    // without `old`, because there the two have the same value. Other predicates belong to the
    // sources of the open paths.
    for (const PredDecl& pred : collect_preds(vocabulary_, get_candidates(vocabulary_, f))) {
      Preds& home = is_old(pred) ? entry_preds_ : state.preds;
      home = union_preds(home, is_old(pred) ? Preds{pred, unold_pred(pred)} : Preds{pred});
    }
    T command{};
    command.formula = vocabulary_.translate(f);
    command.label = label;
    return add_cmd(std::move(state), command);
  }

  State add_assignment(State state, Ident x, Form value) {
    // The whole equation is translated, and its right side is then taken as the value to assign.
    const Form assigned = vocabulary_.translate(mk_eq(mk_var(x), value));
    // A variable with a definition is not assigned, since its value follows from the variables
    // that define it.
    if (vocabulary_.is_defined(x)) return state;
    const Type type = lookup_type(vocabulary_.env, x).value_or(Type::universe());
    return add_cmd(std::move(state), Ast::VarAssign{{x, type}, skip_types(assigned.args()[1])});
  }

  State add_assertion(State state, const Ast::Assert& c) {
    // The assertion of the postcondition is replaced by the prepared one, so that it speaks of the
    // same skolem constants as the precondition. Its predicates are already in `contract_preds_`.
    if (!equal(c.formula, contract_.concretized_post))
      return add_fact<Ast::Assert>(std::move(state), c.formula, c.label);
    return add_cmd(std::move(state), Ast::Assert{{{smk_and(contract_.postcondition)}}});
  }

  /// An assumption of `False` is a return, or else ends a branch that exists only to be checked.
  State add_assumption(State state, const Ast::Assume& c) {
    if (c.formula == mk_false()) {
      // For a return the `False` is left out: with it the transition could never be taken, and the
      // postcondition would hold there trivially. Any other `False` is kept, which makes the
      // transition infeasible. In both cases no path stays open.
      add_location(program_.final_pp, c.label == return_label ? state : add_cmd(state, c));
      return {};
    }
    const Form fact = CmdLine::background
                          ? c.formula
                          : remove_type_annot(AstUtil::get_class_names(subject_.program), c);
    return add_fact<Ast::Assume>(std::move(state), fact, c.label);
  }

  State add_havoc(State state, const Ast::Havoc& c) {
    TypedIdents vars;
    for (Form region : c.regions) {
      for (Ident x : Sast::region_to_id(region, subject_.header.place)) {
        if (vocabulary_.is_defined(x) || lookup_type(vars, x)) continue;
        // The result is dropped; the call is made for what it does to the vocabulary, in which the
        // type is looked up next.
        vocabulary_.translate(region);
        vars.push_back({x, lookup_type(vocabulary_.env, x).value_or(Type::universe())});
      }
    }
    const auto is_effected = [&](const Path& path) {
      return std::ranges::any_of(path.command.commands, [&](const Ast::BasicCommand& earlier) {
        return is_havoc_effected(vars, earlier);
      });
    };
    // One affected path is enough to close them all at a new location, from which the havoc can
    // come first. For `z := 1; havoc y` there is no cut: the transition havocs `y` and then sets
    // `z`.
    if (std::ranges::any_of(state.paths, is_effected)) {
      const ProgramPoint cut = AstUtil::fresh_program_point();
      add_location(cut, state);
      state = start_at(cut);
      has_havoc_location_ = true;
    }
    for (Path& path : state.paths) path.command.havoc = Util::union_of(path.command.havoc, vars);
    return state;
  }

  State convert(State s, const Ast::BasicCommand& command) {
    const auto not_desugared = [](const std::string& what) -> State {
      throw Failure("Fenwa: " + what + " should have been desugared: use option -sastvc.");
    };
    return std::visit(
        Overloaded{
            [&](const Ast::VarAssign& c) {
              return add_assignment(s, c.target.name, c.rhs.formula);
            },
            [&](const Ast::Assert& c) { return add_assertion(s, c); },
            [&](const Ast::NoteThat& c) { return add_fact<Ast::NoteThat>(s, c.formula, c.label); },
            [&](const Ast::Split& c) { return add_fact<Ast::Split>(s, c.formula, c.label); },
            [&](const Ast::Assume& c) { return add_assumption(s, c); },
            [&](const Ast::Havoc& c) { return add_havoc(s, c); },
            [&](const Ast::Hint& c) {
              // A hint runs nothing: it leaves the paths alone and adds predicates for their
              // sources.
              return State{union_preds(s.preds, tracked_preds(vocabulary_, c.tracked_specvar,
                                                              subject_.header.place)),
                           s.paths};
            },
            [&](const Ast::Alloc&) { return not_desugared("new statement"); },
            [&](const Ast::ArrayAlloc&) { return not_desugared("new statement"); },
            [&](const Ast::ProcCall&) { return not_desugared("procedure call"); },
            // The others change no state.
            [&](const auto&) { return s; },
        },
        command);
  }

  State convert_loop(const State& before, const Ast::Loop& loop) {
    add_location(loop.point, before);
    // What is known from before the loop is not carried along: the paths in the body start afresh
    // at the head, which is reached both from outside and from the end of the body.
    State top = start_at(loop.point);
    if (loop.invariant) top = add_fact<Ast::NoteThat>(top, loop.invariant->formula);
    // The commands before the test run in each round, also in the last one. Both the way back to
    // the head and the way out therefore continue from this state.
    const State at_test = convert(top, *loop.pre_body);
    add_location(loop.point,
                 convert(add_fact<Ast::Assume>(at_test, loop.condition), *loop.post_body));
    return add_fact<Ast::Assume>(at_test, smk_not(loop.condition));
  }

  // Paths multiply: if neither branch closes any, two conditionals in sequence turn one open path
  // into four.
  State convert_if(const State& state, const Ast::If& c) {
    const State yes = convert(add_fact<Ast::Assume>(state, c.condition), *c.then_branch);
    const State no = convert(add_fact<Ast::Assume>(state, smk_not(c.condition)), *c.else_branch);
    return append_seqs(yes, no);
  }

  State convert(State state, const Ast::Command& command) {
    if (const auto* basic = command.as<Ast::Basic>())
      return convert(std::move(state), basic->command);
    if (const auto* loop = command.as<Ast::Loop>()) return convert_loop(state, *loop);
    if (const auto* conditional = command.as<Ast::If>()) return convert_if(state, *conditional);
    if (const auto* choice = command.as<Ast::Choice>()) {
      // Starts without paths, so a choice with no branches ends control. Each branch continues
      // from the same `state`, not from the one before it.
      State joined;
      for (const Ast::Command& branch : choice->commands)
        joined = append_seqs(joined, convert(state, branch));
      return joined;
    }
    if (const auto* exit = command.as<Ast::Return>()) {
      // The value is assigned to the result variable before the paths end, so that the
      // postcondition can speak of it.
      if (exit->value) state = add_assignment(std::move(state), Ast::result_name, *exit->value);
      add_location(program_.final_pp, state);
      return {};
    }
    for (const Ast::Command* step : AstUtil::children(command))
      state = convert(std::move(state), *step);
    return state;
  }

  const Subject& subject_;
  // Must be declared before `contract_`: members are initialized in the order of declaration, and
  // the contract is translated with this vocabulary and extends it.
  Vocabulary vocabulary_;
  const PreAndPost contract_;
  Program program_;
  /// Every location tracks these.
  Preds contract_preds_;
  /// The pre-state predicates of the body, with their counterparts.
  Preds entry_preds_;
  bool has_havoc_location_ = false;
};

}  // namespace

Program convert_proc(const Subject& subject) { return Converter(subject).convert(); }

}  // namespace vanto::FenwaInterface
