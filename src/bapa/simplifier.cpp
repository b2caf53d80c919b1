/*
 * Rewrites formulas bottom-up with builders that each simplify one operator. `rebuild` picks the
 * builder for the top of a node whose children are done, and `Simplifier` repeats the work as long
 * as the builder reports a change. `Substitution` replaces free variables and hands rebuilt
 * applications to a `Simplifier`, so simplification and replacement share one traversal. A `Style`
 * selects how it rebuilds universal quantifiers and whether it enters intersections known to be
 * empty.
 */
#include "bapa/simplifier.h"

#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/large_formulas.h"
#include "form/match.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "form/walk.h"
#include "util/lists.h"

namespace vanto::CardSetComp {

using namespace FormUtil;

namespace {

/// What a builder made. Each change removes something, so simplifying again comes to an end.
struct Built {
  Form form;
  // Makes `Simplifier` run again on the result. A mere reversal of operands must leave it false,
  // or the two orders would alternate forever.
  bool is_changed = false;
};

Built changed(Form f) { return {f, true}; }

/// `pattern`, perhaps under one annotation.
auto maybe_typed(auto pattern) { return either(pattern, typed(pattern)); }

Built smk_eq_for_bapa(Form a, Form b) { return a == b ? changed(mk_true()) : Built{mk_eq(a, b)}; }

Built smk_seteq_for_bapa(Form a, Form b) {
  if (equal(a, b)) return changed(mk_true());
  const Form empty = mk_emptyset();
  Forms sets;
  // A union is empty if each operand is, so `A Un B = {}` becomes `A = {}` and `B = {}`. The
  // recursive calls split nested unions too. Their flags can be dropped, as the result is reported
  // as changed anyway.
  if (!match(mk_seteq(a, b), op_commuted(Seteq, op_args(Cup, &sets), empty)))
    return {mk_seteq(a, b)};
  return changed(smk_and(map_forms(Util::reversed(sets),
                                   [&](Form set) { return smk_seteq_for_bapa(set, empty).form; })));
}

Built smk_not_for_bapa(Form f) {
  Form label, g;
  bool value = false;
  if (match(f, bool_const(&value))) return changed(mk_bool(!value));
  // The annotation of the constant is carried over to its negation.
  if (match(f, typed(bool_const(&value)))) return changed(Form::typed(mk_bool(!value), f.type()));
  if (match(f, op(Not, &g))) return changed(g);
  // The negation moves inside the comment, so the label stays outermost and the negated formula
  // can be simplified further.
  if (match(f, op(Comment, &label, &g))) return changed(Form::app(Comment, {label, smk_not(g)}));
  return {mk_not(f)};
}

Built smk_or_for_bapa(const Forms& disjuncts) {
  Forms kept;
  for (Form f : disjuncts) {
    // One true disjunct decides the whole, whatever was collected before.
    if (match(f, maybe_typed(mk_true()))) return changed(mk_true());
    if (!match(f, maybe_typed(mk_false()))) kept.push_back(f);
  }
  // No disjunct left means false, and a single one stands for itself.
  if (kept.size() <= 1) return changed(kept.empty() ? mk_false() : kept[0]);
  // `[p, False, q]` becomes `[q, p]` and counts as changed, while `[p, q]` becomes `[q, p]` and
  // does not.
  return {mk_or(Util::reversed(kept)), kept.size() < disjuncts.size()};
}

/// An empty result keeps the type, if an operand shows it.
Built smk_cap_for_bapa(const Forms& sets) {
  std::optional<Type> type;
  bool is_empty = false;
  for (Form set : sets) {
    if (set.is_typed()) type = set.type();
    is_empty = is_empty || match(set, maybe_typed(mk_emptyset()));
    // Either fact may come first, so both are remembered across operands: `{}` followed by a typed
    // `A` still gives an annotated empty set. If no operand is annotated, the loop runs to its end
    // and the result has no type.
    if (is_empty && type) return changed(Form::typed(mk_emptyset(), *type));
  }
  return is_empty ? changed(mk_emptyset()) : Built{Form::app(Cap, Util::reversed(sets))};
}

/// Where an annotation may have been dropped, the remaining operands get it.
Built smk_cup_for_bapa(const Forms& sets) {
  // Used as a stack, reversed so that the first operand is on top. Nested operands are pushed in
  // their own order and come out last first: `[A, B Un C, D]` yields `A, C, B, D`.
  Forms pending = Util::reversed(sets), kept;
  std::optional<Type> type;
  while (!pending.empty()) {
    const Form set = pending.back();
    pending.pop_back();
    // Recorded before a union is opened or an empty set dropped, because the annotation disappears
    // with it.
    if (set.is_typed()) type = set.type();
    if (Forms nested; match(set, maybe_typed(op_args(Cup, &nested)))) {
      Util::append(pending, nested);
    } else if (!match(set, maybe_typed(mk_emptyset()))) {
      kept.push_back(set);
    }
  }
  const auto with_type = [&](Form set) {
    return type ? LargeFormUtils::attach_type_if_not_attached(set, *type) : set;
  };
  if (kept.size() <= 1) return changed(with_type(kept.empty() ? mk_emptyset() : kept[0]));
  // Compared before any reversal, so that a new order alone does not count as a change.
  const bool is_changed = kept != sets;
  if (is_changed && type) return changed(Form::app(Cup, map_forms(kept, with_type)));
  return {Form::app(Cup, Util::reversed(kept)), is_changed};
}

/// `S = {}` for the body `x ~: S`, if that is fully annotated.
std::optional<Form> as_emptiness(const TypedIdent& x, Form body) {
  const Type set_type = mk_set_type(x.type);
  Form set;
  // The set must not mention `x`, since the equation that replaces the quantifier stands outside
  // its scope. The annotations have to agree with the type of `x`, as the new empty set takes its
  // type from there.
  if (!match(body, typed(op(Not, op(Elem, mk_typedvar(x.name, x.type), both(&set, typed(_)))))) ||
      body.type() != mk_bool_type() || set.type() != set_type || contains_var(set, x.name))
    return std::nullopt;
  return Form::typed(mk_seteq(set, Form::typed(mk_emptyset(), set_type)), mk_bool_type());
}

Built smk_foralls_for_bapa(const TypedIdents& vars, Form body) {
  const NameSet& used = body.free_names();
  TypedIdents kept;
  for (const TypedIdent& x : vars) {
    // Drops variables that the body does not use, and later entries of a name that is already
    // kept.
    if (!used.contains(x.name) || lookup_type(kept, x.name)) continue;
    if (const std::optional<Form> emptiness = as_emptiness(x, body)) {
      body = *emptiness;
    } else {
      kept.push_back(x);
    }
  }
  // With no variable left, the body stands without a binder.
  if (kept.empty()) return changed(body);
  return {Form::binder(Forall, Util::reversed(kept), body), kept.size() < vars.size()};
}

/// Simplifies the top of `f`.
Built rebuild(Form f) {
  // Looks at the top operator alone and relies on the children being simplified. Operators without
  // a builder come back as they are, and of two nested annotations the outer one stays.
  Form a, b;
  if (match(f, op(Eq, &a, &b))) return smk_eq_for_bapa(a, b);
  if (match(f, op(Seteq, &a, &b))) return smk_seteq_for_bapa(a, b);
  if (match(f, op(Not, &a))) return smk_not_for_bapa(a);
  if (f.op() == Or) return smk_or_for_bapa(f.args());
  if (f.op() == Cap) return smk_cap_for_bapa(f.args());
  if (f.op() == Cup) return smk_cup_for_bapa(f.args());
  if (f.is_binder(Forall)) return smk_foralls_for_bapa(f.vars(), f.body());
  if (match(f, typed(typed(&a)))) return changed(Form::typed(a, f.type()));
  return {f};
}

class Simplifier {
 public:
  // A change can enable another at the same place, as when a disjunction shrinks to its single
  // operand, so the new form goes through the whole process again. The memo makes repeated visits
  // to finished subterms cheap.
  Form operator()(Form f) {
    return memo_(f, [&] {
      const Built built = rebuild(map_children(f, *this));
      return built.is_changed ? (*this)(built.form) : built.form;
    });
  }

 private:
  Memo<> memo_;
};

/// The little in which the substitutions differ.
struct Style {
  Form (*forall)(const TypedIdents&, Form);
  /// Do not even enter an intersection with an annotated empty set.
  bool skips_empty_intersections = false;
};

class Substitution {
 public:
  Substitution(SubstMap m, Style style) : m_(std::move(m)), style_(style) {}

  Form operator()(Form f) {
    // An empty map returns the formula without simplifying it either. The memo holds results for
    // this one map, so `m_` must not change during the object's life.
    return m_.empty() ? f : memo_(f, [&] { return apply(f); });
  }

 private:
  Form apply(Form f) {
    if (f.is_var()) return lookup_binding(m_, f.name()).value_or(f);
    if (f.is_binder()) return apply_under_binder(f);
    Form a, b;
    // The annotated empty set is itself the value of the intersection, so the other operand need
    // not be visited.
    if (style_.skips_empty_intersections &&
        match(f, op_commuted(Cap, both(&a, typed(mk_emptyset())), _)))
      return a;
    const Form g = map_children(f, *this);
    if (f.op() == And) return smk_and(g.args());
    if (match(g, op(MetaImpl, &a, &b))) return smk_metaimpl(a, b);
    // Conjunctions and meta-implications have builders of their own above. Other applications are
    // simplified here, after the replacement, which may have created empty sets or equal sides.
    return g.is_app() ? simplify_(g) : g;
  }

  Form apply_under_binder(Form f) {
    // Variables bound here hide bindings of the same name. If none remain, nothing below can be
    // replaced.
    const SubstMap unhidden =
        Util::filter(m_, [&](const Binding& b) { return !lookup_type(f.vars(), b.name); });
    if (unhidden.empty()) return f;
    // Bound variables that clash with names from the substitution are renamed first. Otherwise
    // putting `y` for `x` under a quantifier over `y` would capture it.
    const Form g = rename_bound(LargeFormUtils::fv_set_of_subst(unhidden), f);
    // With fewer bindings the memo of this object would give wrong answers, so a new one is made
    // for the body.
    const Form body =
        unhidden.size() == m_.size() ? (*this)(g.body()) : Substitution(unhidden, style_)(g.body());
    return g.is_binder(Forall) ? style_.forall(g.vars(), body)
                               : Form::binder(g.binder_kind(), g.vars(), body);
  }

  SubstMap m_;
  Style style_;
  Memo<> memo_;
  Simplifier simplify_;
};

Form set_aware_forall(const TypedIdents& vars, Form body) {
  return smk_foralls_for_bapa(vars, body).form;
}

}  // namespace

Form simplify_form_for_bapa(Form f) { return Simplifier()(f); }

Form subst(const SubstMap& m, Form f) { return Substitution(m, {smk_foralls})(f); }

Form subst_form_simplifying_for_bapa(Ident x, Form value, Form f) {
  return Substitution({{x, value}},
                      {.forall = set_aware_forall, .skips_empty_intersections = true})(f);
}

Forms subst_formlist_simplifying_for_bapa(Ident x, Form value, const Forms& fs) {
  // `skips_empty_intersections` stays off here, so intersections are entered and left to the
  // simplifier.
  return map_forms(fs, Substitution({{x, value}}, {set_aware_forall}));
}

}  // namespace vanto::CardSetComp
