// The plain formula builders. Each builds exactly the term asked for, and checks nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "form/form.h"

namespace vanto::FormUtil {

inline constexpr const char* this_ident = "this";
inline constexpr const char* array_class_name = "Array";
inline constexpr const char* array_state_field_name = "arrayState";
inline constexpr const char* length_field_name = "length";
/// The contents of all arrays: a function from an array and an index to the element.
inline constexpr const char* array_state_name = "Array.arrayState";
inline constexpr const char* array_length_name = "Array.length";

// Constants and variables.
Form mk_true();
Form mk_false();
Form mk_null();
Form mk_emptyset();
Form mk_universe();
Form mk_unit();
Form mk_bool(bool b);
Form mk_int(std::int64_t n);
Form mk_string(std::string_view text);
Form mk_var(Ident x);
Forms mk_vars(const Idents& xs);
Forms mk_vars(const TypedIdents& xs);
/// The empty and the universal set, annotated as sets of objects.
Form empty_objset();
Form universal_objset();
Form this_form();
TypedIdent this_typed_ident();
Form array_state();
Form array_length();

// Connectives.
Form mk_not(Form f);
/// `True` for no conjunct, and the conjunct itself for one.
Form mk_and(const Forms& fs);
Form mk_metaand(const Forms& fs);
/// A disjunction node, however few the disjuncts.
Form mk_or(const Forms& fs);
Form mk_impl(Form premise, Form conclusion);
Form mk_metaimpl(Form premise, Form conclusion);
Form mk_iff(Form a, Form b);

// Relations.
Form mk_eq(Form a, Form b);
Form mk_neq(Form a, Form b);
/// `x = e`.
Form mk_def(Ident x, Form e);
Form mk_seteq(Form a, Form b);
Form mk_subset(Form a, Form b);
Form mk_subseteq(Form a, Form b);
Form mk_elem(Form x, Form set);
Form mk_notelem(Form x, Form set);
Form mk_lt(Form a, Form b);
Form mk_gt(Form a, Form b);
Form mk_lteq(Form a, Form b);
Form mk_gteq(Form a, Form b);

// Binders.
Form mk_forall(Ident x, Type t, Form body);
Form mk_foralls(const TypedIdents& vars, Form body);
Form mk_exists(Ident x, Type t, Form body);
Form mk_existses(const TypedIdents& vars, Form body);
/// Binds `x` around `f`, joining a binder of the same kind at the top of `f`.
Form mk_binder(BinderKind kind, TypedIdent x, Form f);
/// `let x = e in body`.
Form mk_let(Form e, TypedIdent x, Form body);

// Fields and arrays. A write is the field or the state after the update.
Form mk_fieldRead(Form field, Form object);
Form mk_fieldWrite(Form field, Form object, Form value);
Form mk_arrayLength(Form array);
Form mk_arrayRead(Form state, Form array, Form index);
Form mk_arrayWrite(Form state, Form array, Form index, Form value);
/// The same in the global array state.
Form mk_arrayRead1(Form array, Form index);
Form mk_arrayWrite1(Form array, Form index, Form value);

// Arithmetic. Division and remainder truncate towards zero.
Form mk_plus(Form a, Form b);
Form mk_uminus(Form a);
Form mk_minus(Form a, Form b);
Form mk_mult(Form a, Form b);
Form mk_div(Form a, Form b);
Form mk_mod(Form a, Form b);

// Sets, tuples and other terms.
Form mk_setdiff(Form a, Form b);
Form mk_cup(Form a, Form b);
Form mk_cap(Form a, Form b);
/// A set literal, also for no elements.
Form mk_finite_set(const Forms& elements);
Form mk_singleton(Form x);
/// `{(x1, ..., xn)}`.
Form mk_singleton_relation(const Idents& xs);
Form mk_card(Form set);
Form mk_tuple(const Forms& components);
Form mk_list(const Forms& elements);
Form mk_old(Form f);
Form mk_objlocs(Form f);
Form mk_ite(Form condition, Form then_term, Form else_term);

// Decorations.
Form mk_typedvar(Ident x, Type t);
Form mk_typedform(Form f, Type t);
/// `f` with a label, or `f` itself if the text is empty.
Form mk_comment(std::string_view text, Form f);

}  // namespace vanto::FormUtil
