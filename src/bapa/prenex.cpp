// Each `move_..._inwards` takes prenex formulas, and moves its connective behind their prefixes.
#include "bapa/prenex.h"

#include <algorithm>
#include <optional>

#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/overloaded.h"
#include "util/work_limit.h"

namespace vanto::Alpha {
namespace {

using Continuation = form (*)(const forms&);

bool is_free(Ident x, const form& f) { return free_var_form(f).contains(x); }

/// Can the variable of `f` be renamed to `x`, with no capture in either direction?
bool can_take(const Bind& f, Ident x) {
  // A free x in the body would fall under the renamed quantifier, and an inner quantifier over x
  // would catch the renamed occurrences. In ALL y. x < y the variable cannot become x.
  return f.var == x || !(is_free(x, f.body) || binds(f.body, x));
}

/// `f`, with a variable that is not free in `others`.
Bind apart_from(const forms& others, const Bind& f) {
  // The quantifier is about to be moved over `others`, and would capture a free variable of the
  // same name there.
  if (!free_var_form_list(others).contains(f.var)) return f;
  const Ident fresh = Util::fresh_name(f.var);
  return {f.kind, fresh, subst_form(f.body, fresh, f.var)};
}

// Quantifiers flip on the way down until the matrix is reached, where constants and double
// negations are simplified away instead of being wrapped in a Not.
form move_not_inwards(const form& f) {
  const auto negated = [](const form& g) -> form {
    return g.is<Not>() ? g.as<Not>()->operand : Not{g};
  };
  return f.visit(Overloaded{
      [](const True&) -> form { return False{}; },
      [](const False&) -> form { return True{}; },
      [&](const Propvar&) { return negated(f); },
      [&](const Not&) { return negated(f); },
      [&](const And& g) -> form {
        if (g.items.empty()) return False{};
        return negated(g.items.size() == 1 ? g.items[0] : f);
      },
      [&](const Or& g) -> form {
        if (g.items.empty()) return True{};
        return negated(g.items.size() == 1 && g.items[0].is<Not>() ? g.items[0] : f);
      },
      [&](const Impl& g) -> form {
        if (g.left.is<True>()) return move_not_inwards(g.right);
        if (g.left.is<False>() || g.right.is<True>()) return False{};
        if (g.right.is<False>()) return g.left;
        return And{{g.left, negated(g.right)}};
      },
      [](const Bind& g) -> form {
        return Bind{flip_binder(g.kind), g.var, move_not_inwards(g.body)};
      },
      [](const Less& g) -> form {
        // The order of the integers is total, so the negation of a < b is b <= a, and no Not is
        // needed.
        return Leq{g.right, g.left};
      },
      [](const Leq& g) -> form {
        return Less{g.right, g.left};
      },
      [&](const auto& reflexive) -> form {
        // Equations and inclusions arrive here. They hold if both sides are the same, so the
        // negation is then False.
        return reflexive.left == reflexive.right ? False{} : negated(f);
      },
  });
}

form put_quantifier_outside(Continuation proceed, const Bind& f, const forms& rest) {
  // `proceed` sees the body without its quantifier, so each round has one quantifier less to move.
  const Bind g = apart_from(rest, f);
  return Bind{g.kind, g.var, proceed(Util::concat(forms{g.body}, rest))};
}

/// The last variable of the quantified formulas `qs` that can serve for all of them.
std::optional<Ident> find_var_free_only_in_one_formula(const forms& qs, const forms& others) {
  const IdentSet taken = free_var_form_list(others);
  // The name must not be free in `others`, which come under the shared quantifier too, and each
  // formula of `qs` must be able to take it.
  for (const form& candidate : Util::reversed(qs)) {
    const Ident x = candidate.as<Bind>()->var;
    const auto fits = [&](const form& q) { return can_take(*q.as<Bind>(), x); };
    if (!taken.contains(x) && std::ranges::all_of(qs, fits)) return x;
  }
  return std::nullopt;
}

form combine_quantifiers(Continuation proceed, binder kind, const forms& qs, const forms& others) {
  const std::optional<Ident> found = find_var_free_only_in_one_formula(qs, others);
  const Ident common = found ? *found : Util::fresh_name(qs[0].as<Bind>()->var);
  // The choice of `common` meets the condition of `subst_form`. Where a formula has that variable
  // already, the call changes no name.
  const forms bodies = Util::map(
      qs, [&](const form& q) { return subst_form(q.as<Bind>()->body, common, q.as<Bind>()->var); });
  return Bind{kind, common, proceed(Util::concat(bodies, others))};
}

/// The formulas whose outermost quantifier satisfies `wanted`, and the others.
std::pair<forms, forms> split_quantified(const forms& fs, const auto& wanted) {
  std::pair<forms, forms> parts;
  for (const form& f : fs)
    (f.is<Bind>() && wanted(f.as<Bind>()->kind) ? parts.first : parts.second).push_back(f);
  return parts;
}

/// For `And` and for `Or`. The operands come out reversed.
template <class Junction>
form move_inwards(const forms& operands) {
  Util::WorkLimit::check();
  constexpr bool is_and = std::same_as<Junction, And>;
  const form neutral = is_and ? form(True{}) : False{};
  // The negation of the neutral element is the absorbing one: False for And, True for Or. One such
  // operand decides the result, whatever the others are.
  form absorbing = move_not_inwards(neutral);
  if (Util::contains(operands, absorbing)) return absorbing;
  forms fs = Util::reversed(operands);
  std::erase(fs, neutral);
  if (fs.size() <= 1) return fs.empty() ? neutral : fs[0];

  using enum binder;
  // A universal quantifier distributes over And, and an existential one over Or. Several of one
  // kind can thus share a variable: (ALL A. p) & (ALL B. q) needs one quantifier, not two. Each
  // kind is handled by itself, because a shared variable must have one sort.
  for (const binder universal : {forallset, forallint, forallnat, forallprop}) {
    const binder distributing = is_and ? universal : flip_binder(universal);
    const auto [qs, others] = split_quantified(fs, [&](binder k) { return k == distributing; });
    if (qs.size() == 1)
      return put_quantifier_outside(move_inwards<Junction>, *qs[0].template as<Bind>(), others);
    if (!qs.empty()) return combine_quantifiers(move_inwards<Junction>, distributing, qs, others);
  }

  // The quantifiers left over do not distribute, so they come out one by one, each with its own
  // variable. In (EX x. p) & (EX x. q) the first x moves out, and the second is then renamed if x
  // is free in p.
  const auto [qs, others] = split_quantified(fs, [](binder) { return true; });
  if (qs.empty()) return Junction{others};
  const forms later(qs.begin() + 1, qs.end());
  // Both connectives are commutative, so this arrangement affects the order of operands and of
  // later quantifiers, but not the meaning.
  return put_quantifier_outside(move_inwards<Junction>, *qs[0].template as<Bind>(),
                                is_and ? Util::concat(Util::reversed(others), later)
                                       : Util::concat(Util::reversed(later), others));
}

form move_impl_inwards(const form& a, const form& b);

/// A universal premise and an existential conclusion share one existential quantifier.
form combine_quantifiers2(const Bind& a, const Bind& b) {
  // (ALL x. p) -> (EX y. q) equals EX x. (p -> q) once both bodies use one name. The variable of
  // the premise is tried first, then that of the conclusion, and a fresh one is made if neither
  // fits.
  const Ident common = can_take(b, a.var)   ? a.var
                       : can_take(a, b.var) ? b.var
                                            : Util::fresh_name(a.var);
  return Bind{
      b.kind, common,
      move_impl_inwards(subst_form(a.body, common, a.var), subst_form(b.body, common, b.var))};
}

form move_impl_inwards(const form& a, const form& b) {
  // The constants go first, so that a quantifier is not pulled out of a formula whose value is
  // already settled.
  if (a.is<True>()) return b;
  if (a.is<False>() || b.is<True>()) return True{};
  if (b.is<False>()) return move_not_inwards(a);
  const Bind *premise = a.as<Bind>(), *conclusion = b.as<Bind>();
  if (premise) {
    // Both must range over the same sort, which the comparison with the flipped kind ensures.
    if (conclusion && universal_binder(premise->kind) &&
        premise->kind == flip_binder(conclusion->kind))
      return combine_quantifiers2(*premise, *conclusion);
    // A quantifier that leaves a premise changes into its dual: (EX x. p) -> b is ALL x. (p -> b),
    // provided that x is not free in b. One that leaves a conclusion keeps its kind.
    const Bind q = apart_from({b}, *premise);
    return Bind{flip_binder(q.kind), q.var, move_impl_inwards(q.body, b)};
  }
  if (!conclusion) return Impl{a, b};
  const Bind q = apart_from({a}, *conclusion);
  return Bind{q.kind, q.var, move_impl_inwards(a, q.body)};
}

}  // namespace

form prenex(const form& f) {
  return f.visit(Overloaded{
      [](const Not& g) { return move_not_inwards(prenex(g.operand)); },
      []<List Junction>(const Junction& g) {
        // `move_inwards` reverses its operands, so reversing them beforehand restores the order
        // when there is no quantifier to move.
        return move_inwards<Junction>(Util::reversed(Util::map(g.items, prenex)));
      },
      [](const Impl& g) {
        // C++ leaves the order of evaluating arguments open. The local variable settles it, and
        // with it the order in which fresh names are requested.
        const form conclusion = prenex(g.right);
        return move_impl_inwards(prenex(g.left), conclusion);
      },
      [](const Bind& g) -> form {
        const form body = prenex(g.body);
        // The variable may have vanished from the body, and its quantifier is then dropped: in ALL
        // x. (x < 0 | True) the body becomes True, and so does the whole.
        return is_free(g.var, body) ? Bind{g.kind, g.var, body} : body;
      },
      [&](const auto&) { return f; },
  });
}

}  // namespace vanto::Alpha
