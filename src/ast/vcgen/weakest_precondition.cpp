/*
 * Computes weakest preconditions by walking a command tree backwards, from the formula that must
 * hold after a command to the one that must hold before it. Side obligations travel next to that
 * formula as pending entries: plain loops and splits create them, and the rules for composite
 * commands merge them. `wp_proc` starts the walk at the end of the procedure body, makes the entry
 * obligation from the resulting formula, and completes it and the pending ones with definitions
 * and background.
 */
#include "ast/vcgen/weakest_precondition.h"

#include "ast/background.h"
#include "ast/command_walk.h"
#include "ast/lookup.h"
#include "ast/sast/basic_commands.h"
#include "ast/sast/contracts.h"
#include "ast/unhandled.h"
#include "ast/variables.h"
#include "ast/vcgen/straight_line.h"
#include "form/builders.h"
#include "form/match.h"
#include "form/old_state.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/overloaded.h"
#include "util/settings.h"

namespace vanto::Weakest_precondition {

using namespace Ast;
using namespace FormUtil;
using Pendings = std::vector<Pending>;

namespace {

// A region has to be a plain variable, seen through its type annotations. Anything else, such as a
// field of an object, ends in a `Failure` instead of being approximated.
Ident havoc_target(Form region) {
  if (Ident x; match(region, through_types(var(&x)))) return x;
  throw Failure("\nweakest_precondition: havoc does not handle:\n" + PrintForm::wr_form(region) +
                "\n");
}

// Holds what stays the same during a walk, so that the rules pass on only a command and the
// formula after it. `definitions` is a reference and has to outlive the generator. Only the rule
// for `Return` reads `postcondition`.
struct Generator {
  Sast::Site site;
  Form postcondition;
  LoopRules loops;
  const Definitions& definitions;

  // `f` is what must hold after `c`. A `Return` ignores it, because control does not get to the
  // commands behind it.
  Result wp_rec(const Command& c, Form f) const {
    return std::visit(
        Overloaded{
            [&](const Basic& cell) { return wp_bc(cell.command, f); },
            [&](const Seq& seq) { return wp_seq(seq.commands, f); },
            [&](const Choice& choice) { return wp_choice(choice.commands, f); },
            [&](const If& conditional) { return wp_if(conditional, f); },
            [&](const Loop& loop) { return wp_loop(loop, f); },
            [&](const Return& exit) { return Result{Vcgen::wp_return(postcondition, exit.value)}; },
            [&](const auto&) -> Result { AstUtil::fail_uncaught("wp_rec", c); },
        },
        c.node);
  }

  Result wp_seq(const Commands& commands, Form f) const {
    Result result = {f};
    // For `a; b` and `f`, `b` is treated first with `f`, then `a` with the result. Pending entries
    // of the earlier command go in front, so they end up in program order although they are found
    // in reverse. An empty sequence gives back `f`.
    for (auto c = commands.rbegin(); c != commands.rend(); ++c) {
      const Result earlier = wp_rec(*c, result.formula);
      result = {earlier.formula, Util::concat(earlier.pending, result.pending)};
    }
    return result;
  }

  // Either branch may be taken, so the precondition of each one has to hold. Every branch gets its
  // own copy of `f`, which makes the formula grow with nested choices.
  Result wp_choice(const Commands& branches, Form f) const {
    Forms formulas;
    Pendings pending;
    for (const Command& branch : branches) {
      const Result result = wp_rec(branch, f);
      formulas.push_back(result.formula);
      Util::append(pending, result.pending);
    }
    return {smk_and(formulas), pending};
  }

  Result wp_if(const If& c, Form f) const {
    const Result yes = wp_rec(*c.then_branch, f);
    const Result no = wp_rec(*c.else_branch, f);
    return {by_cases(c.condition, yes.formula, no.formula), Util::concat(yes.pending, no.pending)};
  }

  static Form by_cases(Form condition, Form yes, Form no) {
    return smk_and({smk_impl(condition, yes), smk_impl(smk_not(condition), no)});
  }

  Result wp_loop(const Loop& loop, Form f) const {
    if (!loop.invariant) throw Failure("weakest_precondition: loop invariant missing.\n");
    // The loop is recognized by its address, so `singled_out` must point into the very command
    // that is walked; an equal copy would get the usual rule.
    const bool plain = &loop == loops.singled_out || loops.usual == Vcgen::LoopRule::Plain;
    return plain ? wp_loop_plain(loop, loop.invariant->formula, f)
                 : wp_loop_context(loop, loop.invariant->formula, f);
  }

  // An iteration is the pre-body, the test, then the post-body. Before the loop only the invariant
  // is required. The exit and the next iteration become obligations of their own, with the
  // invariant as their sole hypothesis, so a fact known before the loop helps there only if the
  // invariant repeats it.
  Result wp_loop_plain(const Loop& loop, Form invariant, Form f) const {
    const Result exit = wp_rec(*loop.pre_body, smk_impl(smk_not(loop.condition), f));
    const Result body = wp_rec(*loop.post_body, invariant);
    const Result again = wp_rec(*loop.pre_body, smk_impl(loop.condition, body.formula));
    // A split in the pre-body has to lead both to the exit and to the next iteration.
    Pendings in_pre_body = exit.pending;
    // Both walks went over the same pre-body, so their pending lists have the same length and
    // order, and the entries at index `i` belong to the same command.
    for (std::size_t i = 0; i < in_pre_body.size(); ++i)
      in_pre_body[i].formula = smk_and({exit.pending[i].formula, again.pending[i].formula});
    return {invariant,
            Util::concat(
                Pendings{{smk_impl(invariant, again.formula), "LoopInvPreservation"}}, body.pending,
                Pendings{{smk_impl(invariant, exit.formula), "LoopInvImpliesPost"}}, in_pre_body)};
  }

  // Puts the whole loop into one formula: the invariant holds now, and for arbitrary values of the
  // changed variables it leads through one iteration or to `f`. Variables that the loop leaves
  // alone are not generalized, so what is known of them beforehand stays usable. If only `i`
  // changes, an earlier `n > 0` still helps to prove the exit.
  Result wp_loop_context(const Loop& loop, Form invariant, Form f) const {
    const Idents in_pre_body = Sast::changed_vars_of(site, *loop.pre_body);
    // The set must cover both halves of the body. A changed variable left out would keep its value
    // from before the loop in the proof of `f`.
    const Idents modified =
        Util::union_of(in_pre_body, Sast::changed_vars_of(site, *loop.post_body));
    const Result body = wp_rec(*loop.post_body, mk_comment("InvPreservation", invariant));
    // Both outcomes of the test are joined before the pre-body is walked. One walk is enough, and
    // no pending lists have to be paired as in the plain rule.
    const Result top = wp_rec(*loop.pre_body, by_cases(loop.condition, body.formula, f));
    return {smk_and({mk_comment("InvHoldsInitially", invariant),
                     choose(modified, smk_impl(invariant, top.formula))}),
            Util::concat(top.pending, body.pending)};
  }

  Result wp_bc(const BasicCommand& command, Form f) const {
    const auto fact = [](const auto& c) { return mk_comment(c.label, c.formula); };
    return std::visit(
        Overloaded{
            [&](const Skip&) { return Result{f}; },
            [&](const Hint&) { return Result{f}; },
            [&](const VarAssign& c) {
              return Result{Vcgen::choose_assign(definitions, c.target.name, c.rhs.formula, f)};
            },
            [&](const Alloc& c) {
              const Ident x = c.target.name;
              return Result{wp_alloc(x, mk_elem(mk_var(x), mk_var(c.class_name)), f)};
            },
            [&](const ArrayAlloc& c) { return Result{wp_array_alloc(c, f)}; },
            [&](const Assert& c) {
              // The fact has to be proved but is no hypothesis for `f`; `NoteThat` below differs
              // in just this.
              return Result{smk_and({fact(c), f})};
            },
            [&](const NoteThat& c) {
              return Result{smk_and({fact(c), smk_impl(fact(c), f)})};
            },
            [&](const Assume& c) { return Result{smk_impl(fact(c), f)}; },
            [&](const Split& c) {
              // Cuts the proof in two. A split on `x > 0` with label `A` leaves only `x > 0` to
              // prove before it, and the pending `x > 0 --> f` is named `SPLIT_A`. Facts from
              // before the split reach `f` only through the split formula.
              return Result{fact(c), {{smk_impl(c.formula, f), "SPLIT_" + c.label}}};
            },
            [&](const Havoc& c) { return Result{choose(Util::map(c.regions, havoc_target), f)}; },
            [&](const ProcCall& c) {
              return wp_seq(Sast::desugar_procedure_call(site, c).commands, f);
            },
            [&](const auto&) -> Result { AstUtil::fail_uncaught("wp_bc", command); },
        },
        command);
  }

  /// `x` becomes a new object, of which `shape` holds.
  Form wp_alloc(Ident x, Form shape, Form f) const {
    // These facts stand under the assignment to the allocation set, so they speak of the state in
    // which `x` already belongs to it.
    const Form born = smk_and(
        {mk_neq(mk_var(x), mk_null()), shape, Background::get_unalloc_lonely_xid(site.program, x)});
    const Form grown =
        Vcgen::choose_assign(definitions, alloc_set_name, Sast::alloc_with(x), smk_impl(born, f));
    // That `x` was not allocated must stay outside the assignment. Inside, it would speak of the
    // grown set, which contains `x`; the hypothesis would be false and `f` would follow from
    // nothing.
    return choose({x}, smk_impl(mk_notelem(mk_var(x), alloc_set_var()), grown));
  }

  Form wp_array_alloc(const ArrayAlloc& c, Form f) const {
    // Only arrays of one dimension are modelled, and of the new array only the length is fixed.
    if (c.dimensions.size() != 1)
      throw Failure("\nwp_array_alloc: problem with array dimensions.\n");
    const Ident x = c.target.name;
    return wp_alloc(x, mk_eq(mk_arrayLength(mk_var(x)), c.dimensions.front()), f);
  }

  Form choose(const Idents& vars, Form f) const {
    return Vcgen::choose_with_deps(definitions, vars, f).formula;
  }
};

}  // namespace

std::vector<Obligation> wp_proc(const Program& program, const ImplModule& module,
                                const ProcDef& proc, const ProcHeader& header,
                                const Definitions& mapping_defs, LoopRules loops) {
  // Gathers the mapping definitions, those of the module, and those of every specification module
  // of the program. The walk and the completion of the obligations use this same list.
  Definitions definitions = Util::concat(mapping_defs, module.constdefs, module.vardefs);
  for (const SpecModule& spec : program.specs) Util::append(definitions, Vcgen::get_defs(spec));
  const Form post = Sast::concretized_post(program, module, proc, header, proc.body);
  const Form pre = Sast::concretized_pre(program, module, header);

  // With `sast_vc`, reaching the end of the body requires nothing and the entry assumes nothing;
  // `post` then matters only at a `return`.
  const Result body = weakest_precondition(program, module, proc, post, loops, definitions,
                                           proc.body, CmdLine::sast_vc ? mk_true() : post);
  // `old` may go only here, where the current state is the initial one. For `x := x + 1` and the
  // postcondition `x = old x + 1`, the walk gives `x + 1 = old x + 1`, which now becomes `x + 1 =
  // x + 1`. Removed earlier, `old x` would have been changed by the assignment too.
  const Form entry = smk_impl(CmdLine::sast_vc ? mk_true() : pre, remove_old(body.formula));

  const Common::SourcePos position = {AstUtil::must_find_sm(module.name, program).name.str(),
                                      header.name.str()};
  // Computed once, since all obligations are completed from the same definitions.
  const Idents names = Vcgen::defined_names(definitions);
  return Util::map(Util::concat(Pendings{{entry, "InitialPartOfProcedure"}}, body.pending),
                   [&](const Pending& pending) {
                     return mk_obligation(program, module, definitions, names, position, pending);
                   });
}

Result weakest_precondition(const Program& program, const ImplModule& module, const ProcDef& proc,
                            Form postcondition, LoopRules loops, const Definitions& definitions,
                            const Command& c, Form f) {
  return Generator{{program, module, &proc}, postcondition, loops, definitions}.wp_rec(c, f);
}

Obligation mk_obligation(const Program& program, const ImplModule& module,
                         const Definitions& definitions, const Idents& names,
                         const Common::SourcePos& position, const Pending& pending) {
  const Form defined = Vcgen::assume_dependencies(definitions, names, pending.formula);
  return {position, pending.name, Background::add_background_form(program, module.name, defined)};
}

}  // namespace vanto::Weakest_precondition
