/*
 * Cuts a formula first by the sequents that the decider's splitter generates, then, if a single
 * piece is left, by cases. `split_sequent` looks for cases in the conclusion before it turns to a
 * disjunction among the assumptions. It and `split_formula` call each other, because a rewritten
 * goal may split again.
 */
#include "fenwa/refinement/pieces.h"

#include <algorithm>
#include <optional>

#include "decision/splitter.h"
#include "fenwa/formulas.h"
#include "fenwa/refinement/discovery.h"
#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/connectives.h"
#include "form/match.h"
#include "form/simplifying_builders.h"
#include "util/lists.h"

namespace vanto::FenwaRefine {

using namespace FormUtil;

namespace {

// Flattens nested conjunctions and negated disjunctions: `a & ~(b | c)` gives `a`, `~b` and `~c`.
// Anything else is its own only conjunct.
Forms conjuncts(Form f) {
  Forms parts;
  if (match(f, op(Not, op_args(Or, &parts))))
    parts = Util::map(parts, smk_not);
  else if (!match(f, either(op_args(And, &parts), op_args(MetaAnd, &parts))))
    return {f};
  Forms all;
  for (Form part : parts) Util::append(all, conjuncts(part));
  return all;
}

// From `(p & a) | (~p & b)` come `p --> a` and `~p --> b`. One disjunct that leaves `p` open makes
// the attempt fail, since it would belong to both cases.
std::optional<Forms> factorize_on(Form p, const Forms& disjuncts) {
  Forms if_true, if_false;
  for (Form disjunct : disjuncts) {
    Forms rest = conjuncts(disjunct);
    if (std::erase_if(rest, [&](Form c) { return equal(c, p); }) > 0)
      if_true.push_back(smk_and(rest));
    else if (std::erase_if(rest, [&](Form c) { return equal(smk_not(c), p); }) > 0)
      if_false.push_back(smk_and(rest));
    else
      return std::nullopt;
  }
  return Forms{smk_impl(p, smk_or(if_true)), smk_impl(smk_not(p), smk_or(if_false))};
}

/// The cases of a conclusion that is no conjunction, implication or universal formula.
Forms split_conclusion(Form c) {
  Forms parts;
  Form a, b;
  if (match(c, op_args(Or, &parts))) return factorize(parts);
  if (match(c, op(Not, op_args(Or, &parts)))) return Util::map(parts, smk_not);
  // Turns `~(a & b & c)` into the single case `a --> ~(b & c)`, which gives the sequent another
  // assumption.
  if (match(c, op(Not, op_args(And, &parts))) && parts.size() > 1)
    return {mk_impl(parts.front(), smk_not(smk_and({parts.begin() + 1, parts.end()})))};
  if (match(c, op(Iff, &a, &b))) return {smk_impl(a, b), smk_impl(b, a)};
  // Returning the conclusion itself tells `split_sequent` that no case applies.
  return {c};
}

Forms split_sequent(const TypeEnv& env, const Sequent& s) {
  const auto under = [](const Forms& assumptions, Form goal) {
    return smk_impl(smk_and(assumptions), goal);
  };
  const Form goal = skip_labels(s.goal);
  if (const Forms cases = split_conclusion(goal); cases != Forms{goal}) {
    // A single case is a new form of the goal, so it goes through the whole procedure again.
    if (cases.size() == 1) return split_formula(env, under(s.assumptions, cases.front()));
    return Util::map(cases, [&](Form c) { return under(s.assumptions, c); });
  }
  for (Form assumption : s.assumptions) {
    Forms disjuncts;
    if (!match(assumption, through_labels(op_args(Or, &disjuncts)))) continue;
    // Each disjunct takes the place of the disjunction: `a | b` and `c` as assumptions of `g` give
    // `a & c --> g` and `b & c --> g`. Only the first disjunction found is split.
    const Forms others = Util::set_remove(assumption, s.assumptions);
    return Util::map(disjuncts,
                     [&](Form d) { return under(Util::concat(Forms{d}, others), goal); });
  }
  return {under(s.assumptions, goal)};
}

}  // namespace

Forms factorize(const Forms& disjuncts) {
  // A common `p` must occur in the first disjunct, so its conjuncts are the only candidates. The
  // test keeps `front()` off an empty list.
  if (!disjuncts.empty())
    for (Form p : conjuncts(disjuncts.front()))
      if (const std::optional<Forms> cases = factorize_on(p, disjuncts)) return *cases;
  return {smk_or(disjuncts)};
}

Forms split_formula(const TypeEnv& env, Form f) {
  Forms pieces;
  for (const auto& [s, types] : Decider::generate_sequents({}, expand_updates(env, f))) {
    // The types that come with the sequent are needed as well, because `env` need not cover its
    // variables.
    const TypeEnv known = Util::concat(types, env);
    // Only the goal has its sets expanded; the assumptions keep theirs.
    const Form goal = expand_sets(known, FenwaUtil::fully_typed(known, s.goal));
    pieces.push_back(FenwaUtil::fully_typed(known, smk_impl(smk_and(s.assumptions), goal)));
  }
  if (pieces.size() != 1) return pieces;

  // Membership may have brought new structure to light.
  const Sequent s = sequent_of_form(pieces.front());
  const Form goal = skip_labels(s.goal);
  // Recurs on the piece, not on `f`, so that the splitter sees the expanded goal.
  if (goal.op() == And || goal.is_binder(Forall)) return split_formula(env, pieces.front());
  return split_sequent(env, s);
}

}  // namespace vanto::FenwaRefine
