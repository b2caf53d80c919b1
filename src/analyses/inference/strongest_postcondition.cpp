/*
 * Carries a formula forward through commands: given what holds before, it computes what holds
 * after. `sp_basic` treats one basic command and names the overwritten values afresh, leaving
 * those names free in a `Post`. On top of it, `sp_bc_asserts` and `sp_noloops` quantify the names
 * away and collect what has to be proved, while `Unroller` follows loops by their invariants or by
 * a fixed number of rounds. Calls and other compound proof steps must have been desugared before,
 * since they end in a failure.
 */
#include "analyses/inference/strongest_postcondition.h"

#include "ast/ast.h"
#include "ast/print_ast.h"
#include "ast/unhandled.h"
#include "decision/decider.h"
#include "form/builders.h"
#include "form/definitions.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "util/debug.h"
#include "util/format.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/overloaded.h"

namespace vanto::Strongest_postcondition {

using namespace Ast;
using namespace FormUtil;
using PrintForm::short_string_of_form;

namespace {

constexpr auto debug_id = Debug::register_debug_module("Strongest_postcondition");

void debug(LazyText text) { Debug::debug_lmsg(debug_id, 1, text); }

/// Fresh names for the values that some variables had before a command.
class OldValues {
 public:
  // `vars_` and `renaming_` are built in step, one entry for each changed variable. Without
  // changes the renaming is empty and formulas stay as they are.
  explicit OldValues(const TypedIdents& changed = {}) {
    for (const auto& [x, type] : changed) {
      vars_.push_back({Util::fresh_name(x), type});
      renaming_.push_back({x, mk_var(vars_.back().name)});
    }
  }

  const TypedIdents& vars() const { return vars_; }
  /// `f` as it read before the command.
  Form operator()(Form f) const { return subst(renaming_, f); }

 private:
  TypedIdents vars_;
  SubstMap renaming_;
};

/// A postcondition in which the old values are free.
struct Post {
  Form formula;
  TypedIdents old_values;

  Form closed() const { return smk_exists(old_values, formula); }
  // Eliminates old values that an equation in the formula defines. The list of names is passed on
  // in full, so it may hold names that no longer occur.
  Post without_defined_values() const {
    return {smk_fixand_eq(names_of(old_values), formula), old_values};
  }
};

// Both the right-hand side and `f` speak of the state before, so both are renamed; otherwise `x :=
// x + 1` would claim `x = x + 1`. From `x = 5` it gives `x = x0 + 1` and `x0 = 5`, where `x0` is
// the fresh name, and eliminating `x0` leaves `x = 5 + 1`.
Post sp_assignment(const TypedIdent& x, Form value, Form f) {
  const OldValues old({x});
  return Post{smk_and({mk_def(x.name, old(value)), old(f)}), old.vars()}.without_defined_values();
}

// The returned value is assigned to the result variable, at the universal type because no type is
// at hand here. A bare return changes nothing.
Post sp_return(const Return& exit, Form f) {
  return exit.value ? sp_assignment({result_name, Type::universe()}, *exit.value, f) : Post{f};
}

// An allocation changes two variables, the target and the set of allocated objects, so both get
// old values. The new set is the old one with the target added. The length is read in the old
// state, since its expression may mention the target that is being overwritten.
Post sp_allocation(const TypedIdent& target, Ident class_name, std::optional<Form> length, Form f) {
  const OldValues old({target, {alloc_set_name, mk_objset_type()}});
  const Form x = mk_var(target.name), alloc = alloc_set_var();
  const Form facts =
      smk_and({old(f), mk_eq(alloc, mk_cup(old(alloc), mk_singleton(x))), mk_elem(x, alloc),
               mk_elem(x, mk_var(class_name)), mk_not(mk_eq(x, mk_null())),
               length ? mk_eq(mk_arrayLength(x), old(*length)) : mk_true()});
  return Post{facts, old.vars()}.without_defined_values();
}

// Only an array with one dimension yields a length. For any other number there is a warning, and
// the allocation goes ahead without a fact about the length.
std::optional<Form> length_of(const ArrayAlloc& alloc) {
  if (alloc.dimensions.size() == 1) return alloc.dimensions.front();
  Util::voice().warn_unplaced("LoopInvariantInference: array {} has {}.\n", alloc.target.name,
                              alloc.dimensions.empty()
                                  ? Util::Words("no dimension")
                                  : Util::Words("dimension greater than 2, not supported"));
  return std::nullopt;
}

Post sp_havoc(const Havoc& havoc, Form f) {
  TypedIdents changed;
  for (Form region : havoc.regions) {
    if (Ident x; match(region, through_types(var(&x))))
      changed.push_back({x, Type::universe()});
    else
      Util::voice().warn_unplaced("LoopInvariantInference: don't know how to havoc {}\n",
                                  Util::Quote(PrintForm::wr_form(region)));
  }
  const OldValues old(Util::reversed(changed));
  // The condition of the havoc describes the new values and is therefore not renamed. From `x =
  // 5`, a havoc of `x` such that `x > 0` gives `x > 0` and `x0 = 5`.
  return {havoc.such_that ? smk_and({havoc.such_that->formula, old(f)}) : old(f), old.vars()};
}

// Assertions, notes and assumptions add their formula to `f`, under its label. A split replaces
// `f`, so that only its own formula is known afterwards. Nothing is proved here; `sp_bc_asserts`
// records the obligations.
Post sp_basic(const BasicCommand& command, Form f) {
  const auto fact = [](const auto& c) { return mk_comment(c.label, c.formula); };
  return std::visit(
      Overloaded{
          [&](const Skip&) { return Post{f}; },
          [&](const Hint&) { return Post{f}; },
          [&](const VarAssign& c) { return sp_assignment(c.target, c.rhs.formula, f); },
          [&](const Alloc& c) { return sp_allocation(c.target, c.class_name, std::nullopt, f); },
          [&](const ArrayAlloc& c) {
            return sp_allocation(c.target, array_class_name, length_of(c), f);
          },
          [&](const Claim& c) {
            return Post{smk_and({f, fact(c)})};
          },
          [&](const Assume& c) {
            return Post{smk_and({f, fact(c)})};
          },
          [&](const Split& c) { return Post{fact(c)}; },
          [&](const Havoc& c) { return sp_havoc(c, f); },
          [](const ProcCall&) -> Post {
            Util::voice().fail("StrongestPostcondition: ProcCall should be desugared.\n");
          },
          [](const Instantiate&) -> Post {
            Util::voice().fail("sp_bc_asserts: instantiate should be desugared.\n");
          },
          [](const Mp&) -> Post { Util::voice().fail("sp_bc_asserts: mp should be desugared.\n"); },
      },
      command);
}

/// What the command has to prove, if anything.
std::optional<Form> goal_of(const BasicCommand& command) {
  // An assumption is absent on purpose of its meaning: it is a fact to use, not a goal to prove.
  if (const auto* assertion = std::get_if<Assert>(&command)) return assertion->formula;
  if (const auto* note = std::get_if<NoteThat>(&command)) return note->formula;
  if (const auto* split = std::get_if<Split>(&command)) return split->formula;
  return std::nullopt;
}

// After a branching, one of the branch formulas holds, but the obligations of every branch must be
// met. Each branch also carries the obligations collected before it, so after two branches an
// earlier one occurs twice.
ObligationState join(const std::vector<ObligationState>& branches) {
  Forms formulas, obligations;
  for (const ObligationState& branch : branches) {
    formulas.push_back(branch.formula);
    Util::append(obligations, branch.obligations);
  }
  return {smk_or(formulas), obligations};
}

// Thrown by `Unroller::require` to abandon the whole computation at the first property that is not
// proved, and caught in `sp_unrolled`.
struct Invariant_violation {};

/// Postconditions of commands with loops. Throws `Invariant_violation`.
struct Unroller {
  // How many rounds to follow in a loop without an invariant; a loop that has one ignores it.
  int iterations;

  // A return answers false, because control does not reach the command after it; in a conditional,
  // the disjunction then leaves what the other branch gives. A loop is left with its test false,
  // hence the negated condition.
  Form sp(Form f, const Command& c) const {
    return std::visit(
        Overloaded{
            [&](const Basic& cell) { return sp_bc(cell.command, f); },
            [&](const Seq& seq) {
              for (const Command& part : seq.commands) f = sp(f, part);
              return f;
            },
            [&](const Choice& choice) {
              return smk_or(Util::map(choice.commands, [&](const Command& b) { return sp(f, b); }));
            },
            [&](const If& test) {
              const Form otherwise = sp(smk_and({f, smk_not(test.condition)}), *test.else_branch);
              return smk_or({sp(smk_and({f, test.condition}), *test.then_branch), otherwise});
            },
            [&](const Loop& loop) {
              const Form at_test = loop.invariant ? se_loop_inv(loop, f) : se_loop_unroll(loop, f);
              return smk_and({at_test, smk_not(loop.condition)});
            },
            [](const Return&) { return mk_false(); },
            [&](const auto&) -> Form {
              Util::voice().fail("sp_unrolled: {} should be desugared.\n",
                                 Util::Quote(AstUtil::keyword_of(c)));
            },
        },
        c.node);
  }

  /// From the test, through the post-body, to the top of the loop.
  Form iterate(const Loop& loop, Form at_test) const {
    return sp(smk_and({at_test, loop.condition}), *loop.post_body);
  }

  // These two answer what holds at the last test.

  Form se_loop_unroll(const Loop& loop, Form f) const {
    // With 2 iterations the pre-body runs three times and the post-body twice, and the answer
    // describes the third test. With 0 the pre-body still runs once, because the test comes after
    // it.
    for (int i = 0; i < iterations; ++i) f = iterate(loop, sp(f, *loop.pre_body));
    return sp(f, *loop.pre_body);
  }

  // The invariant belongs to the top of the loop, before the pre-body. Once `f` is shown to imply
  // it, `f` is dropped, and only what the invariant says reaches the code after the loop. For `0
  // <= i`, the test `i < n` and the step `i := i + 1`, the second goal is that `i = i0 + 1`, `0 <=
  // i0` and `i0 < n` imply `0 <= i`.
  Form se_loop_inv(const Loop& loop, Form f) const {
    const Form invariant = loop.invariant->formula;
    require("initially true", smk_impl(f, invariant));
    const Form at_test = sp(invariant, *loop.pre_body);
    require("inductive", smk_impl(iterate(loop, at_test), invariant));
    return at_test;
  }

  static void require(std::string_view property, Form goal) {
    // An ill-typed goal counts as not proved and is not passed to the provers. A violation thus
    // means that no proof was found, not that the property is false.
    const bool proved = TypeReconstruct::is_typable({}, goal) && Decider::ff_valid(goal);
    debug([&] {
      return fmt::format("[{}{}]: {}\n", proved ? "" : "not ", property,
                         short_string_of_form(goal));
    });
    if (!proved) throw Invariant_violation{};
  }
};

}  // namespace

// Old values stay free, except after a havoc, where they are quantified. In the premise of an
// implication that must be valid, as in `require`, a free fresh name amounts to an existential
// one.
Form sp_bc(const BasicCommand& command, Form f) {
  const auto* havoc = std::get_if<Havoc>(&command);
  if (!havoc) return sp_basic(command, f).formula;
  return havoc->regions.empty() ? f : sp_havoc(*havoc, f).closed();
}

ObligationState sp_bc_asserts(ObligationState state, const BasicCommand& command) {
  debug([&] {
    return fmt::format("sp_bc: fst arg1 = {}\nsp_bc: arg2 = {}\n",
                       short_string_of_form(state.formula), PrintAst::pr_basic_cmd(command));
  });
  // The goal has to follow from what held before the command, so the obligation is formed before
  // the formula moves on. It goes in front, which puts the latest first.
  if (const std::optional<Form> goal = goal_of(command))
    state.obligations.insert(state.obligations.begin(), smk_impl(state.formula, *goal));
  Post post = sp_basic(command, state.formula);
  if (std::holds_alternative<Havoc>(command)) {
    debug([&] {
      return fmt::format("Trying to remove: {}\n", fmt::join(names_of(post.old_values), " "));
    });
    // Assignments and allocations have already eliminated their defined values within `sp_basic`;
    // a havoc has not.
    post = post.without_defined_values();
  }
  return {post.closed(), std::move(state.obligations)};
}

// Each case passes on the obligations collected so far, even where the formula is replaced. The
// guard of a branch is added to the formula before its body is analysed, so obligations inside the
// body may rely on it.
ObligationState sp_noloops(ObligationState state, const Command& c) {
  debug("Entering sp_noloops...\n");
  Debug::debug_lmsg(debug_id, 2, [&] { return "analysing " + PrintAst::pr_command(c) + "\n"; });
  const auto with_formula = [&](Form f) { return ObligationState{f, state.obligations}; };
  const auto branch = [&](Form guard, const Command& body) {
    return sp_noloops(with_formula(smk_and({state.formula, guard})), body);
  };
  return std::visit(
      Overloaded{
          [&](const Basic& cell) { return sp_bc_asserts(std::move(state), cell.command); },
          [&](const Seq& seq) {
            for (const Command& part : seq.commands) state = sp_noloops(std::move(state), part);
            return state;
          },
          [&](const Choice& choice) {
            // With no alternative to run, no state is reached. `join` would also give no
            // obligations for an empty list, so this case keeps the earlier ones.
            if (choice.commands.empty()) return with_formula(mk_false());
            return join(
                Util::map(choice.commands, [&](const Command& b) { return sp_noloops(state, b); }));
          },
          [&](const If& test) {
            return join({branch(test.condition, *test.then_branch),
                         branch(smk_not(test.condition), *test.else_branch)});
          },
          [&](const Loop&) {
            Util::voice().warn_unplaced("sp_noloops cannot handle:\n{}",
                                        Util::Quote(PrintAst::pr_command(c)));
            // After a loop nothing is known, so later goals must follow without any earlier fact.
            // The body is not analysed, and its assertions add no obligations.
            return with_formula(mk_true());
          },
          [&](const Return& exit) { return with_formula(sp_return(exit, state.formula).closed()); },
          [&](const auto&) -> ObligationState {
            Util::voice().fail("sp_noloops: '{}' should be desugared.\n",
                               Util::Quote(AstUtil::keyword_of(c)));
          },
      },
      c.node);
}

// Answers whether each loop invariant met on the way was proved to hold initially and to be
// inductive. The final formula is discarded, so a command whose loops have no invariants gives
// true.
bool sp_unrolled(Form f, const Command& c, int iterations) {
  try {
    Unroller{iterations}.sp(f, c);
    return true;
  } catch (const Invariant_violation&) {
    return false;
  }
}

}  // namespace vanto::Strongest_postcondition
