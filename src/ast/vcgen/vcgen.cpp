/*
 * Computes what must hold on entry to a procedure by walking its body from the end to the start.
 * `Rules` handles the commands that contain others and hands basic ones to `BasicRules`, which
 * translates them into steps of a `StraightLine`. The goal travels backwards as the argument `f`
 * and the return value, while case splits and plain loops also put separate obligations into one
 * shared vector. `vcs_of_procedure` sets up both classes and closes the final goal.
 */
#include "ast/vcgen/vcgen.h"

#include <span>

#include "ast/background.h"
#include "ast/command_walk.h"
#include "ast/debug_lines.h"
#include "ast/lookup.h"
#include "ast/print_ast.h"
#include "ast/sast/basic_commands.h"
#include "ast/sast/contracts.h"
#include "ast/sast/frames.h"
#include "ast/unhandled.h"
#include "ast/vcgen/straight_line.h"
#include "form/builders.h"
#include "form/hints.h"
#include "form/match.h"
#include "form/old_state.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/overloaded.h"
#include "util/settings.h"

namespace vanto::Vcgen {

using namespace Ast;
using namespace FormUtil;
using PrintForm::wr_form;

namespace {

// `conjoin_goals` looks through the label, so this `False` can replace a whole conjunction without
// losing the reason.
Form unprovable(std::string_view why) { return mk_comment(why, mk_false()); }

Form hinted(const Claim& claim) { return mk_hint_comment(claim.hints, claim.label, claim.formula); }

/// The rules for the basic commands of one procedure.
class BasicRules {
 public:
  BasicRules(const Program& program, const ImplModule& module, const ProcHeader& header,
             const Definitions& mapping_defs, std::vector<Obligation>* obligations)
      : program_(program),
        module_(module),
        place_(header.place),
        position_{AstUtil::must_find_sm(module.name, program).name.str(), header.name.str()},
        definitions_(get_relevant_defs(mapping_defs, module, program)),
        obligations_(obligations) {}

  const Definitions& definitions() const { return definitions_; }

  void add_obligation(std::string name, Form f) const {
    if (!obligations_) return;
    const auto with_definitions = [&](Form g) {
      return assume_dependencies(definitions_, defined_names(definitions_), g);
    };
    // The definitions are wrapped around the result again, so that they are available to what the
    // background adds as well as to `f`.
    const Form closed = with_definitions(
        Background::add_background_form(program_, module_.name, f, with_definitions(f)));
    // Obligations added in the order A, B, C stand as C, B, A. The entry obligation comes first
    // because it is added after the walk.
    obligations_->insert(obligations_->begin(), {position_, std::move(name), closed});
  }

  Form operator()(const BasicCommand& command, Form f) const {
    // A split cuts the proof in two: `formula -> f` becomes an obligation of its own, and the code
    // before the split has only `formula` left to establish. Facts from that code therefore reach
    // `f` only through `formula`.
    if (const auto* split = std::get_if<Split>(&command)) {
      add_obligation("SPLIT_" + split->label, smk_impl(split->formula, f));
      return split->formula;
    }
    if (std::holds_alternative<ProcCall>(command)) return unprovable("ProcedureCallNotDesugared");
    if (const auto* assign = std::get_if<VarAssign>(&command))
      debug([&] {
        return fmt::format("\nApplying assignment substitution [{} -> {}] to formula{}\n",
                           assign->target.name, wr_form(assign->rhs.formula), wr_form(f));
      });
    StraightLine line(definitions_);
    extend(line, command);
    return line.precondition(f);
  }

  /// Can `c` be part of a straight line?
  static bool is_straight(const Command& c) {
    // `Split` needs the goal behind it and `ProcCall` is refused, so `operator()` handles both.
    // Either would end in `fail_uncaught` if it got to `extend`.
    return c.is<Basic>() && !c.is<Split>() && !c.is<ProcCall>();
  }

  void extend(StraightLine& line, const BasicCommand& command) const {
    std::visit(Overloaded{
                   [](const Skip&) {},
                   [](const Hint&) {},
                   [&](const VarAssign& c) { line.assign(c.target.name, c.rhs.formula); },
                   [&](const Alloc& c) { extend_alloc(line, c); },
                   [&](const ArrayAlloc& c) { extend_array_alloc(line, c); },
                   [&](const Assert& c) { line.check(hinted(c)); },
                   [&](const NoteThat& c) {
                     // Checked first, assumed second: over a goal `f` this gives `c and (c -> f)`.
                     // In the other order the fact would be a premise of its own proof.
                     line.check(hinted(c));
                     line.assume(mk_comment(c.label, c.formula));
                   },
                   [&](const Assume& c) {
                     const Form fact = mk_comment(c.label, c.formula);
                     c.about ? line.assume_about(*c.about, fact) : line.assume(fact);
                   },
                   [&](const Havoc& c) { extend_havoc(line, c); },
                   [&](const auto&) { AstUtil::fail_uncaught("wp_bc1", command); },
               },
               command);
  }

 private:
  void extend_havoc(StraightLine& line, const Havoc& havoc) const {
    Idents vars;
    for (Form region : havoc.regions) Util::append(vars, Sast::region_to_id(region, place_));
    // Fewer names than regions means that at least one region yielded no variable. Its change
    // cannot be expressed by a fresh name, so the stretch must fail rather than go on with the old
    // value.
    if (vars.size() < havoc.regions.size()) line.check(unprovable("HavocOfComplexRegion"));
    line.havoc(vars);
  }

  // The order matters. `havoc` comes first so that the facts speak of the new `x`, and `alloc` is
  // assigned last so that "`x` is not in `alloc`" refers to the set before the allocation.
  static void extend_allocation(StraightLine& line, Ident x, const Forms& facts) {
    const Forms fresh = {mk_neq(mk_var(x), mk_null()), mk_notelem(mk_var(x), alloc_set_var())};
    line.havoc({x});
    line.assume(smk_and(Util::concat(fresh, facts)));
    line.assign(alloc_set_name, Sast::alloc_with(x));
  }

  void extend_alloc(StraightLine& line, const Alloc& alloc) const {
    const Ident x = alloc.target.name;
    extend_allocation(line, x,
                      {mk_elem(mk_var(x), mk_var(alloc.class_name)),
                       Background::get_unalloc_lonely_xid(program_, x)});
  }

  void extend_array_alloc(StraightLine& line, const ArrayAlloc& alloc) const {
    const Ident x = alloc.target.name;
    // This check precedes the allocation, so the facts assumed there cannot help to discharge it.
    if (alloc.dimensions.size() != 1) line.check(unprovable("ArrayOfSeveralDimensions"));
    if (const std::optional<Form> length = Sast::array_length_of(alloc, place_))
      extend_allocation(line, x,
                        {Background::get_unalloc_lonely_xid(program_, x),
                         mk_eq(mk_arrayLength(mk_var(x)), *length)});
  }

  const Program& program_;
  const ImplModule& module_;
  /// The procedure's, for the messages about its commands.
  const Util::Place place_;
  const Common::SourcePos position_;
  // Each `StraightLine` refers to this member, so a line must not outlive the rules that supplied
  // it.
  const Definitions definitions_;
  std::vector<Obligation>* const obligations_;
};

/// The rules for the composite commands of one procedure.
class Rules {
 public:
  Rules(const BasicRules& basic, Form postcondition, LoopRule loop_rule)
      : basic_(basic), postcondition_(postcondition), loop_rule_(loop_rule) {}

  // Answers what must hold before `c` so that `f` holds after it. `Return` ignores `f`, since
  // control leaves the procedure there, and uses the procedure's postcondition instead.
  Form wp(const Command& c, Form f) const {
    const Form result = std::visit(
        Overloaded{
            [&](const Basic& cell) { return basic_(cell.command, f); },
            [&](const Seq& seq) { return wp_seq(seq.commands, f); },
            [&](const Choice& choice) {
              // Any of the branches may run, so each has to establish the same `f`.
              return conjoin_goals(
                  Util::map(choice.commands, [&](const Command& b) { return wp(b, f); }));
            },
            [&](const If& conditional) { return wp_if(conditional, f); },
            [&](const Loop& loop) { return wp_loop(loop, f); },
            [&](const Return& exit) { return wp_return(postcondition_, exit.value); },
            [](const PickAny&) { return give_up("pick any not desugared", "PickAnyNotDesugared"); },
            [](const PickWitness&) {
              return give_up("pick witness not desugared", "PickWitnessNotDesugared");
            },
            [&](const auto&) -> Form { AstUtil::fail_uncaught("wp1", c); },
        },
        c.node);
    debug([&] { return "\n\nc:\n" + PrintAst::pr_command(c) + "\n"; });
    debug([&] { return "f:\n" + wr_form(f) + "\n"; });
    debug([&] { return "\nwlp c f = " + wr_form(result) + "\n"; });
    return result;
  }

 private:
  static Form give_up(std::string_view debug_line, std::string_view label) {
    debug(debug_line);
    return unprovable(label);
  }

  /// Takes each straight stretch in one go, unless the debug output is to show every step.
  Form wp_seq(std::span<const Command> commands, Form f) const {
    // Works from the end, and each round shortens `commands` by at least one. For `[a, if, b, c]`
    // with `a`, `b` and `c` straight, the first round takes `b, c` together, the second the `if`
    // and the third `a`.
    while (!commands.empty()) {
      std::size_t start = commands.size();
      if (!Debug::debug_is_on(debug_id))
        while (start > 0 && BasicRules::is_straight(commands[start - 1])) --start;
      f = start < commands.size() ? wp_straight(commands.subspan(start), f)
                                  : wp(commands[--start], f);
      commands = commands.first(start);
    }
    return f;
  }

  Form wp_straight(std::span<const Command> commands, Form f) const {
    StraightLine line(basic_.definitions());
    for (const Command& c : commands) basic_.extend(line, c.as<Basic>()->command);
    return line.precondition(f);
  }

  Form wp_if(const If& c, Form f) const {
    // The else branch is walked first. As obligations go to the front of the vector, those of the
    // then branch end up ahead of it.
    const Form otherwise = smk_impl(mk_not(c.condition), wp(*c.else_branch, f));
    return smk_and({smk_impl(c.condition, wp(*c.then_branch, f)), otherwise});
  }

  Form wp_loop(const Loop& loop, Form f) const {
    if (!loop.invariant) return give_up("loop without loop invariant", "NoLoopInvGiven");
    debug("\nCHECKING LOOP.\n");
    return loop_rule_ == LoopRule::Context ? wp_loop_context(loop, loop.invariant->formula, f)
                                           : wp_loop_plain(loop, loop.invariant->formula, f);
  }

  // A loop runs `pre_body`, tests the condition, then either runs `post_body` and starts over or
  // leaves. One iteration from an arbitrary state that satisfies the invariant stands for all of
  // them.
  Form wp_loop_context(const Loop& loop, Form invariant, Form f) const {
    const Idents in_pre_body = Sast::modified_vars_of(*loop.pre_body);
    const Idents modified = Util::union_of(in_pre_body, Sast::modified_vars_of(*loop.post_body));
    const Form preserved = wp(*loop.post_body, mk_comment("InvPreservation", invariant));
    const Form at_test =
        smk_and({smk_impl(loop.condition, preserved), smk_impl(mk_not(loop.condition), f)});
    const Form iteration = smk_impl(invariant, wp(*loop.pre_body, at_test));
    // Only the second conjunct gets fresh names; the first speaks of the state in which the loop
    // is reached. If the loop changes `i` but not `n`, an earlier fact `n > 0` stays usable in the
    // iteration, while what is needed about `i` must come from the invariant.
    return smk_and({mk_comment("InvHoldsInitially", invariant),
                    choose_with_deps(basic_.definitions(), modified, iteration).formula});
  }

  Form wp_loop_plain(const Loop& loop, Form invariant, Form f) const {
    const Form preserved = wp(*loop.post_body, invariant);
    Debug::msg([&] { return "\nConcretized inv:\n" + wr_form(invariant) + "\n"; });
    Debug::msg([&] { return "\nwp s2 concretized_inv:\n" + wr_form(preserved) + "\n"; });
    const auto from_top = [&](Form at_test) {
      // Both obligations start at the top of the loop with no link to the code before it. A fact
      // such as `n > 0` must be part of the invariant even if the loop never changes `n`.
      return smk_impl(invariant, wp(*loop.pre_body, at_test));
    };
    basic_.add_obligation("LoopInvPreservation", from_top(smk_impl(loop.condition, preserved)));
    basic_.add_obligation("LoopInvImpliesPost", from_top(smk_impl(mk_not(loop.condition), f)));
    // The two obligations cover preservation and exit, so the code before the loop only has to
    // establish the invariant.
    return invariant;
  }

  const BasicRules& basic_;
  const Form postcondition_;
  const LoopRule loop_rule_;
};

}  // namespace

std::vector<Obligation> vcs_of_procedure(const Program& program, const ImplModule& module,
                                         const ProcDef& proc, const ProcHeader& header,
                                         const Definitions& mapping_defs, LoopRule loop_rule) {
  const Form pre = Sast::concretized_pre(program, module, header);
  debug([&] { return "\nConcretized pre: " + wr_form(pre); });
  const Form post = Sast::concretized_post(program, module, proc, header, proc.body);

  std::vector<Obligation> obligations;
  const BasicRules basic(program, module, header, mapping_defs, &obligations);
  const Rules rules(basic, post, loop_rule);
  // On entry, the old values are the current ones.
  if (CmdLine::sast_vc) {
    Util::voice().msg("Using VC generation from simplified Ast.\n");
    // The goal is `True` and `pre` is no premise, so the desugared body has to carry the contract
    // in its own commands. `post` still applies at a `return`.
    basic.add_obligation("", remove_old(rules.wp(proc.body, mk_true())));
  } else {
    Util::voice().msg("Using direct VC generation.\n");
    basic.add_obligation("InitialPartOfProcedure",
                         mk_impl(pre, remove_old(rules.wp(proc.body, post))));
  }
  return obligations;
}

BasicRule wp_bc(const Program& program, const ImplModule& module, const ProcHeader& header,
                const Definitions& mapping_defs, std::vector<Obligation>* obligations) {
  // The rule keeps references to `program` and `module` and the pointer `obligations`, so what
  // they refer to must outlive it.
  return BasicRules(program, module, header, mapping_defs, obligations);
}

// Where the postcondition says that the result is positive, `return 5` has to establish `5 > 0`.
// Without a value nothing is substituted.
Form wp_return(Form postcondition, std::optional<Form> value) {
  return mk_comment("ReturnStatement",
                    value ? subst({{result_name, *value}}, postcondition) : postcondition);
}

}  // namespace vanto::Vcgen
