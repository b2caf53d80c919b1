// The rules that replace a term by a fresh variable and define that variable.
#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/match.h"
#include "form/rewrite/rules.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "form/walk.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::TermRewrite {

using namespace FormUtil;

namespace {

using RuleFunction = Form (*)(Site&, Form);

/// `t` with the rule applied to its parts. A binder is not entered: its variables would escape.
Form descend(RuleFunction rule, Site& site, Form t) {
  // An unannotated lambda or any other binder comes back unchanged here, so a rule that must look
  // inside one has to handle it before calling this.
  return t.is_binder() ? t : map_children(t, [&](Form part) { return rule(site, part); });
}

// Only a lambda under a type annotation is named, because the declaration of the constant needs
// that type.
Form name_lambdas(Site& site, Form t) {
  Type type;
  if (!match(t, typed(binder(Lambda, nullptr, _), &type))) return descend(name_lambdas, site, t);

  // The body of a predicate is a formula and is rewritten first. The lookup, the definition and
  // the call of `name_term` below then all use the rebuilt term, so the key that is looked up is
  // also the one handed on.
  if (const Form body = t.inner().body(); body.is_typed() && body.type().is(TypeBool))
    t = Form::typed(site.rewrite_body(t.inner()), type);
  if (const auto known = site.table().find(t)) return Form::typed(Form::var(known->name), type);
  const Ident name = Util::fresh_name("v");
  const ConstDecl decl = mk_const_decl({name, type}, mk_eq(Form::var(name), t));
  return Form::typed(site.name_term(mk_outer_forall(site.pos(), t, decl)), type);
}

// The relations that are split when a side is conditional. An atom with another operator keeps its
// shape and has its conditionals named.
bool rewritable_op(ConstValue c) {
  return c == Eq || c == Elem || c == Subseteq || c == Subset || c == Seteq;
}

bool set_op(ConstValue c) { return c == Cap || c == Cup || c == Diff; }

/// A term in the two cases of a condition.
struct Cases {
  Form condition, when_true, when_false;
};

std::optional<Cases> cases_of_ite(Form t) {
  Cases cases;
  if (match(t, op(Ite, &cases.condition, &cases.when_true, &cases.when_false))) return cases;
  return {};
}

/// The binary application `t` in the cases of the first operand that `split` takes apart.
std::optional<Cases> cases_of_operand(Form t, std::optional<Cases> (*split)(Form)) {
  // The left operand goes first. If both are conditionals, only the left one is split here, and
  // the recursive call in `remove_ites` splits the right one in each case: `(if c then 1 else 2) =
  // (if d then 3 else 4)` ends as four equations, two under `c` and two under `~c`.
  if (t.args().size() != 2) return {};
  const Form head = t.head(), a = t.args()[0], b = t.args()[1];
  if (const auto c = split(a))
    return {
        {c->condition, Form::app(head, {c->when_true, b}), Form::app(head, {c->when_false, b})}};
  if (const auto c = split(b))
    return {
        {c->condition, Form::app(head, {a, c->when_true}), Form::app(head, {a, c->when_false})}};
  return {};
}

// Gives `A Un (if c then S else T)` the cases `A Un S` and `A Un T`. This looks one level deep and
// needs exactly two operands; a conditional in any other place is left to be named.
std::optional<Cases> cases_of_set_op(Form t) {
  return set_op(t.op()) ? cases_of_operand(t, cases_of_ite) : std::nullopt;
}

std::optional<Cases> cases_of_relation(Form t) {
  if (!rewritable_op(t.op())) return {};
  if (const auto cases = cases_of_operand(t, cases_of_ite)) return cases;
  return cases_of_operand(t, cases_of_set_op);
}

Form remove_ites(Site& site, Form t) {
  // This test must come before the descent, which would reach the conditional without its relation
  // and could only name it. `x : (if c then S else T)` becomes `(c --> x : S) & (~c --> x : T)`,
  // and the result is rewritten again because `c`, `S` and `T` may hold further conditionals.
  if (const auto c = cases_of_relation(t))
    return remove_ites(site, smk_and({smk_impl(c->condition, c->when_true),
                                      smk_impl(smk_not(c->condition), c->when_false)}));
  if (t.is_binder(Comprehension)) return site.rewrite_body(t);
  if (!cases_of_ite(t)) return descend(remove_ites, site, t);
  return name_ite(site, t, "v", remove_ites, [](Form f) { return f; });
}

Form name_remainders(Site& site, Form t) {
  // The parts come first, so in `(a mod b) mod c` the inner remainder is already a variable when
  // the outer one is defined.
  t = descend(name_remainders, site, t);
  Form a, b;
  if (!match(t, op(Mod, &a, &b))) return t;
  const Ident r = Util::fresh_name("v");
  const Ident q = Util::fresh_name("v");
  // The range of `r` stays open: for `7 mod 3` the equation admits `r = 1` with `q = 2`, but also
  // `r = 4` with `q = 1`.
  const Form division = mk_eq(a, mk_plus(mk_mult(b, Form::var(q)), Form::var(r)));
  const ConstDecl decl = mk_const_decl({r, mk_int_type()}, mk_exists(q, mk_int_type(), division));
  return site.name_term(mk_outer_forall(site.pos(), t, decl));
}

Form flatten_term(Site& site, Form t) {
  if (t.is_binder(Comprehension)) return site.rewrite_body(t);
  if (!t.is_app() || is_labelled(t)) return descend(flatten_term, site, t);

  // The type is asked for before the arguments turn into fresh variables.
  const Type type = site.type_of_application(t.head(), t.args().size());
  const Form v = Form::var(Util::fresh_name("v"));
  // The arguments introduce their equations first. With `v1` for the whole of `f (g x)` and `v2`
  // for `g x`, the equation `g x = v2` is introduced before `f v2 = v1`.
  const Form flat = descend(flatten_term, site, t);
  site.introduce(
      mk_inner_exists(site.pos(), flat, mk_const_decl({v.name(), type}, mk_eq(flat, v))));
  return v;
}

Form mk_object_eq(Form a, Form b) {
  const auto annotate = [](Form t) { return t.is_typed() ? t : Form::typed(t, mk_object_type()); };
  return mk_eq(annotate(a), annotate(b));
}

/// `c`, which names `field x`, equals each other read of the field at an object equal to `x`.
Form mk_eq_constraint(Form field, Form x, Form c, const MemoTable& table) {
  // Reads of other fields are passed over. If `f x` is known as `c1`, a new read `f y` named `c2`
  // gets `y = x --> c2 = c1`.
  Forms implications;
  for (const auto& [term, var] : table.entries())
    if (Form head, k; match(term, app(&head, &k)) && equal(head, field))
      implications.push_back(mk_impl(mk_object_eq(x, k), mk_object_eq(c, Form::var(var.name))));
  return mk_and(implications);
}

Form name_derived_reads(const Idents& fields, Site& site, Form t) {
  const auto recur = [&](Form part) { return name_derived_reads(fields, site, part); };
  if (t.is_binder()) Util::voice().fail("TermRewrite.rewrite_derived_fields: {}", some_error(t));
  if (!t.is_app()) return map_children(t, recur);

  // `map_args` leaves the head alone, so the field can still be recognised, and inner reads are
  // replaced first: `f (f x)` has become `f c1` when it is matched and looked up.
  const Form read = map_args(t, recur);
  Ident field;
  Form x;
  if (!match(read, app(through_types(var(&field)), &x)) || !Util::contains(fields, field))
    return read;
  if (const auto known = site.table().find(read)) return Form::var(known->name);

  const Form c = Form::var(Util::fresh_name("c_"));
  // The constraint is passed as a function because it depends on the table of names that it is
  // called with.
  const ConstDecl decl{{c.name(), mk_object_type()}, mk_object_eq(read, c), [=](const auto& table) {
                         return mk_eq_constraint(read.head(), x, c, table);
                       }};
  return site.name_term(mk_outer_forall(site.pos(), read, decl));
}

}  // namespace

Form name_ite(Site& site, Form ite, Ident base, Form (*rewrite_part)(Site&, Form),
              Form (*finish_case)(Form)) {
  // The key is the conditional as it came in, before its operands are rewritten. The same `ite`
  // goes to `mk_outer_forall` below, and the two must stay in step.
  if (const auto known = site.table().find(ite)) return Form::var(known->name);
  const Form v = Form::var(Util::fresh_name(base));
  const Forms parts = map_forms(ite.args(), [&](Form part) { return rewrite_part(site, part); });
  const Form definition = smk_and({finish_case(smk_impl(parts[0], mk_eq(v, parts[1]))),
                                   finish_case(smk_impl(mk_not(parts[0]), mk_eq(v, parts[2])))});
  const ConstDecl decl = mk_const_decl({v.name(), Type::universe()}, definition);
  return site.name_term(mk_outer_forall(site.pos(), ite, decl));
}

Rule rewrite_lambda_apps() { return {name_lambdas, Target::Terms}; }
// The rule works on atoms because `remove_ites` has to see the relation around a conditional.
Rule rewrite_ite() { return {remove_ites, Target::Atoms}; }
Rule rewrite_mod() { return {name_remainders, Target::Terms}; }
Rule rewrite_flatten() { return {flatten_term, Target::Terms}; }

Rule rewrite_derived_fields(Idents fields) {
  return {[fields = std::move(fields)](Site& site, Form t) {
            return name_derived_reads(fields, site, t);
          },
          Target::Terms};
}

}  // namespace vanto::TermRewrite
