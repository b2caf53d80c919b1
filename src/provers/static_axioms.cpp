/*
 * Builds axioms about pairs, integer order and arithmetic as formula trees, without parsing any
 * text. Small helpers make the terms and connectives, three functions make one group of axioms
 * each, and `static_axioms` joins the groups that the options ask for.
 */
#include "provers/static_axioms.h"

#include "form/fol/normal_forms.h"
#include "util/lists.h"

namespace vanto::FirstOrder {

using namespace FolTranslation;

namespace {

Term variable(Ident name, const Sort& sort) { return name_term(Term::Variable, name, sort); }

Term plus(const Term& a, const Term& b) { return {Term::Function, Sort::I, {a, b}, plus_symbol}; }
Term minus(const Term& a, const Term& b) { return {Term::Function, Sort::I, {a, b}, minus_symbol}; }

Formula lteq(const Term& a, const Term& b) { return Predicate{lteq_symbol, {a, b}}; }
Formula eq(const Term& a, const Term& b) { return Equality{a, b}; }
Formula both(const Formula& p, const Formula& q) { return Conjunction{{p, q}}; }
Formula either(const Formula& p, const Formula& q) { return Disjunction{{p, q}}; }
Formula implies(const Formula& p, const Formula& q) { return either(Negation{p}, q); }
// Uses both `p` and `q` twice, so nesting it doubles the formula at each level.
Formula iff(const Formula& p, const Formula& q) { return both(implies(p, q), implies(q, p)); }

// The quantifier takes names and sorts from the variable terms themselves, so the sorts in the
// binder and in the body agree.
Formula all(const Terms& vars, const Formula& body) {
  return Forall{Util::map(vars, [](const Term& v) { return SortedName{v.name, v.sort}; }), body};
}

Formulas pair_axioms() {
  // The components have no known sort because a pair may hold values of any sort; only the pair
  // itself is given sort `O`.
  const Term x = variable("x", Sort::Unknown), y = variable("y", Sort::Unknown);
  const Term pair{Term::Function, Sort::O, {x, y}, pair_symbol};
  const auto part = [&](Ident name) { return Term{Term::Function, Sort::Unknown, {pair}, name}; };
  return {all({x, y}, eq(part(first_symbol), x)), all({x, y}, eq(part(second_symbol), y))};
}

// States that the order is reflexive, antisymmetric, transitive and total. The last axiom ties it
// to its negation: 3 <= 5 holds because 5 <= 3 does not.
Formulas order_axioms() {
  const Term x = variable("x", Sort::I), y = variable("y", Sort::I), z = variable("z", Sort::I);
  return {
      all({x}, lteq(x, x)),
      all({x, y}, implies(both(lteq(x, y), lteq(y, x)), eq(x, y))),
      all({x, y, z}, implies(both(lteq(x, y), lteq(y, z)), lteq(x, z))),
      all({x, y}, either(lteq(x, y), lteq(y, x))),
      all({x, y}, iff(lteq(x, y), either(eq(x, y), Negation{lteq(y, x)}))),
  };
}

// The first axiom holds for integers only, as nothing lies between y and y + 1: for y = 4, x <= 5
// means x <= 4 or x = 5. In the third, the subtracted terms change sides: from 1 <= 2 and 3 <= 5
// follows 1 - 5 <= 2 - 3, that is -4 <= -1.
Formulas arithmetic_axioms() {
  const Term x = variable("x", Sort::I), y = variable("y", Sort::I);
  const Term z = variable("z", Sort::I), t = variable("t", Sort::I);
  const Term zero = int_term(0), next = plus(y, int_term(1));
  return {
      all({x, y}, iff(lteq(x, next), either(lteq(x, y), eq(x, next)))),
      all({x, y, z, t}, implies(both(lteq(x, y), lteq(z, t)), lteq(plus(x, z), plus(y, t)))),
      all({x, y, z, t}, implies(both(lteq(x, y), lteq(z, t)), lteq(minus(x, t), minus(y, z)))),
      all({x, y, t}, implies(lteq(x, y), lteq(plus(x, t), plus(y, t)))),
      all({x, y, t}, implies(lteq(x, y), lteq(minus(x, t), minus(y, t)))),
      all({x, y}, eq(plus(x, y), plus(y, x))),
      all({x}, eq(plus(x, zero), x)),
      all({x}, eq(minus(x, zero), x)),
      all({x}, eq(minus(x, x), zero)),
  };
}

}  // namespace

Formulas static_axioms(const Common::Options& options) {
  Formulas axioms;
  if (Common::flag_positive(options, "PairAxioms")) Util::append(axioms, pair_axioms());
  if (Common::flag_positive(options, "OrderAxioms")) Util::append(axioms, order_axioms());
  if (Common::flag_positive(options, "ArithAxioms")) Util::append(axioms, arithmetic_axioms());
  // Guards are added once, after the groups are joined, so they apply to every chosen axiom. With
  // no group chosen the result is empty either way.
  return Common::flag_positive(options, "SortGuards") ? Util::map(axioms, add_guard) : axioms;
}

}  // namespace vanto::FirstOrder
