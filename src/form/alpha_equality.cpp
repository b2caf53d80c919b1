/*
 * Decides whether formulas agree up to bound names and presentation in two ways that must give the
 * same answer: a walk over both formulas in step, and a comparison of computed normal forms.
 * `equal` takes the second way for two long formulas without binders, and `hash` rests on it
 * entirely, so a change to what one way ignores must be made in the other too, or equal formulas
 * would get different hashes. Both ways strip terms with `skip_presentation` and keep the bound
 * names in a scoped memo, since a result found under some names need not hold under others.
 */
#include "form/alpha_equality.h"

#include <algorithm>
#include <limits>

#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/scoped_memo.h"
#include "form/type_builders.h"
#include "util/lists.h"

namespace vanto::FormUtil {
namespace {

/// Pairs of names, of which the first that mentions a name counts.
using NamePairs = std::vector<std::pair<Ident, Ident>>;

class Comparison {
 public:
  bool operator()(Form f, Form g) {
    // Identical terms can still differ while names are paired: with `x` paired to `y`, the term
    // `x` on both sides is bound on the left but not on the right.
    if (f == g && paired_.scope().empty()) return true;
    f = skip_presentation(f);
    g = skip_presentation(g);
    if (f.kind() != g.kind()) return false;
    if (f.is_var()) return same_variable(f.name(), g.name());
    if (f.is_const()) return f == g;
    // A pair met before counts as equal. That is sound because one mismatch makes the whole
    // comparison false, so the walk goes on only while everything so far has matched.
    if (f.is_binder()) return same_binding(f, g) && (met_before(f, g) || same_body(f, g));
    return f.args().size() == g.args().size() && (*this)(f.head(), g.head()) &&
           (met_before(f, g) || std::ranges::equal(f.args(), g.args(), std::ref(*this)));
  }

 private:
  bool met_before(Form f, Form g) { return paired_.table().met_before(f, g); }

  /// If either is bound, both must be, by the same pair.
  bool same_variable(Ident x, Ident y) const {
    // The first pair that mentions either name decides, which respects shadowing: under the pairs
    // (x, y), (z, y), comparing `z` with `y` stops at the first pair and fails.
    for (const auto& [left, right] : paired_.scope())
      if (left == x || right == y) return left == x && right == y;
    return x == y;
  }

  // The binder's own pairs go in front of the outer ones, so that they shadow them. Pairs that
  // neither body uses are dropped, which lets more bodies share a scope.
  bool same_body(Form f, Form g) {
    NamePairs pairs;
    const auto add_if_used = [&](Ident x, Ident y) {
      if ((contains_var(f.body(), x) || contains_var(g.body(), y)) &&
          !Util::contains(pairs, std::pair(x, y)))
        pairs.emplace_back(x, y);
    };
    // `same_binding` has already made sure that both binders have equally many variables.
    for (std::size_t i = 0; i < f.vars().size(); ++i)
      add_if_used(f.vars()[i].name, g.vars()[i].name);
    for (const auto& [x, y] : paired_.scope()) add_if_used(x, y);
    // Pairs of identical names say no more than an empty scope does, and the empty scope allows
    // the shortcut for identical terms.
    if (std::ranges::all_of(pairs, [](const auto& p) { return p.first == p.second; }))
      pairs.clear();
    return paired_.within(std::move(pairs), [&] { return (*this)(f.body(), g.body()); });
  }

  ScopedMemo<NamePairs, VisitedPairs> paired_;
};

/// `reduce` of a formula that has no binder and mentions no bound variable. It is the same in every
/// context, so it is kept for the whole run.
Form reduce_ground(Form f) {
  static Memo memo;
  return memo(f, [&] { return map_children(skip_presentation(f), reduce_ground); });
}

class Reduction {
 public:
  explicit Reduction(const NameSet& free) : free_(free) {}

  Form operator()(Form f) {
    const auto is_used = [&](const auto& pair) { return contains_var(f, pair.first); };
    const NamePairs& renaming = memo_.scope().renaming;
    // A part without binders and renamed variables has the same normal form everywhere, so it can
    // use the table that outlives this object.
    if (!f.has_binder() && std::ranges::none_of(renaming, is_used)) return reduce_ground(f);
    f = skip_presentation(f);
    if (f.is_var()) {
      const auto pair = Util::find_binding(f.name(), renaming);
      return pair == renaming.end() ? f : mk_var(pair->second);
    }
    return memo_.table()(f, [&] { return f.is_binder() ? rename(f) : map_children(f, *this); });
  }

 private:
  // Both fields influence the names chosen below a binder, so both must count when scopes are
  // compared.
  struct Scope {
    int next_number = 0;
    NamePairs renaming;
    auto operator<=>(const Scope&) const = default;
  };

  Ident next_name(Scope& scope) const {
    // Skips names that are free in the whole formula, which would otherwise be captured: if `bv_0`
    // is free, the first bound variable becomes `bv_1`.
    for (;;)
      if (const Ident x = "bv_" + std::to_string(scope.next_number++); !free_.contains(x)) return x;
  }

  Form rename(Form binder) {
    Scope inner = memo_.scope();
    std::erase_if(inner.renaming, [&](const auto& p) { return !contains_var(binder, p.first); });
    TypedIdents vars = binder.vars();
    // Runs backwards so that the first variable ends up in front and wins over a later one of the
    // same name. For the variables `x, y` at the top, `y` becomes `bv_0` and `x` becomes `bv_1`.
    for (auto v = vars.rbegin(); v != vars.rend(); ++v) {
      const Ident name = next_name(inner);
      inner.renaming.emplace(inner.renaming.begin(), v->name, name);
      *v = {name, normalize_type(v->type)};
    }
    const Form body = memo_.within(std::move(inner), [&] { return (*this)(binder.body()); });
    return Form::binder(binder.binder_kind(), vars, body);
  }

  const NameSet& free_;
  ScopedMemo<Scope> memo_;
};

}  // namespace

Form skip_presentation(Form f) {
  Form a, b;
  while (match(f, either(typed(&a), op(Comment, _, &a), op(And, &a), op(Or, &a)))) f = a;
  if (match(f, op(FieldRead, &a, &b))) return Form::app(a, {b});
  std::int64_t n = 0;
  // The smallest 64-bit integer cannot be negated without overflow, so its negation stays a
  // `UMinus` term.
  if (match(f, op(UMinus, &a)) && match(skip_presentation(a), int_const(&n)) &&
      n != std::numeric_limits<std::int64_t>::min())
    return mk_int(-n);
  return f;
}

bool same_binding(Form f, Form g) {
  return f.binder_kind() == g.binder_kind() &&
         std::ranges::equal(f.vars(), g.vars(), equal_types, &TypedIdent::type, &TypedIdent::type);
}

bool equal(Form f, Form g) {
  if (f == g) return true;
  // Long terms often differ only at the bottom, and their normal forms are remembered.
  const auto is_long_and_ground = [](Form t) { return t.size() > 64 && !t.has_binder(); };
  if (is_long_and_ground(f) && is_long_and_ground(g)) return reduce_ground(f) == reduce_ground(g);
  return Comparison()(f, g);
}

Form reduce(Form f) {
  if (!f.has_binder()) return reduce_ground(f);
  // The formula alone is a sufficient key, because the names to avoid are its own free variables.
  static Memo memo;
  return memo(f, [&] { return Reduction(f.free_names())(f); });
}

std::size_t hash(Form f) { return reduce(f).hash(); }

}  // namespace vanto::FormUtil
