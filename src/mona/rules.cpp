/*
 * Supplies the rewriting rules that bring a formula into the fragment MONA can express. Two of
 * them rewrite: typed empty sets become defined set variables, and transitive closures become a
 * quantification over closed sets. The third abstracts atoms by the tests `is_mso_type` and
 * `is_mso_const`, which decide what counts as expressible.
 */
#include "mona/rules.h"

#include "form/builders.h"
#include "form/decorations.h"
#include "form/match.h"
#include "form/rewrite/rules.h"
#include "form/special_predicates.h"
#include "form/type_builders.h"
#include "form/unlambda.h"
#include "form/walk.h"
#include "util/lists.h"

namespace vanto::MonaConvert {

using namespace FormUtil;
using namespace TermRewrite;

namespace {

/// An empty set of unknown type is left to the set rule, which needs no type for it. A variable
/// of unknown type would be abstracted, and its definition with it.
Form name_empty_sets(Site& site, Form term) {
  if (!term.contains(EmptysetConst) || term.is_binder()) return term;
  Type type;
  // Where no set type is known here, the search goes on into the children, since a typed empty set
  // may lie deeper.
  if (!match(term, typed(constant(EmptysetConst), &type)) || !is_set_type(type)) {
    return map_children(term, [&](Form child) { return name_empty_sets(site, child); });
  }
  const Ident set = Util::fresh_name("S");
  const Ident element = Util::fresh_name("v");
  const Form is_empty =
      mk_forall(element, type.args().at(0), mk_notelem(mk_var(element), mk_var(set)));
  // Each occurrence gets a fresh set of its own, with the definition `ALL v. v ~: S` introduced at
  // the site.
  site.introduce(mk_inner_exists(site.pos(), term, mk_const_decl({set, type}, is_empty)));
  return mk_typedvar(set, type);
}

Form expand_closure(Site& site, Form atom) {
  Forms args;
  Form head = skip_decorations(atom);
  // Nested applications are unwound from the outside in, so the arguments of an inner one go in
  // front: `(f a) b` yields `a, b`.
  for (; head.is_app(); head = skip_decorations(head.head()))
    args = Util::concat(head.args(), args);
  if (args.empty() || !match(head, either(named(rtrancl_pt_name), named(trancl_pt_name))))
    return atom;

  const Type relation = site.type_of(args.front());
  // The element type is read off the relation's first parameter; if the relation is not known to
  // be a function, the universe type stands in.
  const Type element = relation.is(TypeKind::Fun) ? relation.args().front() : Type::universe();
  const Closure closure =
      head.name() == rtrancl_pt_name ? Closure::ReflexiveTransitive : Closure::Transitive;
  // `unlambda` puts the arguments in place of the parameters, so no lambda of the definition stays
  // in the atom.
  return unlambda(Form::app(mk_rtrancl_pt(element, closure), map_forms(args, skip_decorations)));
}

bool is_base_type(Type t) { return is_bool_type(t) || is_object_type(t); }

}  // namespace

Rule empty_set_rule() { return {name_empty_sets, Target::Terms}; }

Rule rtrancl_rule() { return {expand_closure, Target::Atoms}; }

Rule non_mso_atom_rule() { return rewrite_non_theory_atoms(is_mso_type, is_mso_const); }

// If `p` leads only from `a` to `b`, the least set for the reflexive closure of `a` is `{a, b}`,
// so `a` reaches itself. For the transitive one it is `{b}`: `a` may take a step without being in
// the set, so it does not reach itself.
Form mk_rtrancl_pt(Type element, Closure closure) {
  const Form p = mk_var("$p"), from = mk_var("$t1"), to = mk_var("$t2");
  const Form set = mk_var("$S"), x = mk_var("$v1"), y = mk_var("$v2");
  const auto closed_under_steps_from = [&](Form source) {
    return mk_foralls({{x.name(), element}, {y.name(), element}},
                      mk_impl(mk_and({source, Form::app(p, {x, y})}), mk_elem(y, set)));
  };
  const Form closed = closure == Closure::ReflexiveTransitive
                          ? mk_and({mk_elem(from, set), closed_under_steps_from(mk_elem(x, set))})
                          : closed_under_steps_from(mk_or({mk_elem(x, set), mk_eq(from, x)}));
  const Type relation = mk_fun_type({element, element}, mk_bool_type());
  return Form::binder(
      Lambda, {{p.name(), relation}, {from.name(), element}, {to.name(), element}},
      mk_forall(set.name(), mk_set_type(element), mk_impl(closed, mk_elem(to, set))));
}

bool is_mso_type(Type t) {
  const Type normal = normalize_type(t);
  // A function of two arguments ends here and fails. With one argument, `obj set` and `obj =>
  // bool` pass, while a set of sets fails because its element is no base type.
  if (normal.args().size() != 1) return is_base_type(normal);
  return is_base_type(normal.args().front()) &&
         (is_set_type(normal) || (normal.is(TypeKind::Fun) && is_base_type(normal.result())));
}

bool is_mso_const(Form constant) {
  static constexpr ConstValue supported[] = {
      BoolConst, Eq,  Elem,     Not,   FieldWrite, FieldRead,     Cap,           Cup,
      Diff,      Old, Subseteq, Seteq, NullConst,  EmptysetConst, FiniteSetConst};
  return Util::contains(supported, constant.value());
}

}  // namespace vanto::MonaConvert
