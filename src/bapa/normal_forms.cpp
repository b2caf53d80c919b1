/*
 * Two functions that call each other make the negation normal form: `negation_normal_form` keeps
 * the sign of a formula and `negate` turns it. `drop_quantifiers` relies on that form, as it takes
 * each quantifier it meets to be in a positive place. Its two callers differ in whether an
 * existential formula ends the attempt or counts as False. Opening universals and rewriting set
 * relations work without normal form.
 */
#include "bapa/normal_forms.h"

#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/overloaded.h"

namespace vanto::Alpha {
namespace {

form as_disjunction(const Impl& f) { return Or{{Not{f.left}, f.right}}; }

/// The negation normal form of the negation of `f`.
form negate(const form& f) {
  // The detour over a disjunction turns the negation of a -> b into a & ~b. True and False are
  // treated as atoms, so ~True stays a Not.
  return f.visit(Overloaded{
      [](const Not& g) -> form { return negation_normal_form(g.operand); },
      [](const And& g) -> form { return Or{Util::map(g.items, negate)}; },
      [](const Or& g) -> form { return And{Util::map(g.items, negate)}; },
      [](const Impl& g) -> form { return negate(as_disjunction(g)); },
      [](const Bind& g) -> form {
        return Bind{flip_binder(g.kind), g.var, negate(g.body)};
      },
      [&](const auto&) -> form { return Not{f}; },
  });
}

/// Also gives the first existential formula, if there is one.
form drop_quantifiers(const form& f, std::optional<form>& existential) {
  const auto recur = [&](const form& g) { return drop_quantifiers(g, existential); };
  return f.visit(Overloaded{
      [&](const Not& g) -> form { return map_parts(g, recur); },
      [&](const List auto& g) -> form { return map_parts(g, recur); },
      [&](const Impl& g) -> form { return recur(as_disjunction(g)); },
      [&](const Bind& g) -> form {
        // A fresh name keeps two quantifiers over one variable apart. A forallnat variable loses
        // its bound 0 <= x, which can only make the result stronger.
        if (universal_binder(g.kind))
          return recur(subst_form(g.body, Util::fresh_name(g.var), g.var));
        if (!existential) existential = f;
        return False{};
      },
      [&](const auto&) { return f; },
  });
}

form inclusion(const setTerm& a, const setTerm& b) {
  // `a` lies in `b` just if no element of `a` is outside `b`. An equality needs both directions:
  // for {1} and {1, 2} the first cardinality is 0, but the second is 1.
  return Inteq{Card{Inter{{a, Complement{b}}}}, Const{0}};
}

// Integer terms are searched as well, since the test of an Ite is a formula. Set terms contain no
// formulas.
struct SetRelationRemover {
  form operator()(const form& f) const {
    if (const auto* g = f.as<Subseteq>()) return inclusion(g->left, g->right);
    if (const auto* g = f.as<Seteq>())
      return And{{inclusion(g->left, g->right), inclusion(g->right, g->left)}};
    return map_children(f, *this);
  }
  intTerm operator()(const intTerm& t) const { return map_children(t, *this); }
  setTerm operator()(const setTerm& s) const { return s; }
};

}  // namespace

form negation_normal_form(const form& f) {
  return f.visit(Overloaded{
      [](const Not& g) -> form { return negate(g.operand); },
      [](const List auto& g) -> form { return map_parts(g, negation_normal_form); },
      [](const Bind& g) -> form { return map_parts(g, negation_normal_form); },
      [](const Impl& g) -> form { return negation_normal_form(as_disjunction(g)); },
      [&](const auto&) { return f; },
  });
}

std::optional<form> get_quantifier_free(const form& f) {
  std::optional<form> existential;
  const form result = drop_quantifiers(f, existential);
  if (!existential) return result;
  Util::voice().msg(
      [&] { return "\nBAPA formula not quantifier-free due to\n" + string_of_form(*existential); });
  return std::nullopt;
}

form approximate_quantifier_free(const form& f) {
  std::optional<form> existential;
  return drop_quantifiers(f, existential);
}

form open_universals(form f) {
  IdentSet in_use = free_var_form(f);
  forms premises;
  while (true) {
    if (const Impl* g = f.as<Impl>()) {
      // The premise is saved first, because `g` points into the node that `f` gives up on the next
      // line.
      premises.push_back(g->left);
      f = form(g->right);
      continue;
    }
    const Bind* q = f.as<Bind>();
    // A name that is already in use ends the loop, as its quantifier cannot be dropped without
    // mixing two variables. ALL x. (p -> ALL x. q) therefore becomes p -> ALL x. q, with the first
    // x free.
    if (!q || !universal_binder(q->kind) || !in_use.insert(q->var).second) break;
    if (q->kind == binder::forallnat) premises.push_back(Leq{Const{0}, Intvar{q->var}});
    f = form(q->body);
  }
  return Impl{And{premises}, f};
}

form simplify_set_relations(const form& f) { return SetRelationRemover()(f); }

}  // namespace vanto::Alpha
