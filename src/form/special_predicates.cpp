/*
 * Builds and recognises formulas about predicates that are plain variables with a reserved name.
 * The builders that bind variables around the caller's operands start from one set of names drawn
 * once per run, and avoiding swaps such a name for a fresh one where an operand already uses it.
 * The recognisers go by shape, so a formula that means the same but is written differently is
 * turned down.
 */
#include "form/special_predicates.h"

#include "form/builders.h"
#include "form/decorations.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "util/fresh_names.h"
#include "util/lists.h"

namespace vanto::FormUtil {
namespace {

// Members are initialised in the order of their declaration, which fixes the numbering: from is
// drawn before to, though both are made from v.
struct FixedNames {
  Ident source = Util::fresh_name("x");
  Ident from = Util::fresh_name("v");
  Ident to = Util::fresh_name("v");
};

const FixedNames& fixed_names() {
  // The first call draws the names, so the moment of that call decides their numbers.
  static const FixedNames names;
  return names;
}

/// A name to bind around `operands`. The fixed names are drawn before the user's are known, so they
/// may clash.
Ident avoiding(Ident fixed, const Forms& operands) {
  return contains_var(mk_tuple(operands), fixed) ? Util::fresh_name(fixed) : fixed;
}

Type object_field_type() { return mk_field_type(mk_object_type()); }

}  // namespace

bool is_interpreted_name(Ident x) {
  return x == rtrancl_pt_name || x == trancl_pt_name || x == tree_name || x == ptree_name ||
         x == pointsto_name;
}

// Applied to a relation it gives a relation again, so it may stand with one argument, as
// mk_rtrancl_of_fields leaves it, or with three.
Type rtrancl_pt_type() {
  const Type relation = mk_fun_type({mk_object_type(), mk_object_type()}, mk_bool_type());
  return mk_fun_type({relation}, relation);
}

Type tree_type() { return mk_fun_type({mk_list_type(object_field_type())}, mk_bool_type()); }
Type ptree_type() { return mk_fun_type({object_field_type()}, tree_type()); }

Idents special_predicate_names() { return names_of(special_predicate_env()); }

// pointsto and trancl_pt count as interpreted names but get no type here.
TypeEnv special_predicate_env() {
  return {
      {rtrancl_pt_name, rtrancl_pt_type()}, {tree_name, tree_type()}, {ptree_name, ptree_type()}};
}

void draw_fixed_names() { fixed_names(); }

Form pointsto_var() { return mk_var(pointsto_name); }

Form mk_points_to(Form source, Form field, Form target) {
  return Form::app(pointsto_var(), {source, field, target});
}

Form unfold_points_to(Form source, Form field, Form target) {
  // If x occurred in an operand, the quantifier would capture it.
  const Form x = mk_var(avoiding(fixed_names().source, {source, field, target}));
  return mk_forall(x.name(), mk_object_type(),
                   mk_impl(mk_elem(x, source), mk_elem(mk_fieldRead(field, x), target)));
}

Form mk_rtrancl_of_fields(const Forms& fields) {
  const Ident from = avoiding(fixed_names().from, fields);
  const Ident to = avoiding(fixed_names().to, fields);
  // For the fields f, g the body is g v = w | f v = w, because the list is reversed here and
  // smk_or keeps the order of its outermost list. A single field gives the bare equation, and no
  // field gives False.
  const Form step = smk_or(Util::map(Util::reversed(fields), [&](Form field) {
    return mk_eq(Form::app(field, {mk_var(from)}), mk_var(to));
  }));
  return Form::app(mk_var(rtrancl_pt_name),
                   {Form::binder(Lambda, {{from, Type()}, {to, Type()}}, step)});
}

Form mk_rtrancl_of_relation(Form relation, Form from, Form to) {
  // The end points stand outside the lambda, so only the relation has to be free of the bound
  // names.
  const Ident u = avoiding(fixed_names().from, {relation});
  const Ident v = avoiding(fixed_names().to, {relation});
  const Form step = mk_elem(mk_tuple({mk_var(u), mk_var(v)}), relation);
  return Form::app(mk_var(rtrancl_pt_name),
                   {Form::binder(Lambda, {{u, Type()}, {v, Type()}}, step), from, to});
}

std::optional<FieldConstraint> field_constraint(Form f) {
  TypedIdents vars;
  Form premise, condition;
  const auto shape = binder(Forall, &vars, op(Impl, &premise, &condition));
  // A comment may wrap the whole quantifier, but there must be exactly two variables.
  if (!match(f, either(shape, op(Comment, _, shape))) || vars.size() != 2) return std::nullopt;

  Ident field;
  // The order of the variables counts: the first is the object that is read and the second the
  // value, so ALL y x. f x = y does not fit.
  const Form x = mk_var(vars[0].name), y = mk_var(vars[1].name);
  // The read may be written as f x or with FieldRead; either way the field has to be a plain
  // variable.
  const auto read = either(app(var(&field), x), op(FieldRead, var(&field), x));
  if (!match(normalize(3, premise), op(Eq, read, y))) return std::nullopt;
  return FieldConstraint{field, vars[0], vars[1], condition};
}

bool is_tree_constraint(Form f) {
  // The fields must be spelled out in a list literal; a variable that stands for a list does not
  // fit.
  return match(normalize(3, f), app(named(tree_name), op_args(ListLiteral)));
}

bool is_ptree_constraint(Form f) {
  return match(normalize(3, f), app(named(ptree_name), _, op_args(ListLiteral)));
}

Form remove_forall_this(Form f) {
  TypedIdent bound;
  Form body;
  const auto is_allocated_instance =
      op(And, op(Elem, this_form(), named("Object.alloc")), op(Elem, this_form(), var()));
  const bool fits = match(f, binder1(Forall, &bound, op(Impl, is_allocated_instance, &body)));
  // The pattern accepts a bound variable of any name. In ALL x. this : Object.alloc & this : C -->
  // p the variable this is free, so the name is checked before the quantifier is taken off.
  return fits && bound.name == this_ident ? body : f;
}

bool is_trigger(Ident x) {
  return x == trigger_bool || x == trigger_obj || x == trigger_obj_bool || x == trigger_bool_bool;
}

}  // namespace vanto::FormUtil
