/*
 * One walk over formulas and terms replaces a name, and it tests the binders it meets against
 * names collected beforehand. Nothing is renamed on the way, so callers need bound names that are
 * distinct from the free ones.
 */
#include "form/fol/substitution.h"

#include "util/errors.h"
#include "util/lists.h"

namespace vanto::FolTranslation {
namespace {

Idents bound_names(const Formula& f) {
  return Util::map(bound_by(f), [](const SortedName& v) { return v.name; });
}

class Substitution {
 public:
  Substitution(Ident x, const Term& value, const Formula& whole)
      : x_(x), value_(value), free_(Util::concat(fv(whole), fv(value))) {}

  Formula operator()(const Formula& f) const {
    if (const auto* atom = f.as<Atom>())
      return Atom{atom->sort, atom->kind, Util::map(atom->args, *this), atom->name};
    return enters(bound_names(f)) ? map_parts(f, std::cref(*this)) : f;
  }

  Term operator()(Term t) const {
    if (t.is(Term::Vo) && t.name == x_) return value_;
    // The bound name of a comprehension is in force in its body, so the body is entered under the
    // same test as a quantifier.
    if (t.is(Term::Comprehension) && enters({t.name})) t.body = (*this)(t.body);
    for (Term& arg : t.args) arg = (*this)(std::move(arg));
    return t;
  }

 private:
  /// Is `x` still free under a binder of these names?
  bool enters(const Idents& bound) const {
    // A binder of `x` itself shadows it, and what lies below stays as it is. This test comes
    // first, so such a binder does not throw.
    if (Util::contains(bound, x_)) return false;
    // `free_` holds the free names of the whole formula as well as those of the value, so a binder
    // that reuses either kind throws.
    if (!Util::disjoint(bound, free_)) throw Failure("capture in substitution [FolTranslation]");
    return true;
  }

  Ident x_;
  const Term& value_;
  Idents free_;
};

}  // namespace

Idents fv(const Term& t) {
  if (t.is(Term::Comprehension)) return Util::difference(fv(t.body), Idents{t.name});
  Idents names;
  if (!t.name.empty()) names.push_back(t.name);
  for (const Term& arg : t.args) Util::append(names, fv(arg));
  return names;
}

Idents fv(const Formula& f) {
  Idents names;
  for (const Term& t : terms_of(f)) Util::append(names, fv(t));
  for (const Formula& part : parts_of(f)) Util::append(names, fv(part));
  return Util::difference(names, bound_names(f));
}

Formula subst(Ident x, const Term& t, const Formula& f) { return Substitution(x, t, f)(f); }

}  // namespace vanto::FolTranslation
