#include "form/syntax_builders.h"

#include "form/accessors.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/special_predicates.h"
#include "form/type_builders.h"
#include "util/fresh_names.h"
#include "util/messages.h"

namespace vanto::FormUtil {
namespace {

/// The formulas that a builder refuses, as its complaint quotes them.
Util::Quote refused(const Forms& fs) {
  std::string text = "[";
  for (Form f : fs) text += PrintForm::wr_form(f) + "; ";
  return Util::Quote(text + "]");
}

/// A comprehension of pairs as the predicate `% x y. R`.
std::optional<Form> relation_as_predicate(Form set) {
  TypedIdents vars;
  Form body;
  if (match(set, binder(Comprehension, &vars, &body)) && vars.size() == 2)
    return Form::binder(Lambda, vars, body);

  TypedIdent pair;
  Form equation;
  if (!match(set, binder1(Comprehension, &pair, binder(Exists, &vars, op(And, &equation, &body)))))
    return std::nullopt;
  const bool pair_is_just_its_components =
      vars.size() == 2 && NameSet({pair.name, vars[0].name, vars[1].name}).size() == 3 &&
      equation == mk_def(pair.name, mk_tuple(mk_vars(vars))) && !contains_var(body, pair.name);
  if (!pair_is_just_its_components) return std::nullopt;
  return Form::binder(Lambda, vars, body);
}

}  // namespace

Form parse_mk_app(Form head, const Forms& args) {
  if (match(head, named("intless"))) return Form::app(Lt, args);
  if (match(head, named("intplus"))) return Form::app(Plus, args);
  return Form::app(head, args);
}

Form mk_relation_comprehension(const TypedIdents& vars, Form body) {
  const Form tuple = mk_tuple(mk_vars(vars));
  // A drawn name is new to the program, but a lemma may use it.
  Ident p = Util::fresh_name("p");
  while (contains_var(mk_tuple({tuple, body}), p)) p = Util::fresh_name("p");
  const Form is_member = mk_existses(vars, mk_and({mk_def(p, tuple), body}));
  return Form::binder(Comprehension, {{p, mk_product_type(types_of(vars))}}, is_member);
}

Form mk_relation(const Forms& pattern, Form body) {
  Ident x;
  if (match_each(pattern, var(&x))) return Form::binder(Comprehension, {{x, Type()}}, body);
  Forms components;
  if (!match_each(pattern, op_args(Tuple, &components)))
    throw Failure(Util::Words("mk_relation: {}", refused(pattern)).str());
  TypedIdents vars;
  for (Form component : components) vars.push_back({unvar(component), Type()});
  return mk_relation_comprehension(vars, body);
}

Form mk_set_expr(const Forms& elements, const Forms& bodies) {
  if (bodies.size() > 1) Util::voice().fail("mk_set_expr: {}", refused(bodies));
  return bodies.empty() ? mk_finite_set(elements) : mk_relation(elements, bodies.front());
}

Form mk_starred_rtrancl(Form r) { return Form::app(Rtrancl, {r}); }

std::optional<Form> mk_elem_try_trancl(Form element, Form set) {
  Form from, to, relation;
  if (!match(element, op(Tuple, &from, &to)) || !match(set, op(Rtrancl, &relation)))
    return std::nullopt;
  // Reachability is what every prover takes of a closure; the closure of any other relation is
  // reachability by a step in it.
  if (const auto step = relation_as_predicate(relation))
    return Form::app(mk_var(rtrancl_pt_name), {*step, from, to});
  return mk_rtrancl_of_relation(relation, from, to);
}

Form mk_elem_rtrancl_smart(Form element, Form set) {
  if (const auto reachability = mk_elem_try_trancl(element, set)) return *reachability;
  // No prover takes an image, so membership in one is said by the relation itself, which may be a
  // closure.
  if (Form relation, domain; match(set, op(Rimage, &relation, &domain))) {
    Ident x = Util::fresh_name("x");
    while (contains_var(mk_tuple({element, relation, domain}), x)) x = Util::fresh_name("x");
    return mk_exists(x, Type(),
                     mk_and({mk_elem(mk_var(x), domain),
                             mk_elem_rtrancl_smart(mk_tuple({mk_var(x), element}), relation)}));
  }
  return mk_elem(element, set);
}

Form mk_notelem_rtrancl_smart(Form element, Form set) {
  return mk_not(mk_elem_rtrancl_smart(element, set));
}

}  // namespace vanto::FormUtil
