/*
 * Translates a proof statement into a choice followed by assumptions. One branch skips, while the
 * other runs an opening, the desugared body and a closing, and then assumes False, so that nothing
 * assumed or picked in it reaches the code after the choice. The overloads of rule_of supply the
 * parts around the body, one for each kind of statement. Before any of this, escape_from rejects a
 * statement with steps that do not belong in a proof.
 */
#include "ast/sast/proof_statements.h"

#include "ast/command_builders.h"
#include "ast/command_walk.h"
#include "ast/print_ast.h"
#include "form/builders.h"
#include "form/simplifying_builders.h"
#include "form/substitution.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::Sast {

using namespace Ast;
using namespace AstUtil;
using namespace FormUtil;

namespace {

/// What a proof statement puts around its body, and what it yields.
struct Rule {
  Commands opening;
  Commands closing;
  // Assumed after the choice with no further check, so each must follow from what the branch has
  // to prove.
  Commands conclusions;
};

// The havoc is ephemeral, which changes_state does not count as a change of the program's state.
Command pick(const TypedIdents& vars, const std::string& label) {
  return mk_ephemeral_havoc(mk_vars(vars), label);
}

Rule rule_of(const Proof& proof) {
  const Claim& fact = proof.conclusion;
  return {{}, {mkbasic(Assert{fact})}, {mk_assume(fact.formula, fact.label)}};
}

// To show F, the branch assumes its negation and has to reach False; the code afterwards learns F.
Rule rule_of(const Contradict& c) {
  return {{mk_assume(smk_not(c.formula), c.label)},
          {mk_assert(mk_false(), c.label)},
          {mk_assume(c.formula, c.label)}};
}

// Induction from 0 upwards. For a formula P(n), the branch must show P(0) and, for an arbitrary n
// with 0 <= n, that P(n) implies P(n + 1). Afterwards P(n) is known for all n from 0 on, and
// nothing is said of negative ones.
Rule rule_of(const Induct& c) {
  const Ident n = c.var.name;
  const Form natural = mk_lteq(mk_int(0), mk_var(n));
  const Form base = subst({{n, mk_int(0)}}, c.formula);
  const Form next = subst({{n, mk_plus(mk_var(n), mk_int(1))}}, c.formula);
  return {{pick({c.var}, c.label), mk_assume(natural, c.label)},
          {mk_assert(base, c.label + "BaseCase"),
           mk_assert(smk_impl(c.formula, next), c.label + "InductCase")},
          {mk_assume(smk_forall(n, c.var.type, smk_impl(natural, c.formula)), c.label)}};
}

// The fact was shown under the hypothesis only, so the conclusion carries the hypothesis along as
// a premise.
Rule rule_of(const Assuming& c) {
  const Claim& fact = c.conclusion;
  return {{mk_assume(c.formula, c.label.value_or("AssumingHyp"))},
          {mkbasic(Assert{fact})},
          {mk_assume(mk_impl(c.formula, fact.formula), fact.label)}};
}

/// The translation has made sure that the last note does not mention the witnesses.
Rule rule_of(const PickWitness& c) {
  Rule rule = {{pick(c.vars, c.label)}, {}, {}};
  if (c.such_that) {
    // Existence must be proved before the property is assumed. Otherwise a property that nothing
    // satisfies would make the rest of the branch hold trivially.
    rule.opening.push_back(
        mk_assert(smk_exists(c.vars, c.such_that->formula), c.label + "Feasible"));
    rule.opening.push_back(mk_assume(c.such_that->formula, c.label));
  }
  const NoteThat* last = c.body.empty() ? nullptr : c.body.back().as<NoteThat>();
  // If the body ends in anything else, the statement yields no conclusion.
  if (last && last->for_such.empty())
    rule.conclusions.push_back(mk_assume(last->formula, last->label));
  return rule;
}

// Generalizes the notes directly in the body whose `for_such` lists exactly the picked names in
// the same order. With x picked such that 0 <= x, and a note Q(x), the code afterwards learns that
// 0 <= x implies Q(x) for all x. Other notes stay local to the branch.
Rule rule_of(const PickAny& c) {
  Rule rule = {{pick(c.vars, c.label)}, {}, {}};
  if (c.such_that) rule.opening.push_back(mk_assume(c.such_that->formula, c.label));
  const Idents names = Util::map(c.vars, [](const TypedIdent& v) { return v.name; });
  for (auto step = c.body.rbegin(); step != c.body.rend(); ++step) {
    const NoteThat* note = step->as<NoteThat>();
    if (!note || note->for_such != names) continue;
    const Form fact = c.such_that ? smk_impl(c.such_that->formula, note->formula) : note->formula;
    rule.conclusions.push_back(mk_assume(smk_foralls(c.vars, fact), note->label));
  }
  return rule;
}

// Picks the overload by the type that the command holds. A new proof statement with a `body` needs
// an overload of its own above.
Rule rule_of(const Command& c) {
  return std::visit(
      []<class T>(const T& statement) -> Rule {
        if constexpr (requires { statement.body; })
          return rule_of(statement);
        else
          throw InvalidArgument("Sast.desugar_proof_statement");
      },
      c.node);
}

bool changes_state(const Command& c) {
  const Havoc* havoc = c.as<Havoc>();
  return c.is<VarAssign>() || c.is<Alloc>() || c.is<ArrayAlloc>() || c.is<ProcCall>() ||
         (havoc && !havoc->ephemeral);
}

/// What in `c` could change the state of the program or leave the block, if anything does.
std::optional<Util::Words> escape_from(const Command& c) {
  std::optional<Util::Words> found;
  for_each_command(c, [&](const Command& step) {
    if (found) return;
    if (step.is<Loop>()) {
      found = Util::Words("Encountered loop construct in proof block");
    } else if (step.is<Return>()) {
      found = Util::Words("Encountered 'return' in proof block");
    } else if (changes_state(step)) {
      // The dereference relies on changes_state accepting basic commands only.
      found = Util::Words("Not a proof command:  \n{}",
                          Util::Quote(PrintAst::pr_basic_cmd(step.as<Basic>()->command)));
    }
  });
  return found;
}

}  // namespace

Command desugar_proof_statement(const Command& c, const Util::Place& place,
                                const std::function<Command(const Command&)>& desugar) {
  if (const auto escape = escape_from(c)) {
    Util::voice().warn(place, *escape);
    return mk_skip();
  }
  const Commands body = Util::map(children(c), [&](const Command* step) { return desugar(*step); });
  // Built from the source statement and not from `body`, because the rules for PickAny and
  // PickWitness look for notes, which desugaring replaces.
  const Rule rule = rule_of(c);
  const Seq steps = {Util::concat(rule.opening, body, rule.closing, Commands{assume_false_cmd()})};
  return Seq{Util::concat(Commands{Choice{{mk_skip(), steps}}}, rule.conclusions)};
}

}  // namespace vanto::Sast
