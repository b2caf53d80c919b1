#include "decision/cache_key.h"

#include <algorithm>
#include <compare>

#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/connectives.h"
#include "form/free_variables.h"
#include "form/heap_fields.h"
#include "form/match.h"
#include "form/parse_form.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/special_predicates.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "form/unlambda.h"
#include "form/variable_elimination.h"
#include "form/walk.h"
#include "util/errors.h"
#include "util/format.h"
#include "util/lists.h"

namespace vanto::PersistentCache {
namespace {

using namespace FormUtil;

// The order of keys: by kind, with the kinds that carry nothing first, and then part by part.

std::strong_ordering key_order(Type a, Type b);
std::strong_ordering key_order(Form f, Form g);

std::strong_ordering key_order(const TypedIdent& x, const TypedIdent& y) {
  return x.name != y.name ? x.name <=> y.name : key_order(x.type, y.type);
}

template <class T>
std::strong_ordering key_order(const std::vector<T>& as, const std::vector<T>& bs) {
  return std::lexicographical_compare_three_way(
      as.begin(), as.end(), bs.begin(), bs.end(),
      [](const T& a, const T& b) { return key_order(a, b); });
}

/// By the first parts if they differ, and else by the second.
std::strong_ordering key_order(const auto& a1, const auto& b1, const auto& a2, const auto& b2) {
  return a1 != b1 ? key_order(a1, b1) : key_order(a2, b2);
}

std::strong_ordering key_order(Type a, Type b) {
  if (a == b || a.kind() != b.kind()) return a.kind() <=> b.kind();
  if (a.is(TypeKind::Fun)) return key_order(a.args(), b.args(), a.result(), b.result());
  if (a.is(TypeKind::App) && a.constructor() != b.constructor()) {
    return std::pair(a.is(TypeDefined), a.constructor()) <=>
           std::pair(b.is(TypeDefined), b.constructor());
  }
  const bool is_named = a.is(TypeKind::Var) || a.is(TypeDefined);
  return is_named && a.name() != b.name() ? a.name() <=> b.name() : key_order(a.args(), b.args());
}

std::strong_ordering constant_order(Form c, Form d) {
  const auto rank = [](Form k) { return std::pair(k.value() <= StringConst, k.value()); };
  if (c.value() != d.value()) return rank(c) <=> rank(d);
  if (c.is_const(IntConst)) return c.int_value() <=> d.int_value();
  if (c.is_const(BoolConst)) return c.bool_value() <=> d.bool_value();
  return c.string_value() <=> d.string_value();
}

std::strong_ordering key_order(Form f, Form g) {
  if (f == g || f.kind() != g.kind()) return f.kind() <=> g.kind();
  switch (f.kind()) {
    case FormKind::Var: return f.name() <=> g.name();
    case FormKind::Const: return constant_order(f, g);
    case FormKind::App: return key_order(f.head(), g.head(), f.args(), g.args());
    case FormKind::TypedForm: return key_order(f.inner(), g.inner(), f.type(), g.type());
    case FormKind::Binder: break;
  }
  if (f.binder_kind() != g.binder_kind()) return f.binder_kind() <=> g.binder_kind();
  return key_order(f.vars(), g.vars(), f.body(), g.body());
}

constexpr auto comes_before = [](const auto& a, const auto& b) { return key_order(a, b) < 0; };

bool is_reflexive(Form f) {
  Form a, b;
  return match(f, either(app(named(rtrancl_pt_name), _, &a, &b), op(Eq, &a, &b), op(LtEq, &a, &b),
                         op(GtEq, &a, &b), op(Subseteq, &a, &b), op(Seteq, &a, &b))) &&
         equal(a, b);
}

/// What provers take for granted of the Java fields in `query`. They know those by their names,
/// which a key does not keep.
Forms field_facts(Form query) {
  if (!heap_fields) return {};
  const Idents names = fv(query);
  Forms facts;
  for (Ident name : names) {
    if (!is_heap_field(mk_var(name))) continue;
    const auto is_null_at = [&](Form o) { return mk_eq(Form::app(mk_var(name), {o}), mk_null()); };
    facts.push_back(is_null_at(mk_null()));
    for (Ident set : names) {
      if (!is_declaring_class(set, name)) continue;
      const Ident x = "outside_" + set.str();
      facts.push_back(mk_forall(x, mk_object_type(),
                                mk_or({mk_elem(mk_var(x), mk_var(set)), is_null_at(mk_var(x))})));
    }
  }
  return facts;
}

}  // namespace

Form Renaming::apply(const TypeEnv& env, Form f) {
  TypedIdents unnamed;
  for (Ident x : fv(f)) {
    if (is_interpreted_name(x) || lookup_binding(names_, x)) continue;
    const std::optional<Type> type = lookup_type(env, x);
    if (!type) throw NotFound();
    unnamed.push_back({x, erase_type_vars(*type)});
  }
  std::ranges::stable_sort(unnamed, comes_before, &TypedIdent::type);
  for (const TypedIdent& x : Util::reversed(unnamed)) name(x);
  return rename(f);
}

Ident Renaming::name(TypedIdent x) {
  const std::size_t type_id = std::ranges::find(types_, x.type) - types_.begin();
  if (type_id == types_.size()) {
    types_.push_back(x.type);
    counts_.push_back(0);
  }
  const Ident canonical = fmt::format("var_{}_{}", type_id, ++counts_[type_id]);
  // The number of a type differs from key to key, so each occurrence shows the type itself: two
  // queries that differ only in a type share no key, nor a conjunct. The universe type is not
  // printed, so a name without a type has that one.
  const Form renamed =
      x.type.is(TypeKind::Universe) ? mk_var(canonical) : mk_typedvar(canonical, x.type);
  names_.insert(names_.begin(), {x.name, renamed});
  return canonical;
}

Form Renaming::rename(Form f) const {
  if (f.is_var()) return lookup_binding(names_, f.name()).value_or(f);
  if (!f.is_binder()) return map_children(f, [&](Form g) { return rename(g); });
  Renaming inner = *this;
  TypedIdents vars = f.vars();
  for (auto x = vars.rbegin(); x != vars.rend(); ++x) {
    // The names of type variables differ from run to run.
    x->type = erase_type_vars(x->type);
    x->name = inner.name(*x);
  }
  return Form::binder(f.binder_kind(), vars, inner.rename(f.body()));
}

Form alpha_rename(Form f) { return Renaming().apply(TypeReconstruct::get_env(f), f); }

std::optional<Form> key_from_query(const TypeEnv& env, Renaming& renaming, Form query) {
  // A key keeps only the numbers of types, so its operators must say what they work on.
  const auto typed =
      TypeReconstruct::reconstruct_types(env, smk_impl(smk_and(field_facts(query)), query));
  const Sequent s = sequent_of_form(TypeReconstruct::disambiguate(typed.form));

  const Sequent refutation{Util::concat(Forms{smk_not(s.goal)}, s.assumptions), mk_false()};
  const Form expanded = unlambda(form_of_sequent(elim_fv_in_seq(refutation)), Membership::Expand);
  auto [conjuncts, goal] = sequent_of_form(simplify(reduce(expanded), IntEquations::Keep));
  std::ranges::stable_sort(conjuncts, comes_before);
  const Form key = goal == mk_true() ? mk_false() : mk_metaand(conjuncts);
  // `reduce` drops the annotations, and with them the type of a universe whose size is taken.
  if (may_count_universe(key)) return std::nullopt;

  // In the form that it will have when it is read from the file.
  return ParseForm::try_parse_formula(PrintForm::wr_form(renaming.apply(typed.env, key)));
}

Form simplify(Form f, IntEquations int_equations) {
  return transform(f, [&](Form g, auto& recur) -> Form {
    Form a, b;
    bool truth;
    if (is_reflexive(g)) return mk_true();
    if (g.op() == Or) return smk_or(map_forms(g.args(), recur));
    if (is_conjunction(g)) return smk_and(map_forms(g.args(), recur));
    if (match(g, op(Not, &a))) return smk_not(recur(a));
    if (match(g, either(op(Impl, &a, &b), op(MetaImpl, &a, &b))))
      return smk_impl(recur(a), recur(b));
    if (match(g, op_commuted(Eq, bool_const(&truth), &a)))
      return truth ? recur(a) : smk_not(recur(a));
    if (int_equations == IntEquations::Evaluate && match(g, op(Eq, int_const(), int_const()))) {
      return mk_false();
    }
    if (g.is_binder(Forall)) return smk_foralls(g.vars(), recur(g.body()));
    if (g.is_binder(Exists)) return smk_exists(g.vars(), recur(g.body()));
    return g;
  });
}

}  // namespace vanto::PersistentCache
