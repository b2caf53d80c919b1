// The rules about functions as values: equations between fields, and reads of updated fields.
#include <algorithm>

#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/match.h"
#include "form/rewrite/rules.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "form/unlambda.h"
#include "form/walk.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::TermRewrite {

using namespace FormUtil;

namespace {

bool is_annotated_function(Form t) {
  return t.is_typed() && normalize_type(t.type()).is(TypeKind::Fun);
}

// Turns f = g into f a b = g a b with a fresh variable for each argument type. One annotated side
// is enough, and it may be either one; without it the atom comes back unchanged.
Form make_pointwise(Site& site, Form atom) {
  Form f, g;
  if (!match(atom, op_commuted(Eq, both(is_annotated_function, &f), &g))) return atom;

  const Type type = normalize_type(f.type());
  TypedIdents vars;
  Forms args;
  for (Type index : type.args()) {
    vars.push_back({Util::fresh_name("varg"), index});
    args.push_back(Form::var(vars.back().name));
  }
  // Introduced last to first, since later bindings are quantified inside earlier ones: the
  // variable of the first argument ends up innermost, in the order the engine keeps for `bound_`.
  for (auto v = vars.rbegin(); v != vars.rend(); ++v)
    site.introduce(mk_inner_forall(site.pos(), Form::var(v->name), mk_const_decl(*v)));

  const Forms values = map_forms({f, g}, [&](Form function) {
    return unlambda(Form::typed(Form::app(skip_types(function), args), type.result()));
  });
  return TypeReconstruct::disambiguate(mk_eq(values[0], values[1]));
}

Form mk_typed_eq(Form a, Form b, Type type) {
  return Form::app(type.is(TypeSet) ? Seteq : Eq, {Form::typed(a, type), Form::typed(b, type)});
}

/// A definition by cases copies the atom for each case, and so multiplies with every other one. A
/// term with more updates than this has its reads named and shared instead.
constexpr int max_updates_by_cases = 2;

/// Counts the updates of `t` as a tree against the budget.
bool exceeds(Form t, int& budget) {
  if (!t.contains(FieldWrite)) return false;
  // The budget is shared by reference across the walk, so counts in sibling parts add up: 2, 1, 0,
  // and the third one makes it -1 and ends the search.
  if (t.op() == FieldWrite && --budget < 0) return true;
  return any_child(t, [&](Form part) { return exceeds(part, budget); });
}

bool has_many_updates(Form t) {
  int budget = max_updates_by_cases;
  return exceeds(t, budget);
}

/// Removes the field updates from one term.
class UpdateRemover {
 public:
  UpdateRemover(Site& site, Form term)
      : site_(site), term_(term), share_reads_(has_many_updates(term)) {}

  Form remove(Form t) {
    if (t.op() == FieldRead && t.args().size() >= 2)
      return remove(Form::app(t.args()[0], Forms(t.args().begin() + 1, t.args().end())));
    if (Form field, object;
        match(t, app(both(&field, through_types(op(FieldWrite, _, _, _))), &object)))
      return read_updated(field, object);
    // An update that gets here is not being read at an object, so there is no value to put in its
    // place. `make_pointwise` turns equations between annotated fields into reads.
    if (match(t, op(FieldWrite, _, _, _)))
      Util::voice().fail("TermRewrite.rewrite_FieldRead_FieldWrite.remove.upd_args: {}",
                         some_error(term_));
    // A comprehension goes back to the engine, so that bindings which depend on its variables are
    // quantified within its body. Other binders are left as they are, updates included.
    if (t.is_binder()) return t.is_binder(Comprehension) ? site_.rewrite_body(t) : t;
    return map_children(t, [&](Form part) { return remove(part); });
  }

 private:
  Form read_updated(Form field, Form object) {
    const Forms& update = skip_types(field).args();
    // A read at the very term that was written needs no case split: f(x := v) at x is v.
    if (equal(update[1], object)) return remove(update[2]);
    return share_reads_ ? name_read(field, object) : read_by_cases(field, object);
  }

  /// A constant that is the written value or else the read of the field below.
  Form name_read(Form field, Form object) {
    const Form read = Form::app(field, {object});
    if (const auto known = site_.table().find(read)) return Form::var(known->name);

    const Forms& update = skip_types(field).args();
    const Type type = site_.type_of_application(field, 1);
    const Form result = Form::var(Util::fresh_name("v"));
    // The parts are rewritten before `name_term` runs, so the variables they introduce are older
    // than this one and its definition may mention them. For f(x := 1)(y := 2) read at z, the read
    // of f(x := 1) at z is named first, say w; then v gets y = z --> 2 = v and ~(y = z) --> w = v.
    const Form hit = remove(mk_eq(update[1], object));
    const Form definition = mk_and(
        {mk_impl(hit, mk_typed_eq(remove(update[2]), result, type)),
         mk_impl(mk_not(hit), mk_typed_eq(remove(Form::app(update[0], {object})), result, type))});
    return site_.name_term(
        mk_outer_forall(site_.pos(), read, mk_const_decl({result.name(), type}, definition)));
  }

  /// A variable that has one case for each update, the latest first, and one for the field below.
  Form read_by_cases(Form field, Form object) {
    Form below, position, value;
    const auto update = through_decorations(op(FieldWrite, &below, &position, &value));
    object = remove(object);
    const Type type = site_.type_of_application(field, 1);
    const Form result = Form::var(Util::fresh_name("v"));

    Forms positions, cases;
    Form no_match = mk_true();
    // Goes from the latest update down to the plain field. For f(x := 1)(y := 2) read at z with
    // result r, the cases are y = z & 2 = r, then ~(y = z) & x = z & 1 = r, and after the loop
    // both negations & f z = r.
    for (; match(field, update); field = below) {
      position = remove(position);
      const Form hit = mk_eq(position, object);
      const Form written = mk_typed_eq(remove(value), result, type);
      // An older write to a position already seen can never be the one that is read, because
      // `no_match` denies that position. Its case becomes false.
      const bool overwritten = Util::contains(positions, position);
      cases.push_back(overwritten ? mk_false() : mk_and({no_match, hit, written}));
      positions.push_back(position);
      no_match = smk_and({mk_not(hit), no_match});
    }
    cases.push_back(smk_and({no_match, mk_eq(Form::app(remove(field), {object}), result)}));
    std::ranges::reverse(cases);

    // Introduced last, as the cases mention the variables that came from rewriting the object,
    // positions and values.
    site_.introduce(
        mk_inner_exists(site_.pos(), field, mk_const_decl({result.name(), type}, mk_or(cases))));
    return result;
  }

  Site& site_;
  const Form term_;
  const bool share_reads_;
};

// A comprehension alone is reason enough to go on, because its body is still to be walked by the
// engine with this rule and those after it.
Form remove_updates(Site& site, Form t) {
  if (!t.contains(FieldWrite) && !t.contains(FieldRead) && !t.contains(Comprehension)) return t;
  return UpdateRemover(site, t).remove(t);
}

}  // namespace

Rule rewrite_function_eq() { return {make_pointwise, Target::Atoms}; }
Rule rewrite_FieldRead_FieldWrite() { return {remove_updates, Target::Terms}; }

}  // namespace vanto::TermRewrite
