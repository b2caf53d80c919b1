/*
 * Turns structured commands into simple ones: a conditional becomes a choice between assumptions,
 * and a loop with an invariant becomes one arbitrary iteration. The desugar method recurses over
 * the tree and hands basic commands to desugar_basic, while subclasses decide what becomes of
 * returns, proof commands, saved copies and the jump to an arbitrary iteration. Parts are
 * desugared in source order, which is also the order in which declare receives the copies.
 */
#include "ast/sast/desugarer.h"

#include "ast/command_builders.h"
#include "ast/sast/basic_commands.h"
#include "ast/sast/frames.h"
#include "form/builders.h"
#include "util/lists.h"
#include "util/overloaded.h"
#include "util/settings.h"

namespace vanto::Sast {

using namespace Ast;
using namespace AstUtil;
using namespace FormUtil;

namespace {

/// A list of the commands that, unlike a braced one, does not copy whole subtrees.
template <class... Parts>
Commands list_of(Parts&&... parts) {
  // The elements of an initializer list are const, so even a moved command would be copied out of
  // it; emplace_back really moves.
  Commands commands;
  (commands.emplace_back(std::forward<Parts>(parts)), ...);
  return commands;
}

/// The pieces from which the simple form of a loop is put together.
struct LoopParts {
  // Runs before each test of the condition, so also before the loop is left.
  Command pre_body;
  Command post_body;
  Command holds;
  Command exits;
  // Assumes false, so nothing that follows on the same path is left to prove.
  Command cut;
};

/// Cuts off the runs with more than `count` iterations.
Command unroll(const LoopParts& loop, std::optional<Form> invariant, int count) {
  const Command check =
      invariant ? mk_assert(*invariant, "LoopInvariantHoldsDuringUnrolling") : Seq{};
  // Built from the inside out: the innermost round ends in the cut, and each pass wraps one more
  // round around the tail made so far.
  Command rest = loop.cut;
  for (; count > 0; --count) {
    Command again = smk_cmd_seq(list_of(loop.holds, loop.post_body, std::move(rest)));
    rest =
        smk_cmd_seq(list_of(loop.pre_body, check, Choice{list_of(loop.exits, std::move(again))}));
  }
  return rest;
}

}  // namespace

Command Desugarer::desugar(const Command& c) {
  // The generic case takes just the kinds without an overload of their own, and passes on the
  // whole command instead of the alternative inside it.
  return std::visit(
      Overloaded{
          [&](const Basic& cell) { return desugar_cell(cell); },
          [&](const Seq& seq) { return smk_cmd_seq(desugar_all(seq.commands)); },
          [&](const Choice& choice) -> Command { return Choice{desugar_all(choice.commands)}; },
          [&](const If& conditional) { return desugar_if(conditional); },
          [&](const Loop& loop) { return desugar_loop(loop); },
          [&](const Return& exit) { return desugar_return(exit); },
          [&](const auto&) { return desugar_proof(c); },
      },
      c.node);
}

Commands Desugarer::desugar_all(const Commands& commands) {
  // The call is virtual, so an override in a subclass also sees nested commands.
  return Util::map(commands, [&](const Command& c) { return desugar(c); });
}

Command Desugarer::desugar_cell(const Basic& cell) {
  Desugared simple = desugar_basic(site_, cell.command);
  for (const SavedCopy& saved : simple.copies) declare(saved);
  return smk_cmd_seq(std::move(simple.commands));
}

Command Desugarer::desugar_if(const If& c) {
  Command then_branch = desugar(*c.then_branch);
  Command else_branch = desugar(*c.else_branch);
  const Command is_false = mk_assume(mk_not(c.condition), "FalseBranch");
  const Command is_true = mk_assume(c.condition, "TrueBranch");
  return Choice{list_of(smk_cmd_seq(list_of(is_true, std::move(then_branch))),
                        smk_cmd_seq(list_of(is_false, std::move(else_branch))))};
}

Command Desugarer::desugar_loop(const Loop& loop) {
  LoopParts parts = {desugar(*loop.pre_body), desugar(*loop.post_body),
                     mk_assume(loop.condition, "LoopConditionHolds"),
                     mk_assume(mk_not(loop.condition), "LoopConditionFalse"),
                     mk_assume(mk_false(), "CodeUnreachableAfterLoop")};
  // Unrolling takes precedence even if there is an invariant, which is then asserted but not
  // assumed.
  if (CmdLine::unroll)
    return unroll(parts, Specs::formula_of(loop.invariant), CmdLine::unroll_factor);
  // Without an invariant the loop itself stays, with its two bodies in simple form.
  if (!loop.invariant)
    return Loop{loop.point, std::nullopt, std::move(parts.pre_body), loop.condition,
                std::move(parts.post_body)};

  // Taken from the desugared bodies, where calls have already given way to havocs, and before
  // those bodies are moved from below.
  const Idents in_pre_body = modified_vars_of(parts.pre_body);
  const Idents modified = Util::union_of(in_pre_body, modified_vars_of(parts.post_body));
  Command initially = mk_assert(loop.invariant->formula, "LoopInvHoldsInitially");
  Seq to_any_iteration = {fast_forward(modified)};
  // Has to follow the step to an arbitrary iteration; before it, the invariant would speak of the
  // values at loop entry.
  Command assumed = mk_assume(loop.invariant->formula, "AssumingLoopInv");
  Command preserved = mk_assert(loop.invariant->formula, "LoopInvPreserved");
  // Once the invariant is shown again the path is cut, so the code after the loop is reached
  // through `exits` alone.
  Command iteration =
      smk_cmd_seq(list_of(parts.holds, std::move(parts.post_body), preserved, parts.cut));
  return smk_cmd_seq(list_of(initially, to_any_iteration, assumed, std::move(parts.pre_body),
                             Choice{list_of(std::move(iteration), parts.exits)}));
}

}  // namespace vanto::Sast
