/*
 * Rewrites a formula until only atoms are negated and each atom is flat. Flattening walks down
 * with a sign, which says whether the formula or its negation is wanted, and with the kind of the
 * nearest quantifier. At an atom it asks AtomStep for one simplification and flattens the result
 * again, so a nested atom is taken apart in several rounds. A step names a nested term with a
 * fresh variable, or splits a read of an updated field or array by whether it hits the updated
 * place.
 */
#include "form/fol/flattening.h"

#include <optional>

#include "form/fol/set_elimination.h"
#include "form/tree_size.h"
#include "util/errors.h"
#include "util/lists.h"

namespace vanto::FolTranslation {
namespace {

/// Which of a formula and its negation is meant.
enum class Sign { Plain, Negated };

Sign opposite(Sign sign) { return sign == Sign::Plain ? Sign::Negated : Sign::Plain; }

Naming opposite(Naming naming) {
  return naming == Naming::Universal ? Naming::Existential : Naming::Universal;
}

Formula if_then_else(const Formula& condition, const Formula& then, const Formula& otherwise) {
  return Disjunction{
      {Conjunction{{condition, then}}, Conjunction{{Negation{condition}, otherwise}}}};
}

/// `f`, in which each of `vars` stands for the term that its equation in `definitions` gives it.
Formula let(Naming naming, const Variables& vars, const Formulas& definitions, const Formula& f) {
  // Both forms are equivalent, since the equations leave each variable exactly one value: P(g(a))
  // becomes ALL t. t = g(a) --> P(t) or EX t. t = g(a) & P(t). The variables must be fresh, or
  // they would capture names in `f`.
  if (naming == Naming::Universal) return Forall{vars, Implication{Conjunction{definitions}, f}};
  return Exists{vars, Conjunction{Util::concat(definitions, Formulas{f})}};
}

void reject_tuple(const Term& object) {
  if (object.is(Term::Tuple_o)) throw Failure("a tuple stand for an object");
}

/// One step towards a flat atom. Each operation gives an equivalent formula whose atoms are
/// simpler, or nothing if the atom is flat.
class AtomStep {
 public:
  using Result = std::optional<Formula>;

  AtomStep(Naming naming, const Atom& atom) : naming_(naming), sort_(atom.sort), atom_(atom) {}

  Result take() {
    Terms& args = atom_.args;
    switch (atom_.kind) {
      case Atom::Eq_o: return equality(args[0], args[1]);
      case Atom::Member: return membership(args[0], args[1]);
      case Atom::Relation: return name_arguments(args);
      case Atom::Eq_of: return object_fields_agree(args[0], args[1]);
      case Atom::Eq_sf: return set_fields_agree(args[0], args[1]);
      default: return {};
    }
  }

 private:
  /// Replaces `term`, a part of the atom, by a variable.
  Result name(Term& term, std::string_view base) {
    if (term.is_simple()) return {};
    const SortedName t{fresh_ident(base), term.sort};
    // The exchange puts the variable into atom_ and hands the old term to the definition, so it
    // must run before atom_ is passed to `let`.
    const Formula definition = mk_equal(t.sort, t.term(), std::exchange(term, t.term()));
    return let(naming_, {t}, {definition}, atom_);
  }

  /// The same for all of `args` at once.
  Result name_arguments(Terms& args) {
    Variables vars;
    Formulas definitions;
    for (Term& arg : args) {
      if (arg.is_simple()) continue;
      if (arg.sort.is(Sort::Tuple))
        throw Failure("tuples cannot yet be passed as arguments to functionsa or predicates");
      const SortedName& v = vars.emplace_back(fresh_ident("fun_flat"), arg.sort);
      definitions.push_back(mk_equal(v.sort, v.term(), std::exchange(arg, v.term())));
    }
    if (vars.empty()) return {};
    return let(naming_, vars, definitions, atom_);
  }

  Result equality(Term& x, Term& y) {
    if (x.is(Term::Tuple_o) && y.is(Term::Tuple_o)) return components_agree(x.args, y.args);
    if (!x.is_simple()) {
      // A simple side goes left: g(a) = x turns into x = g(a). The next round finds x simple and
      // goes on to the right side, so the swap cannot repeat.
      if (y.is_simple()) return mk_equal(sort_, y, x);
      x.sort = merge_basesort(x.sort, sort_);
      return name(x, "t_eqof");
    }
    switch (y.kind) {
      case Term::FieldRead_o: return equals_field(x, y.args[0], y.args[1]);
      case Term::ArrayRead: return equals_element(x, y.args[0], y.args[1], y.args[2]);
      default: return name_arguments(y.args);
    }
  }

  static Formula components_agree(const Terms& xs, const Terms& ys) {
    if (xs.size() != ys.size()) throw Failure("incorrect usage of tuple");
    Formulas equalities;
    for (std::size_t i = 0; i < xs.size(); ++i)
      equalities.push_back(mk_equal(xs[i].sort, xs[i], ys[i]));
    return Conjunction{equalities};
  }

  Result equals_field(const Term& x, Term& object, const Term& field) {
    reject_tuple(object);
    if (!field.is(Term::FieldWrite_o)) return name(object, "t_eqof");
    // For the read of o in field f updated at p with v, this gives (o = p & x = v) | (~(o = p) & x
    // = o.f). Each round peels off one update; o may still be nested, as later rounds flatten it.
    return if_then_else(mk_equal(Sort::O, object, field.args[1]), mk_equal(sort_, x, field.args[2]),
                        mk_equal(sort_, x, read_field(object, field.args[0])));
  }

  Result equals_element(const Term& x, const Term& state, Term& array, Term& index) {
    reject_tuple(array);
    reject_tuple(index);
    // Names one of the two per round, the array first. Once both are simple, `name` returns
    // nothing and the atom is flat.
    if (!state.is(Term::ArrayWrite)) return name(array.is_simple() ? index : array, "t_eqof");
    reject_tuple(state.args[3]);
    const Conjunction same_place{
        {mk_equal(Sort::O, array, state.args[1]), mk_equal(Sort::I, index, state.args[2])}};
    const Term before{Term::ArrayRead, state.sort, {state.args[0], array, index}};
    return if_then_else(same_place, mk_equal(sort_, x, state.args[3]), mk_equal(sort_, x, before));
  }

  Result membership(Term& x, Term& set) {
    if (set.is(Term::Vs))
      return x.is(Term::Tuple_o) ? Result(mk_relation(set.name, x.args)) : name(x, "t_ms1");
    if (!set.is(Term::FieldRead_s)) throw InvalidArgument("FolTranslation.rewrite_fieldeq");

    Term& object = set.args[0];
    const Term& field = set.args[1];
    reject_tuple(object);
    if (x.is(Term::Tuple_o) && object.is_simple() && field.is(Term::Fs))
      return mk_relation(field.name, Util::concat(Terms{object}, x.args));
    // Must follow the tuple case, which turns (a, b) : o.f into f(o, a, b) if o is simple. Naming
    // x before the split below lets both branches share a variable instead of repeating a nested
    // term.
    if (!x.is_simple()) return name(x, "t_ms1");
    if (field.is(Term::Fs)) return name(object, "t_ms2");
    return if_then_else(mk_equal(Sort::O, object, field.args[1]),
                        rewrite_setop(mk_member(sort_, x, field.args[2])),
                        mk_member(sort_, x, read_field(object, field.args[0])));
  }

  Formula object_fields_agree(const Term& f, const Term& g) const {
    const SortedName x{fresh_ident("x_ofeq"), Sort::O};
    const Term a = read_field(x.term(), f), b = read_field(x.term(), g);
    // Two plain fields are compared directly. With an update, y stands on the left of both
    // equalities, so that equals_field can split each side on its own.
    if (f.is(Term::Fo) && g.is(Term::Fo)) return Forall{{x}, mk_equal(sort_, a, b)};
    const SortedName y{fresh_ident("y_ofeq"), sort_};
    return Forall{{x, y}, Equivalence{mk_equal(sort_, y.term(), a), mk_equal(sort_, y.term(), b)}};
  }

  Formula set_fields_agree(const Term& f, const Term& g) const {
    const SortedName x{fresh_ident("x_sfeq"), Sort::O};
    const SortedName y{fresh_ident("y_sfeq"), sort_};
    return Forall{{x, y},
                  Equivalence{mk_member(sort_, y.term(), read_field(x.term(), f)),
                              mk_member(sort_, y.term(), read_field(x.term(), g))}};
  }

  const Naming naming_;
  const Sort sort_;
  Atom atom_;
};

class Flattening {
 public:
  Formula flatten(Naming naming, Sign sign, const Formula& f) {
    const bool plain = sign == Sign::Plain;
    const auto again = [&](const Formula& g) { return flatten(naming, sign, g); };

    if (is_propositional(f)) return plain ? f : switch_bool(f);
    if (const auto* g = f.as<Negation>()) return flatten(naming, opposite(sign), g->operand);
    if (const auto* g = f.as<Implication>())
      return again(Disjunction{{Negation{g->premise}, g->conclusion}});
    // Both sides are duplicated, so three nested equivalences already give eight copies of the
    // innermost operands.
    if (const auto* g = f.as<Equivalence>())
      return again(Conjunction{{Implication{g->left, g->right}, Implication{g->right, g->left}}});
    if (f.is<Conjunction, Disjunction>()) {
      const Formulas members = Util::map(parts_of(f), again);
      if (f.is<Conjunction>() == plain) return Conjunction{members};
      return Disjunction{members};
    }
    if (f.is<Forall, Exists>()) {
      const Formula body = parts_of(f).front();
      // The quantifier that results, not the one in `f`, decides the naming in the body: a negated
      // Exists becomes Forall, and its body is named universally.
      if (f.is<Forall>() == plain)
        return Forall{bound_by(f), flatten(Naming::Universal, sign, body)};
      return Exists{bound_by(f), flatten(Naming::Existential, sign, body)};
    }
    // Counts every visit to an atom, rounds after a step included, over the whole run, so growth
    // from equivalences and case splits is measured too.
    FormUtil::check_size(++atoms_);
    // The result of a step is flattened under the same sign, so a negated atom asks for the
    // opposite naming. EX t. t = e & P(t), when negated, becomes ALL t. ~(t = e) | ~P(t), the
    // universal form that was wanted.
    if (const auto* atom = f.as<Atom>())
      if (const auto simpler = AtomStep(plain ? naming : opposite(naming), *atom).take())
        return again(*simpler);
    return plain ? f : Negation{f};
  }

 private:
  std::size_t atoms_ = 0;
};

}  // namespace

Formula rewrite_fieldeq(Naming naming, const Formula& f) {
  return Flattening().flatten(naming, Sign::Plain, f);
}

}  // namespace vanto::FolTranslation
