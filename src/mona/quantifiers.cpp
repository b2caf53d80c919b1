/*
 * Builds MONA quantifiers with their scopes narrowed. `mk_quant` and its shorthands hand the
 * formula to `Placement::place`, which recurses on its shape and moves the variables through the
 * connectives, changing to the dual kind under a negation or in a premise. Where an existential
 * meets a conjunction, `eliminate` first substitutes away the variables that a conjunct defines,
 * and `min_scope` then gathers the conjuncts that mention each remaining one. Where nothing more
 * can be pushed, `around` adds a plain `Quant` for the variables that occur. Operands and
 * variables may come out in another order, which leaves the meaning unchanged.
 */
#include "mona/quantifiers.h"

#include <algorithm>

#include "mona/substitution.h"
#include "util/lists.h"
#include "util/work_limit.h"

namespace vanto::MonaUtil {

using namespace MonaForm;

namespace {

// Duals lie three places apart in the enum, in both directions: 1 becomes 4, and 4 becomes (4 + 3)
// % 6 = 1. Reordering the enum would break this, and also the `kind % 3` by which `Substituter`
// finds the order of a variable.
QuantKind dual_quant(QuantKind kind) {
  return static_cast<QuantKind>((static_cast<int>(kind) + 3) % 6);
}

/// Does `t` denote a position in every model? In M2L-Str there is none past the end of the string,
/// so `ex1 x : x = y + 1` is no tautology there.
bool always_exists(const Term1& t) { return t.as<Var1>(); }

/// Does `t` denote a set of positions in every model?
bool always_exists(const Term2& t) {
  // A set literal exists only if its elements do: `{y}` qualifies, `{y + 1}` does not.
  if (const auto* set = t.as<Set>()) {
    return std::ranges::all_of(set->elements, [](const Term1& x) { return always_exists(x); });
  }
  if (const auto* operation = t.as<SetOperation>()) {
    return always_exists(operation->left) && always_exists(operation->right);
  }
  return t.as<Var2>() || t.as<Empty2>();
}

/// The definition that `left = right` gives to one of `vars`: an empty substitution if the equation
/// says nothing, and none if it has to stay.
template <class Variable, class Term>
std::optional<Substitution> solve(const Term& left, const Term& right, const Idents& vars) {
  // `x = x` says nothing about any variable, even one outside `vars`, so it can go without a
  // replacement.
  if (left.template as<Variable>() && left == right) return Substitution{};
  for (const auto& [side, value] : {std::pair{left, right}, std::pair{right, left}}) {
    const auto* var = side.template as<Variable>();
    // `x = y + 1` has to stay because it also claims that the position exists. `X = X union Y` has
    // to stay because its value would bring `X` back after the substitution.
    if (var && Util::contains(vars, var->name) && always_exists(value) &&
        !occurs(var->name, PredArg(value))) {
      return Substitution{{var->name, value}};
    }
  }
  return std::nullopt;
}

/// The substitution that can take the place of `conjunct`, if there is one.
std::optional<Substitution> definition(const Formula& conjunct, const Idents& vars) {
  // A Boolean variable is a `Pred` without arguments. As a conjunct of its own it must be true, so
  // true can replace it everywhere.
  if (const auto* p = conjunct.as<Pred>(); p && p->args.empty() && Util::contains(vars, p->name)) {
    return Substitution{{p->name, mk_true()}};
  }
  if (const auto* c = as_atom<Compare1>(conjunct); c && c->relation == Relation1::Eq1) {
    return solve<Var1>(c->left, c->right, vars);
  }
  if (const auto* c = as_atom<Compare2>(conjunct); c && c->relation == Relation2::Eq2) {
    return solve<Var2>(c->left, c->right, vars);
  }
  return std::nullopt;
}

void substitute_and_reverse(const Substitution& substitution, Formulas& fs) {
  for (Formula& f : fs) f = subst(substitution, f);
  std::reverse(fs.begin(), fs.end());
}

/// Joins a quantifier with one of the same kind and universes directly below it.
Formula merge_quants(Quant outer) {
  const auto* inner = outer.body.as<Quant>();
  if (!inner || inner->kind != outer.kind || inner->universes != outer.universes) return outer;
  // Inner variables go to the front: `x` outside and `y, z` inside give `z, y, x`. A name bound at
  // both levels is listed once, since the inner body sees only the inner binding.
  for (Ident var : inner->vars) {
    if (!Util::contains(outer.vars, var)) outer.vars.insert(outer.vars.begin(), var);
  }
  return Quant{outer.kind, outer.universes, outer.vars, inner->body};
}

/// Places quantifiers of one kind over one list of universes.
class Placement {
 public:
  Placement(QuantKind kind, const Idents& universes) : kind_(kind), universes_(universes) {}

  // An `Iff` or a quantifier of the other polarity is not entered, since a quantifier cannot in
  // general move past either; it goes around the whole.
  Formula place(const Idents& vars, const Formula& f) const {
    if (vars.empty()) return f;
    Util::WorkLimit::check();
    if (const auto* negation = f.as<Not>()) return mk_not(dual().place(vars, negation->operand));
    if (const auto* conjunction = f.as<And>()) return over_conjunction(vars, conjunction->operands);
    if (const auto* disjunction = f.as<Or>()) return over_disjunction(vars, disjunction->operands);
    if (const auto* implication = f.as<Impl>()) return over_implication(vars, *implication);
    if (const auto* quant = f.as<Quant>(); quant && is_existential(quant->kind) == existential()) {
      return below_quantifier(vars, *quant);
    }
    // A lone equation may define its variable: of `ex1 x: x = y` neither the variable nor the
    // conjunct is left.
    if (f.as<Atom>() && existential()) {
      const auto [left, conjuncts] = eliminate({f}, vars);
      return around(left, mk_and(conjuncts));
    }
    return around(vars, f);
  }

 private:
  bool existential() const { return is_existential(kind_); }
  Placement dual() const { return {dual_quant(kind_), universes_}; }

  /// The plain quantifier over those of `vars` that occur.
  Formula around(Idents vars, const Formula& f) const {
    std::erase_if(vars, [&](Ident var) { return !occurs(var, f); });
    if (vars.empty()) return f;
    return Quant{kind_, universes_, std::move(vars), f};
  }

  Formulas place_in_each(const Idents& vars, Formulas fs) const {
    for (Formula& f : fs) f = place(vars, f);
    return fs;
  }

  // A universal quantifier distributes over the conjuncts, an existential one does not.
  // Elimination has to come before `min_scope`, which would hide defining equations inside new
  // quantifiers.
  Formula over_conjunction(const Idents& vars, const Formulas& operands) const {
    if (!existential()) return mk_and(place_in_each(vars, operands));
    auto [left, conjuncts] = eliminate(operands, vars);
    // Each round sees the result of the last as a single conjunct. From `p(x) & q(x, y) & r(y)`,
    // `x` gives `(ex x: p(x) & q(x, y)) & r(y)`, and `y` then has to enclose both.
    for (Ident var : left) conjuncts = min_scope(var, conjuncts);
    return mk_and(conjuncts);
  }

  Formula over_disjunction(const Idents& vars, Formulas operands) const {
    if (existential()) return mk_or(place_in_each(vars, operands));
    for (Ident var : vars) operands = min_scope(var, operands);
    return mk_or(operands);
  }

  // As `f -> g` means `~f | g`, an existential splits into a universal over the premise and an
  // existential over the conclusion. A universal can move only to a side that alone mentions the
  // variable: `all x: p(x) -> q` becomes `(ex x: p(x)) -> q`.
  Formula over_implication(const Idents& vars, const Impl& f) const {
    if (existential()) return Impl{dual().place(vars, f.left), place(vars, f.right)};
    Idents in_premise, in_conclusion, in_both;
    for (Ident var : vars) {
      // A variable that occurs on neither side goes to the conclusion, where the recursion drops
      // it.
      Idents& side = !occurs(var, f.left)    ? in_conclusion
                     : !occurs(var, f.right) ? in_premise
                                             : in_both;
      side.insert(side.begin(), var);
    }
    Formula body = Impl{dual().place(in_premise, f.left), place(in_conclusion, f.right)};
    if (in_both.empty()) return body;
    return Quant{kind_, universes_, in_both, body};
  }

  /// Quantifiers of one polarity commute.
  Formula below_quantifier(Idents vars, const Quant& inner) const {
    // A variable that `inner` binds again is invisible in its body, so quantifying it outside has
    // no effect. Pushed inside, it would wrongly bind the occurrences that belong to `inner`.
    std::erase_if(vars, [&](Ident var) { return Util::contains(inner.vars, var); });
    if (vars.empty()) return inner;
    return merge_quants({inner.kind, inner.universes, inner.vars, place(vars, inner.body)});
  }

  /// Quantifies `var` over just those operands that mention it. They are conjuncts for an
  /// existential quantifier and disjuncts for a universal one.
  Formulas min_scope(Ident var, const Formulas& operands) const {
    // For `p(x)`, `q` and `r(x)` under an existential, the result is `ex x: p(x) & r(x)` followed
    // by `q`. If no operand mentions `var`, no quantifier is made.
    Formulas scope, rest;
    for (const Formula& f : operands) (occurs(var, f) ? scope : rest).push_back(f);
    if (!scope.empty()) rest.insert(rest.begin(), around_operands(var, std::move(scope)));
    return rest;
  }

  Formula around_operands(Ident var, Formulas scope) const {
    if (scope.size() == 1) return place({var}, scope.front());
    if (!existential()) return Quant{kind_, universes_, {var}, Or{std::move(scope)}};
    // With a disjunction in front, it can be multiplied out over the other conjuncts: `(x = y |
    // p(x)) & q(x)` splits into `x = y & q(x)`, which reduces to `q(y)`, and `p(x) & q(x)`. The
    // recursion treats further disjunctions alike, so n of them with two cases each can give 2^n
    // cases.
    std::stable_partition(scope.begin(), scope.end(), [](const Formula& f) { return f.as<Or>(); });
    // The copy keeps hold of the node that `disjunction` points into while the loop overwrites
    // `scope.front()`.
    const Formula first = scope.front();
    const auto* disjunction = first.as<Or>();
    if (!disjunction) return Quant{kind_, universes_, {var}, And{std::move(scope)}};
    // A case of the disjunction may define the variable, which then disappears from it.
    Formulas cases;
    for (const Formula& disjunct : disjunction->operands) {
      scope.front() = disjunct;
      cases.insert(cases.begin(), mk_and(scope));
    }
    return place({var}, Or{std::move(cases)});
  }

  QuantKind kind_;
  // Held by reference, so a `Placement` must not outlive the list it was given.
  const Idents& universes_;
};

}  // namespace

// Each substitution is applied to the conjuncts already kept as well as to those still waiting, so
// a defined variable disappears from both. Every round takes one conjunct off the stack and none
// is added, so the loop ends.
ExistentialConjunction eliminate(const Formulas& conjuncts, const Idents& vars) {
  Formulas stack = Util::reversed(conjuncts);
  Formulas kept;
  while (!stack.empty()) {
    const Formula conjunct = std::move(stack.back());
    stack.pop_back();
    const std::optional<Substitution> substitution = definition(conjunct, vars);
    if (!substitution) {
      // Kept conjuncts pile up at the front: without any definition, `[a, b]` comes back as `[b,
      // a]`.
      kept.insert(kept.begin(), conjunct);
    } else if (!substitution->empty()) {
      substitute_and_reverse(*substitution, kept);
      substitute_and_reverse(*substitution, stack);
    }
  }
  // This drops the substituted variables along with those that no conjunct mentioned in the first
  // place.
  Idents left = vars;
  std::erase_if(left, [&](Ident var) {
    return std::none_of(kept.begin(), kept.end(), [&](const Formula& f) { return occurs(var, f); });
  });
  return {std::move(left), std::move(kept)};
}

Formula mk_quant(QuantKind kind, const Idents& universes, const Idents& vars, const Formula& body) {
  return Placement(kind, universes).place(vars, body);
}

Formula mk_ex0(const Idents& vars, const Formula& body) {
  return mk_quant(QuantKind::Ex0, {}, vars, body);
}
Formula mk_ex1(const Idents& vars, const Formula& body) {
  return mk_quant(QuantKind::Ex1, {}, vars, body);
}
Formula mk_ex2(const Idents& vars, const Formula& body) {
  return mk_quant(QuantKind::Ex2, {}, vars, body);
}
Formula mk_all0(const Idents& vars, const Formula& body) {
  return mk_quant(QuantKind::All0, {}, vars, body);
}
Formula mk_all1(const Idents& vars, const Formula& body) {
  return mk_quant(QuantKind::All1, {}, vars, body);
}
Formula mk_all2(const Idents& vars, const Formula& body) {
  return mk_quant(QuantKind::All2, {}, vars, body);
}

Formula mk_ex1_univ(const Idents& universes, const Idents& vars, const Formula& body) {
  return mk_quant(QuantKind::Ex1, universes, vars, body);
}
Formula mk_ex2_univ(const Idents& universes, const Idents& vars, const Formula& body) {
  return mk_quant(QuantKind::Ex2, universes, vars, body);
}
Formula mk_all1_univ(const Idents& universes, const Idents& vars, const Formula& body) {
  return mk_quant(QuantKind::All1, universes, vars, body);
}
Formula mk_all2_univ(const Idents& universes, const Idents& vars, const Formula& body) {
  return mk_quant(QuantKind::All2, universes, vars, body);
}

}  // namespace vanto::MonaUtil
