/*
 * Wraps the MONA syntax nodes in functions and keeps the boolean structure small while it grows.
 * Terms and most atoms go straight into their node, whereas the named comparisons funnel through
 * the two mk_compare overloads. The connectives lean on one another: mk_impl uses mk_and and
 * mk_not, while mk_or goes to flat_or or, for two conjunctions, to factored_or, which comes back
 * to mk_and. Nothing is stored between calls, and arguments taken by const reference stay
 * unchanged.
 */
#include "mona/builders.h"

#include "util/lists.h"

namespace vanto::MonaUtil {

using namespace MonaForm;
using Util::contains;

Term1 mk_var1(Ident name) { return Var1{name}; }
Term1 mk_succ1(Term1 position, SuccPath path) {
  return Succ1{std::move(position), std::move(path)};
}
Term1 mk_prefix1(Term1 position) { return Prefix1{std::move(position)}; }
Term1 mk_root1(std::optional<Ident> universe) { return Root1{universe}; }
Term1 mk_treeroot(Term2 set) { return TreeRoot{std::move(set)}; }
Term1 mk_succ(Term1 position, Ident type, Ident variant, Ident component) {
  return Succ{std::move(position), type, variant, component};
}
Term1 mk_intconst(std::int64_t value) { return IntConst{value}; }
Term1 mk_plus(Term1 position, std::int64_t offset) { return Plus{std::move(position), offset}; }
Term1 mk_minus(Term1 position, std::int64_t offset) { return Minus{std::move(position), offset}; }
Term1 mk_max(Term2 set) { return Max{std::move(set)}; }
Term1 mk_min(Term2 set) { return Min{std::move(set)}; }

Term2 mk_empty2() { return Empty2{}; }
Term2 mk_var2(Ident name) { return Var2{name}; }
Term2 mk_set(std::vector<Term1> elements) { return Set{std::move(elements)}; }
Term2 mk_union(Term2 left, Term2 right) {
  return SetOperation{SetOperator::Union, std::move(left), std::move(right)};
}
Term2 mk_inter(Term2 left, Term2 right) {
  return SetOperation{SetOperator::Inter, std::move(left), std::move(right)};
}
Term2 mk_diff(Term2 left, Term2 right) {
  return SetOperation{SetOperator::Diff, std::move(left), std::move(right)};
}
Term2 mk_succ2(Term2 set, SuccPath path) { return Succ2{std::move(set), std::move(path)}; }
Term2 mk_prefix2(Term2 set) { return Prefix2{std::move(set)}; }
Term2 mk_consttree(Term1 position, Ident type, TreeConstant tree) {
  return ConstTree{std::move(position), type, std::move(tree)};
}

Formula mk_true() { return Atom{Truth{true}}; }
Formula mk_false() { return Atom{Truth{false}}; }
Formula mk_truth(bool value) { return Atom{Truth{value}}; }

// Looks at the node alone: a formula that merely happens to hold, such as an implication with a
// true conclusion, gives false.
bool is_true(const Formula& f) {
  const auto* truth = as_atom<Truth>(f);
  return truth && truth->value;
}

// Not the negation of `is_true`: for a formula that is no truth value both give false, so a caller
// must test for the one it means.
bool is_false(const Formula& f) {
  const auto* truth = as_atom<Truth>(f);
  return truth && !truth->value;
}

// Equal sides fold to true, or to false for Neq1: `x <= x` becomes true and `x ~= x` false, while
// `x < x` stays an atom. The test has to come before the sides are moved into the node.
Formula mk_compare(Relation1 relation, Term1 left, Term1 right) {
  const bool strict = relation == Relation1::Lt1 || relation == Relation1::Gt1;
  if (!strict && left == right) return mk_truth(relation != Relation1::Neq1);
  return Atom{Compare1{relation, std::move(left), std::move(right)}};
}

// Needs no exception for strict relations: equality and inclusion both hold between a set and
// itself, so only Neq2 folds to false.
Formula mk_compare(Relation2 relation, Term2 left, Term2 right) {
  if (left == right) return mk_truth(relation != Relation2::Neq2);
  return Atom{Compare2{relation, std::move(left), std::move(right)}};
}

Formula mk_eq1(Term1 left, Term1 right) {
  return mk_compare(Relation1::Eq1, std::move(left), std::move(right));
}
Formula mk_neq1(Term1 left, Term1 right) {
  return mk_compare(Relation1::Neq1, std::move(left), std::move(right));
}
Formula mk_lt1(Term1 left, Term1 right) {
  return mk_compare(Relation1::Lt1, std::move(left), std::move(right));
}
Formula mk_gt1(Term1 left, Term1 right) {
  return mk_compare(Relation1::Gt1, std::move(left), std::move(right));
}
Formula mk_leq1(Term1 left, Term1 right) {
  return mk_compare(Relation1::Leq1, std::move(left), std::move(right));
}
Formula mk_geq1(Term1 left, Term1 right) {
  return mk_compare(Relation1::Geq1, std::move(left), std::move(right));
}
Formula mk_eq2(Term2 left, Term2 right) {
  return mk_compare(Relation2::Eq2, std::move(left), std::move(right));
}
Formula mk_neq2(Term2 left, Term2 right) {
  return mk_compare(Relation2::Neq2, std::move(left), std::move(right));
}
Formula mk_sub(Term2 left, Term2 right) {
  return mk_compare(Relation2::Sub, std::move(left), std::move(right));
}

Formula mk_elem(Term1 position, Term2 set) {
  return Atom{Member{Membership::Elem, std::move(position), std::move(set)}};
}
Formula mk_nelem(Term1 position, Term2 set) {
  return Atom{Member{Membership::Nelem, std::move(position), std::move(set)}};
}
Formula mk_empty(Term2 set) { return Atom{Empty{std::move(set)}}; }
Formula mk_root0(Term1 position, Idents universes) {
  return Atom{Root0{std::move(position), std::move(universes)}};
}
Formula mk_in_state_space(Term1 position, Idents spaces) {
  return Atom{InStateSpace{std::move(position), std::move(spaces)}};
}
Formula mk_variant(Term1 position, Ident tree, Ident type, Ident variant) {
  return Atom{Variant{std::move(position), tree, type, variant}};
}
Formula mk_tree(Ident name) { return Atom{Tree{name}}; }
Formula mk_type(Term1 position, Ident type) { return Atom{Type{std::move(position), type}}; }
Formula mk_sometype1(Term1 position) { return Atom{Sometype1{std::move(position)}}; }
Formula mk_sometype2(Term2 set) { return Atom{Sometype2{std::move(set)}}; }

Formula mk_pred(Ident name, std::vector<PredArg> args) { return Pred{name, std::move(args)}; }
Formula mk_restrict(Formula f) { return Restrict{std::move(f)}; }
Formula mk_prefix0(Formula f) { return Prefix0{std::move(f)}; }
Formula mk_export(std::string file, Formula f) { return Export{std::move(file), std::move(f)}; }
Formula mk_import(std::string file, std::vector<std::pair<Ident, Ident>> renaming) {
  return Import{std::move(file), std::move(renaming)};
}
Formula mk_let0(LetBindings bindings, Formula body) {
  return Let{LetKind::Let0, std::move(bindings), std::move(body)};
}
Formula mk_let1(LetBindings bindings, Formula body) {
  return Let{LetKind::Let1, std::move(bindings), std::move(body)};
}
Formula mk_let2(LetBindings bindings, Formula body) {
  return Let{LetKind::Let2, std::move(bindings), std::move(body)};
}

namespace {

/// The junction of `kept` in reverse order, or `unit` if there is nothing to join.
template <class Junction>
Formula join_reversed(Formulas kept, bool unit) {
  // The callers pass the neutral element as `unit`: an empty conjunction is true, an empty
  // disjunction false.
  if (kept.empty()) return mk_truth(unit);
  // A single survivor is returned bare, without a junction around it.
  if (kept.size() == 1) return kept.front();
  std::reverse(kept.begin(), kept.end());
  return Junction{std::move(kept)};
}

/// `mk_or` without the factoring.
Formula flat_or(const Formulas& operands) {
  // Reversing puts the first operand on top of the stack, so operands are met from left to right.
  // `{a, b | c, a}` leaves a, b, c in `kept` and comes out as `c | b | a`.
  Formulas stack = Util::reversed(operands);
  Formulas kept;
  while (!stack.empty()) {
    Formula f = std::move(stack.back());
    stack.pop_back();
    // One true operand decides the whole disjunction, whatever was kept before it.
    if (is_true(f)) return f;
    if (const auto* nested = f.as<Or>()) {
      // Nested operands go back on the stack, so they pass the same tests as the outer ones and
      // deeper nesting unfolds without recursion.
      stack.insert(stack.end(), nested->operands.rbegin(), nested->operands.rend());
    } else if (!is_false(f) && !contains(kept, f)) {
      kept.push_back(f);
    }
  }
  return join_reversed<Or>(std::move(kept), false);
}

/// `(c & a) | (c & b)` as `c & (a | b)`.
Formula factored_or(const Formulas& left, const Formulas& right) {
  // With left `{c, a}` and right `{c, b}`, `common` is `{c}`, the rests are `a` and `b`, and the
  // result reads `c & (b | a)` after the reversals.
  const Formulas common = Util::intersect(left, right);
  // This must be flat_or: with nothing in common the rests are the same two conjunctions again,
  // and mk_or would come back here without end. If one side holds nothing but shared operands, its
  // rest is the empty conjunction, which is true, so the cases vanish and the shared part alone
  // remains.
  const Formula cases =
      flat_or({mk_and(Util::difference(left, common)), mk_and(Util::difference(right, common))});
  return mk_and(Util::concat(Formulas{cases}, common));
}

bool are_converse(const Formula& f, const Formula& g) {
  const auto* forth = f.as<Impl>();
  const auto* back = g.as<Impl>();
  return forth && back && forth->left == back->right && forth->right == back->left;
}

}  // namespace

// Orderings and set inclusion have no complement among the cases below and end up under Not.
// Encoding::finalize_atom depends on the complements: it turns Neq1, Neq2 and Nelem around through
// this function and would recurse forever if it got the same relation back.
Formula mk_not(const Formula& f) {
  if (const auto* negation = f.as<Not>()) return negation->operand;
  if (const auto* truth = as_atom<Truth>(f)) return mk_truth(!truth->value);
  if (const auto* c = as_atom<Compare1>(f)) {
    if (c->relation == Relation1::Eq1) return Atom{Compare1{Relation1::Neq1, c->left, c->right}};
    if (c->relation == Relation1::Neq1) return Atom{Compare1{Relation1::Eq1, c->left, c->right}};
  }
  if (const auto* c = as_atom<Compare2>(f)) {
    if (c->relation == Relation2::Eq2) return Atom{Compare2{Relation2::Neq2, c->left, c->right}};
    if (c->relation == Relation2::Neq2) return Atom{Compare2{Relation2::Eq2, c->left, c->right}};
  }
  if (const auto* m = as_atom<Member>(f)) {
    return m->relation == Membership::Elem ? mk_nelem(m->left, m->right)
                                           : mk_elem(m->left, m->right);
  }
  return Not{f};
}

Formula mk_and(const Formulas& operands) {
  Formulas stack = Util::reversed(operands);
  Formulas kept;
  while (!stack.empty()) {
    Formula f = std::move(stack.back());
    stack.pop_back();
    if (is_false(f)) return f;
    // Tested when just one operand is left after `f`, so the pair must come last: `{x, a => b, b
    // => a}` gives `(a <=> b) & x`, but with x at the end both implications stay.
    if (stack.size() == 1 && are_converse(f, stack.back())) {
      stack.clear();
      // Both sides are read from the implication before the assignment replaces it. The
      // equivalence then goes through the duplicate test like any other operand.
      f = Iff{f.as<Impl>()->left, f.as<Impl>()->right};
    }
    if (const auto* nested = f.as<And>()) {
      // The last nested operand lands on top and is met first, so the final reversal gives a
      // nested conjunction its own order back.
      stack.insert(stack.end(), nested->operands.begin(), nested->operands.end());
    } else if (!is_true(f) && !contains(kept, f)) {
      kept.push_back(f);
    }
  }
  return join_reversed<And>(std::move(kept), true);
}

Formula mk_or(const Formulas& operands) {
  // Factoring is tried for exactly two operands that are both conjunctions; longer disjunctions
  // are just flattened.
  if (operands.size() == 2) {
    const auto* left = operands[0].as<And>();
    const auto* right = operands[1].as<And>();
    if (left && right) return factored_or(left->operands, right->operands);
  }
  return flat_or(operands);
}

// Folds identical sides only; a truth value on one side stays inside the equivalence.
Formula mk_iff(const Formula& left, const Formula& right) {
  if (left == right) return mk_true();
  return Iff{left, right};
}

Formula mk_impl(const Formula& premise, const Formula& conclusion) {
  if (is_true(premise)) return conclusion;
  if (is_false(premise)) return mk_true();
  // Comes after the tests of the premise, so neither a true nor a false premise is merged into the
  // inner one. With `a => (a => c)` mk_and drops the repetition, which leaves `a => c`.
  if (const auto* inner = conclusion.as<Impl>()) {
    return Impl{mk_and({premise, inner->left}), inner->right};
  }
  if (is_false(conclusion)) return mk_not(premise);
  if (is_true(conclusion) || premise == conclusion) return mk_true();
  return Impl{premise, conclusion};
}

}  // namespace vanto::MonaUtil
