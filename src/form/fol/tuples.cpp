/*
 * A walk down the formula splits quantified tuple variables into their components and turns the
 * atoms over them into atoms over the components. `bound_` is the stack of the binders around the
 * current place, with the sorts they had before the split. `TupleComponents` remembers the names
 * it gave, which is what makes a quantifier and the atoms below it agree. An atom that still holds
 * a bound tuple whole after its expansion ends the walk with a failure.
 */
#include "form/fol/tuples.h"

#include <algorithm>

#include "form/fol/substitution.h"
#include "util/errors.h"
#include "util/lists.h"

namespace vanto::FolTranslation {
namespace {

[[noreturn]] void misused() { throw Failure("incorrect usage of tuple"); }

/// A bound variable must occur either only whole or only by its components, as its quantifier has
/// it: in the other shape it would be taken for a constant.
class Detupling {
 public:
  explicit Detupling(TupleComponents& components) : components_(components) {}

  Formula operator()(const Formula& f) {
    if (const auto* atom = f.as<Atom>()) return checked(atom_detupling(*atom));
    if (!f.is<Forall, Exists>()) return map_parts(f, std::ref(*this));

    const std::size_t outer = bound_.size();
    Variables vars;
    for (const SortedName& v : bound_by(f)) {
      bound_.push_back(v);
      // `ALL p` with `p` of sort `int * obj` becomes `ALL p_0 p_1`. The stack above keeps `p`
      // itself, since atoms still refer to it.
      Util::append(vars, v.sort.is(Sort::Tuple) ? components_.expand_var_tuple(v.name, v.sort.parts)
                                                : Variables{v});
    }
    const Formula body = (*this)(parts_of(f).front());
    // Drops the binders of this quantifier, so that formulas beside it do not see them.
    bound_.resize(outer);
    return requantify(f, vars, body);
  }

 private:
  const SortedName* binding_of(Ident x) const {
    // Searches from the innermost binder outwards, so a shadowed name gets its nearest sort. Null
    // means that the variable is free.
    const auto found = std::ranges::find(bound_.rbegin(), bound_.rend(), x, &SortedName::name);
    return found == bound_.rend() ? nullptr : &*found;
  }

  Formula checked(const Formula& expansion) const {
    for (Ident x : fv(expansion))
      if (const SortedName* v = binding_of(x); v && v->sort.is(Sort::Tuple)) misused();
    return expansion;
  }

  /// The components of a tuple or of a variable, which have the `sorts`.
  Terms split(const Term& t, const std::vector<Sort>& sorts) {
    if (t.is(Term::Tuple_o)) return t.args;
    const SortedName* bound = binding_of(t.name);
    // A bound variable must have as many components as are asked for, or the names would not match
    // its quantifier. A free one has no binder to compare with, and takes the sorts as given.
    if (!t.is(Term::Vo) || (bound && bound->sort.parts.size() != sorts.size())) misused();
    return Util::map(components_.expand_var_tuple(t.name, sorts), std::mem_fn(&SortedName::term));
  }

  Formula componentwise(const Atom& equality, const std::vector<Sort>& sorts) {
    const Terms xs = split(equality.args[0], sorts);
    const Terms ys = split(equality.args[1], sorts);
    Formulas equalities;
    for (std::size_t i = 0; i < sorts.size(); ++i)
      equalities.push_back(mk_equal(sorts[i], xs[i], ys[i]));
    return Conjunction{equalities};
  }

  Formula atom_detupling(const Atom& atom) {
    if (atom.kind != Atom::Eq_o && atom.kind != Atom::Member) return atom;
    const Term &x = atom.args[0], &y = atom.args[1];
    // The items give the sorts here: `p = (a, 3)` becomes `p_0 = a & p_1 = 3`.
    if (y.is(Term::Tuple_o))
      return componentwise(atom, Util::map(y.args, [](const Term& t) { return t.sort; }));
    if (!atom.sort.is(Sort::Tuple) || !x.is(Term::Vo)) return atom;
    switch (y.kind) {
      case Term::Vo: return componentwise(atom, atom.sort.parts);
      // The set becomes a relation over the components: `p in S` turns into `S(p_0, p_1)`.
      case Term::Vs: return mk_relation(y.name, split(x, atom.sort.parts));
      case Term::FieldRead_s:
        // The object that is read comes first: `p in x..f` turns into `f(x, p_0, p_1)`.
        return mk_relation(y.args[1].name,
                           Util::concat(Terms{y.args[0]}, split(x, atom.sort.parts)));
      default: return atom;
    }
  }

  TupleComponents& components_;
  Variables bound_;
};

}  // namespace

Variables TupleComponents::expand_var_tuple(Ident v, const std::vector<Sort>& sorts) {
  Idents& names = names_[v];
  Variables components;
  for (std::size_t k = 0; k < sorts.size(); ++k) {
    // Names are made on first demand and then reused. A later call that asks for more components
    // extends the list and leaves the earlier names alone.
    if (k == names.size()) {
      const Ident usual = v.str() + "_" + std::to_string(k);
      // `insert` tells whether the usual name was still unused, and reserves it in the same step.
      names.push_back(in_use_.insert(usual).second ? usual : fresh_ident(usual.str()));
    }
    components.push_back({names[k], sorts[k]});
  }
  return components;
}

Formula fol_detupling(TupleComponents& components, const Formula& f) {
  return Detupling(components)(f);
}

}  // namespace vanto::FolTranslation
