/*
 * A cardinality bound becomes an inclusion, an inclusion or set equality becomes quantified
 * implications between memberships, and a membership is taken apart along its set expression.
 * `eliminate_sets` chains these passes so that each feeds the next. The body of a comprehension
 * goes back through all three, since it may hold atoms of each kind. The two `generate_big_and`
 * functions stand apart and build conjunctions from a list of terms.
 */
#include "form/fol/set_elimination.h"

#include "form/fol/substitution.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::FolTranslation {
namespace {

Formula rewrite_card_atom(const Atom& atom) {
  if (atom.kind != Atom::CardConstr) return atom;
  if (!atom.sort.is(Sort::Set)) {
    Util::voice().amsg("hmmm. funny.\n");
    throw InvalidArgument("FolTranslation.rewrite_card_atom");
  }
  const std::int64_t bound = atom.args[1].number;
  // No set has fewer than zero elements. A bound of 0 goes on with no variables, so the cover is
  // the empty set.
  if (bound < 0) return False{};

  Variables vars;
  while (std::ssize(vars) < bound) vars.push_back({fresh_ident("CardConstr"), atom.sort.element()});
  // The variables may denote equal individuals: bound 2 gives `S <= {a, b}` for some `a` and `b`,
  // which a set of one element satisfies too.
  const Term cover{Term::FiniteSet, atom.sort, Util::map(vars, std::mem_fn(&SortedName::term))};
  return Exists{vars, Atom{atom.sort, Atom::Inclusion, {atom.args[0], cover}}};
}

Formula inclusion(const Sort& element, const Term& subset, const Term& superset) {
  const SortedName z{fresh_ident("z_setinc"), element};
  return Forall{
      {z},
      Implication{mk_member(element, z.term(), subset), mk_member(element, z.term(), superset)}};
}

Formula rewrite_seteq_atom(const Atom& atom) {
  const bool relates_sets = atom.kind == Atom::Eq_s || atom.kind == Atom::Inclusion;
  if (!atom.sort.is(Sort::Set)) {
    if (relates_sets) throw Failure("something is broken in rewrite_seteq_atom");
    return atom;
  }
  if (!relates_sets) throw Failure("set with a base sort ??\?!??");
  Formula forwards = inclusion(atom.sort.element(), atom.args[0], atom.args[1]);
  if (atom.kind == Atom::Inclusion) return forwards;
  return Conjunction{{forwards, inclusion(atom.sort.element(), atom.args[1], atom.args[0])}};
}

// Recurses into the operands: `x in A Un (B Int {c})` becomes `x in A | (x in B & x = c)`.
Formula rewrite_setop_atom(const Atom& atom) {
  if (atom.kind != Atom::Member) return atom;
  const Term &x = atom.args[0], &set = atom.args[1];
  const auto in = [&](const Term& part) {
    return rewrite_setop_atom(mk_member(atom.sort, x, part));
  };
  const auto equals = [&](const Term& e) -> Formula { return mk_equal(atom.sort, x, e); };
  switch (set.kind) {
    case Term::UniversalSet: return True{};
    case Term::Union: return Disjunction{Util::map(set.args, in)};
    case Term::Intersection: return Conjunction{Util::map(set.args, in)};
    case Term::Difference: return Conjunction{{in(set.args[0]), Negation{in(set.args[1])}}};
    case Term::FiniteSet:
      if (set.args.empty()) return False{};
      return Disjunction{Util::map(set.args, equals)};
    // `x` takes the place of the bound name; `subst` throws if a binder in the body would capture
    // it.
    case Term::Comprehension: return eliminate_sets(subst(set.name, x, set.body));
    default: return atom;
  }
}

}  // namespace

Formula rewrite_card_constraints(const Formula& f) { return map_atoms(f, rewrite_card_atom); }
Formula rewrite_seteq(const Formula& f) { return map_atoms(f, rewrite_seteq_atom); }
Formula rewrite_setop(const Formula& f) { return map_atoms(f, rewrite_setop_atom); }

Formula eliminate_sets(const Formula& f) {
  return rewrite_setop(rewrite_seteq(rewrite_card_constraints(f)));
}

Formula generate_big_and_1(const Term& set, const Terms& elements) {
  return Conjunction{
      Util::map(elements, [&](const Term& x) -> Formula { return mk_member(x.sort, x, set); })};
}

Formula generate_big_and_2(const Terms& elements) {
  Formulas differences;
  // `x.base()` points just past `*x`, so each pair is taken once: `[a, b, c]` gives `b ~= c`, `a
  // ~= b`, `a ~= c`.
  for (auto x = elements.rbegin(); x != elements.rend(); ++x)
    for (auto y = x.base(); y != elements.end(); ++y)
      differences.push_back(Negation{mk_equal(x->sort, *x, *y)});
  return Conjunction{differences};
}

}  // namespace vanto::FolTranslation
