/*
 * Wraps operands in nodes of the term language, mostly by passing a fixed operator and the
 * operands to `Form::app`. The order of the operands is a contract with the code that takes terms
 * apart by position, such as the field accessors and `skip_presentation`. Nothing is simplified by
 * meaning; the few shortcuts concern conjunctions of fewer than two members, empty labels and
 * binders that can be joined.
 */
#include "form/builders.h"

#include "form/type_builders.h"

namespace vanto::FormUtil {
namespace {

Form conjunction(ConstValue connective, const Forms& fs) {
  if (fs.empty()) return mk_true();
  return fs.size() == 1 ? fs.front() : Form::app(connective, fs);
}

}  // namespace

// A default-constructed `Form` is the constant true, so a `Form` variable that was not set cannot
// be told from it.
Form mk_true() { return Form(); }

Form mk_false() {
  static const Form falsity = Form::boolean(false);
  return falsity;
}

Form mk_null() { return Form::constant(NullConst); }
Form mk_emptyset() { return Form::constant(EmptysetConst); }
Form mk_universe() { return Form::constant(UniversalSetConst); }
Form mk_unit() { return Form::constant(Unit); }
Form mk_bool(bool b) { return b ? mk_true() : mk_false(); }
Form mk_int(std::int64_t n) { return Form::integer(n); }
Form mk_string(std::string_view text) { return Form::string(text); }
Form mk_var(Ident x) { return Form::var(x); }

Forms mk_vars(const Idents& xs) {
  Forms vars;
  for (Ident x : xs) vars.push_back(mk_var(x));
  return vars;
}

// Drops the types, so the variables come out without annotations.
Forms mk_vars(const TypedIdents& xs) { return mk_vars(names_of(xs)); }

// The annotation matters to queries such as `is_set_form`, which answers no for the bare
// `mk_emptyset()`.
Form empty_objset() { return mk_typedform(mk_emptyset(), mk_objset_type()); }
Form universal_objset() { return mk_typedform(mk_universe(), mk_objset_type()); }
Form this_form() { return mk_var(this_ident); }
TypedIdent this_typed_ident() { return {this_ident, mk_object_type()}; }
Form array_state() { return mk_var(array_state_name); }
Form array_length() { return mk_var(array_length_name); }

Form mk_not(Form f) { return Form::app(Not, {f}); }
Form mk_and(const Forms& fs) { return conjunction(And, fs); }
Form mk_metaand(const Forms& fs) { return conjunction(MetaAnd, fs); }
// Unlike a conjunction, this keeps its node: `mk_or({})` is an `Or` without operands rather than
// `mk_false()`, and `mk_or({a})` is not identical to `a`, although `equal` treats those two alike.
Form mk_or(const Forms& fs) { return Form::app(Or, fs); }
Form mk_impl(Form premise, Form conclusion) { return Form::app(Impl, {premise, conclusion}); }
Form mk_metaimpl(Form premise, Form conclusion) {
  return Form::app(MetaImpl, {premise, conclusion});
}
Form mk_iff(Form a, Form b) { return Form::app(Iff, {a, b}); }

Form mk_eq(Form a, Form b) { return Form::app(Eq, {a, b}); }
// A disequality is `Not` around `Eq`, so code that looks for one has to match both nodes. The same
// goes for `mk_notelem` and `Elem`.
Form mk_neq(Form a, Form b) { return mk_not(mk_eq(a, b)); }
Form mk_def(Ident x, Form e) { return mk_eq(mk_var(x), e); }
Form mk_seteq(Form a, Form b) { return Form::app(Seteq, {a, b}); }
Form mk_subset(Form a, Form b) { return Form::app(Subset, {a, b}); }
Form mk_subseteq(Form a, Form b) { return Form::app(Subseteq, {a, b}); }
Form mk_elem(Form x, Form set) { return Form::app(Elem, {x, set}); }
Form mk_notelem(Form x, Form set) { return mk_not(mk_elem(x, set)); }
Form mk_lt(Form a, Form b) { return Form::app(Lt, {a, b}); }
Form mk_gt(Form a, Form b) { return Form::app(Gt, {a, b}); }
Form mk_lteq(Form a, Form b) { return Form::app(LtEq, {a, b}); }
Form mk_gteq(Form a, Form b) { return Form::app(GtEq, {a, b}); }

Form mk_forall(Ident x, Type t, Form body) { return mk_foralls({{x, t}}, body); }
Form mk_foralls(const TypedIdents& vars, Form body) { return Form::binder(Forall, vars, body); }
Form mk_exists(Ident x, Type t, Form body) { return mk_existses({{x, t}}, body); }
Form mk_existses(const TypedIdents& vars, Form body) { return Form::binder(Exists, vars, body); }

// Binding `x` around `forall y. p` gives the single binder `forall x y. p`, with the new variable
// in front. Around `forall x. p` it gives two nested binders, because in a joined list the outer
// `x` would capture the uses in `p` that belong to the inner one.
Form mk_binder(BinderKind kind, TypedIdent x, Form f) {
  TypedIdents vars{x};
  // Within one binder the first of two equal names counts, so a shadowing binder stays apart.
  if (!f.is_binder(kind) || lookup_type(f.vars(), x.name)) return Form::binder(kind, vars, f);
  vars.insert(vars.end(), f.vars().begin(), f.vars().end());
  return Form::binder(kind, vars, f.body());
}

// `e` is an operand beside the lambda and not under it, so the binding is not recursive: in `let x
// = x + 1 in x`, the `x` of `x + 1` is the outer variable.
Form mk_let(Form e, TypedIdent x, Form body) {
  return Form::app(Let, {e, Form::binder(Lambda, {x}, body)});
}

Form mk_fieldRead(Form field, Form object) { return Form::app(FieldRead, {field, object}); }
Form mk_fieldWrite(Form field, Form object, Form value) {
  return Form::app(FieldWrite, {field, object, value});
}
// The length is an ordinary read of the field variable `Array.length`, so whatever handles field
// reads, such as `name_of_field`, applies to it too.
Form mk_arrayLength(Form array) { return mk_fieldRead(array_length(), array); }
Form mk_arrayRead(Form state, Form array, Form index) {
  return Form::app(ArrayRead, {state, array, index});
}
Form mk_arrayWrite(Form state, Form array, Form index, Form value) {
  return Form::app(ArrayWrite, {state, array, index, value});
}
Form mk_arrayRead1(Form array, Form index) { return mk_arrayRead(array_state(), array, index); }
Form mk_arrayWrite1(Form array, Form index, Form value) {
  return mk_arrayWrite(array_state(), array, index, value);
}

Form mk_plus(Form a, Form b) { return Form::app(Plus, {a, b}); }
// Negating a literal still builds a node: `mk_uminus(mk_int(1))` is not identical to `mk_int(-1)`,
// though `equal` accepts the pair.
Form mk_uminus(Form a) { return Form::app(UMinus, {a}); }
Form mk_minus(Form a, Form b) { return Form::app(Minus, {a, b}); }
Form mk_mult(Form a, Form b) { return Form::app(Mult, {a, b}); }
Form mk_div(Form a, Form b) { return Form::app(Div, {a, b}); }
Form mk_mod(Form a, Form b) { return Form::app(Mod, {a, b}); }

Form mk_setdiff(Form a, Form b) { return Form::app(Diff, {a, b}); }
Form mk_cup(Form a, Form b) { return Form::app(Cup, {a, b}); }
Form mk_cap(Form a, Form b) { return Form::app(Cap, {a, b}); }
// Without elements this is still a set literal and not the constant that `is_empty_set` looks for.
Form mk_finite_set(const Forms& elements) { return Form::app(FiniteSetConst, elements); }
Form mk_singleton(Form x) { return mk_finite_set({x}); }
// The set has one element, the tuple of all the variables. A single name also gets a `Tuple` node,
// with one component.
Form mk_singleton_relation(const Idents& xs) { return mk_singleton(mk_tuple(mk_vars(xs))); }
Form mk_card(Form set) { return Form::app(Card, {set}); }
Form mk_tuple(const Forms& components) { return Form::app(Tuple, components); }
Form mk_list(const Forms& elements) { return Form::app(ListLiteral, elements); }
Form mk_old(Form f) { return Form::app(Old, {f}); }
Form mk_objlocs(Form f) { return Form::app(ObjLocs, {f}); }
// The condition comes first; `is_bool_form` relies on this when it tests the two branches alone.
Form mk_ite(Form condition, Form then_term, Form else_term) {
  return Form::app(Ite, {condition, then_term, else_term});
}

Form mk_typedvar(Ident x, Type t) { return Form::typed(mk_var(x), t); }
Form mk_typedform(Form f, Type t) { return Form::typed(f, t); }

// The text is the first operand and the labelled formula the second, which is where the patterns
// for `Comment` expect them.
Form mk_comment(std::string_view text, Form f) {
  return text.empty() ? f : Form::app(Comment, {mk_string(text), f});
}

}  // namespace vanto::FormUtil
