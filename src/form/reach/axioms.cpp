/*
 * Builds the theory of ternary reachability along one field as a list of formulas. `Quantifier`
 * types the bound variables as objects and attaches the patterns, and `Reach3::axioms` calls it on
 * applications of the field and of the predicate `r`. The axioms belong in front of a formula that
 * uses the same `Reach3`, since its symbol is fresh and has no meaning without them.
 */
#include "form/reach/axioms.h"

#include "form/builders.h"
#include "form/heap_fields.h"
#include "form/special_predicates.h"
#include "form/type_builders.h"
#include "util/fresh_names.h"
#include "util/lists.h"

namespace vanto::RtranclTranslation {

using namespace FormUtil;

Form fresh_var(Ident base) { return mk_var(Util::fresh_name(base)); }

Form Quantifier::operator()(const Forms& vars, Form body, const char* trigger,
                            const Forms& patterns) const {
  // The marker goes inside the quantifiers and takes the body and then the patterns as arguments.
  // With triggers off, or without a marker, the patterns are dropped.
  if (trigger && triggers_ == Triggers::On)
    body = Form::app(mk_var(trigger), Util::concat(Forms{body}, patterns));
  const auto as_object = [](Form v) { return TypedIdent{v.name(), mk_object_type()}; };
  return mk_foralls(Util::map(vars, as_object), body);
}

Forms Reach3::axioms(Triggers triggers) const {
  const Quantifier all(triggers);
  const Reach3& r = *this;
  const auto f = [&](Form x) { return Form::app(field_, {x}); };
  // Fresh, because the field may be a term with variables of any name.
  const Form a = fresh_var("t"), b = fresh_var("t"), c = fresh_var("t"), d = fresh_var("t");
  const auto from_both = [&](const Forms& vars, Form p, Form q, Form conclusion) {
    return all(vars, mk_impl(mk_and({p, q}), conclusion), trigger_bool_bool, {p, q});
  };

  const Form step = all({a}, r(a, f(a)), trigger_obj, {f(a)});
  // `r(a, b)` is `r(a, b, b)`, so this unrolls one step: the path is empty or goes through `f a`.
  const Form reach = all({a, b}, mk_impl(r(a, b), mk_or({mk_eq(a, b), r(a, f(a), b)})),
                         trigger_obj_bool, {f(a), r(a, b)});
  const Form cycle =
      all({a, b}, mk_impl(mk_and({mk_eq(f(a), a), r(a, b)}), mk_eq(a, b)), trigger_bool, {r(a, b)});
  const Form sandwich = all({a, b}, mk_impl(r(a, b, a), mk_eq(a, b)), trigger_bool, {r(a, b, a)});
  const Form reflexive = all({a}, r(a, a));
  const Form parts =
      all({a, b, c}, mk_impl(r(a, b, c), mk_and({r(a, b), r(b, c)})), trigger_bool, {r(a, b, c)});
  // Both targets lie on the single path out of `a`, so one is met on the way to the other.
  const Form total = from_both({a, b, c}, r(a, b), r(a, c), mk_or({r(a, b, c), r(a, c, b)}));
  const Form before =
      from_both({d, a, b, c}, r(a, b, c), r(a, d, b), mk_and({r(a, d, c), r(d, b, c)}));
  const Form after =
      from_both({d, a, b, c}, r(a, b, c), r(b, d, c), mk_and({r(a, b, d), r(a, d, c)}));
  const Form transitive = from_both({a, b, c}, r(a, b), r(b, c), r(a, c));

  Forms axioms{reach, step, cycle, sandwich, reflexive, parts, total, before, after, transitive};
  // Together with `cycle`, this makes null reach nothing but itself.
  if (is_heap_field(field_)) axioms.push_back(mk_eq(f(mk_null()), mk_null()));
  if (triggers == Triggers::On) std::swap(axioms[0], axioms[1]);
  return axioms;
}

}  // namespace vanto::RtranclTranslation
