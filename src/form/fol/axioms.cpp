/*
 * Builds the background facts that go with a translated formula. Some are read off the formula,
 * from the fields and sets in its atoms; others come from its integer literals and from the table
 * of symbol sorts. The literal axioms enter the literals in that table, and the sort axioms read
 * it, so they must be built once the table is filled.
 */
#include "form/fol/axioms.h"

#include "form/fol/normal_forms.h"
#include "util/lists.h"

namespace vanto::FolTranslation {
namespace {

// States that a field has at most one value and at least one: `y = x.f` and `z = x.f` give `y =
// z`, and for each `x` some `y` equals `x.f`.
Formula obj_field_ax(const Sort& sort, const Term& field) {
  const SortedName x{fresh_ident("x_obj_ax"), sort};
  const SortedName y{fresh_ident("y_obj_ax"), sort};
  const SortedName z{fresh_ident("z_obj_ax"), sort};
  const auto is_value = [&](const SortedName& v) -> Formula {
    return mk_equal(sort, v.term(), read_field(x.term(), field));
  };
  const Implication unique{Conjunction{{is_value(y), is_value(z)}},
                           mk_equal(sort, y.term(), z.term())};
  return Conjunction{{Forall{{x, y, z}, unique}, Forall{{x}, Exists{{y}, is_value(y)}}}};
}

/// If `x` is in `set`, it is in the set of all values of its sort.
Formula only_of_its_sort(const SortedName& x, const Term& set) {
  const Term all = name_term(Term::Vs, sort_set_name(x.sort), Sort::set_of(x.sort));
  return Implication{mk_member(x.sort, x.term(), set), mk_member(x.sort, x.term(), all)};
}

Formula sort_set_ax(const Sort& sort, const Term& set) {
  const SortedName x{fresh_ident("x_set_sort"), sort};
  return Forall{{x}, only_of_its_sort(x, set)};
}

Formula sort_set_field_ax(const Sort& sort, const Term& field) {
  const SortedName x{fresh_ident("x_set_sort"), sort};
  const SortedName y{fresh_ident("y_set_sort"), Sort::O};
  return Forall{{x, y}, only_of_its_sort(x, read_field(y.term(), field))};
}

Formulas axioms_of(const Atom& atom) {
  // Relations leave here, before the second argument is read, since they may have fewer than two.
  if (atom.kind != Atom::Eq_o && atom.kind != Atom::Member) return {};
  switch (const Term& right = atom.args[1]; right.kind) {
    case Term::FieldRead_o: return {obj_field_ax(atom.sort, right.args[1])};
    case Term::FieldRead_s: return {sort_set_field_ax(atom.sort, right.args[1])};
    case Term::Vs: return {sort_set_ax(atom.sort, right)};
    default: return {};
  }
}

/// Whatever satisfies `membership` as its last argument has that argument's sort.
Formula element_axiom(const Variables& vars, const Predicate& membership) {
  return Forall{vars, Disjunction{{Negation{membership}, sort_predicate(membership.args.back())}}};
}

}  // namespace

// The literals 1, 3 and 7 give three axioms, for 1 and 3, 1 and 7, and 3 and 7. A single literal
// gives none but is still recorded, which the final conversion does not do for integers.
Formulas int_axioms(const std::set<std::int64_t>& literals, SymbolSorts& symbols) {
  Formulas axioms;
  for (auto a = literals.begin(); a != literals.end(); ++a) {
    symbols.constants[std::to_string(*a)] = Sort::I;
    for (auto b = std::next(a); b != literals.end(); ++b) {
      const Term low = int_term(*a), high = int_term(*b);
      axioms.push_back(Conjunction{
          {mk_relation(lteq_symbol, {low, high}), Negation{mk_equal(Sort::I, low, high)}}});
    }
  }
  return axioms;
}

Formulas const_sort_axioms(const SymbolSorts& symbols) {
  Formulas axioms;
  for (const auto& [constant, sort] : symbols.constants)
    axioms.push_back(sort_predicate(name_term(Term::Constant, constant, sort)));
  for (const auto& [set, sort] : symbols.sets) {
    const SortedName x{fresh_ident("set_sort"), sort};
    axioms.push_back(element_axiom({x}, {set, {x.variable()}}));
  }
  for (const auto& [field, sort] : symbols.set_fields) {
    const SortedName v{fresh_ident("v_setf_sort"), sort};
    const SortedName u{fresh_ident("u_setf_sort"), Sort::O};
    // The element goes last, because `element_axiom` takes the sort from the last argument. The
    // final conversion uses the same order: `v in u.f` is `f(u, v)`.
    axioms.push_back(element_axiom({v, u}, {field, {u.variable(), v.variable()}}));
  }
  return axioms;
}

// Negations, implications and equivalences are not entered, so atoms below them add nothing. A
// field read in two atoms gives its axioms twice, with different fresh names.
Formulas find_axioms(const Formula& f) {
  if (const auto* atom = f.as<Atom>()) return axioms_of(*atom);
  Formulas axioms;
  if (f.is<Conjunction, Disjunction, Forall, Exists>())
    for (const Formula& part : parts_of(f)) Util::append(axioms, find_axioms(part));
  return axioms;
}

}  // namespace vanto::FolTranslation
