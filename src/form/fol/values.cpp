/*
 * Forms of the specification logic are turned into intermediate terms by functions that call one
 * another, split by what the form denotes: an object, a set, a field or the state of the arrays. A
 * sort comes from the types in scope, from annotations or from the operands, and an annotation
 * mostly serves to fill in what the term leaves unknown. Comprehension bodies go back to the
 * translation of formulas, with a scope nested in the current one. A form that fits no case ends
 * in `nice_fail`, which reports it and throws, so no caller has to check for a missing term.
 */
#include "form/fol/values.h"

#include "form/builders.h"
#include "form/fol/conversion.h"
#include "form/match.h"
#include "form/ml_print_form.h"
#include "form/print_form.h"
#include "form/type_builders.h"
#include "form/unlambda.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto::FolTranslation {

using namespace FormUtil;

namespace {

std::string panic_details(std::string_view problem, Form f) {
  const Form shown = unlambda(f);
  std::string text =
      fmt::format("\n\nFOL Translation Panic [{}] : ({})\n\nOr, more readable : \n{}\n", problem,
                  MlPrintForm::wr_form(shown), PrintForm::wr_form(shown));
  if (f.op() == NoOp) return text;
  return text + fmt::format("{} and then \n{}\n", string_of_const(f.head()),
                            Util::join("\n", f.args(), MlPrintForm::wr_form));
}

/// The type of the variable `x` applied to `count` arguments; the universe type if none is known.
Type result_type(const Scope& scope, Ident x, std::size_t count) {
  return type_after_args(scope.type_of(x).value_or(Type::universe()), count)
      .value_or(Type::universe());
}

/// The type of the values of a field of type `t`.
std::optional<Type> field_value_type(Type t) {
  t = normalize_type(t);
  // A field takes exactly one object: `obj => int` gives `int`, and a function of two arguments
  // gives nothing.
  if (!t.is(TypeKind::Fun) || t.args() != Types{mk_object_type()}) return {};
  return t.result();
}

Term with_sort(Term t, const Sort& sort) {
  t.sort = sort;
  return t;
}

const char* arithmetic_symbol(Form f) {
  if (match(f, app(through_types(named("intplus")), _, _))) return plus_symbol;
  switch (f.op()) {
    // With another number of arguments this is no arithmetic term, and `applied_obj_value` goes on
    // to fail.
    case Plus: return f.args().size() == 2 ? plus_symbol : nullptr;
    case UMinus: return uminus_symbol;
    case Minus: return minus_symbol;
    case Mult: return times_symbol;
    case Div: return div_symbol;
    case Mod: return mod_symbol;
    default: return nullptr;
  }
}

/// The sort of the application `f` of the variable `function`.
Sort result_sort(const Scope& scope, Ident function, Form f) {
  // An annotation on the function takes precedence over the scope. A missing type is a warning and
  // an unknown sort, but a type that does not accept the arguments is a failure.
  const std::optional<Type> type = f.head().is_typed() ? f.head().type() : scope.type_of(function);
  if (!type) {
    Util::voice().warn_unplaced(
        "Cannot find type of function {}. This is likely to cause further trouble", function);
    return Sort::Unknown;
  }
  const std::optional<Type> result = type_after_args(*type, f.args().size());
  if (!result) nice_fail("strange type", f);
  return basesort_of_type(*result);
}

Term typed_obj_value(const Scope& scope, Form f, Type type) {
  // Tested before the inner form is translated, so the message names the set and not some detail
  // inside it.
  if (is_set_type(type)) nice_fail("Object expected, but set found...", f);
  Term t = obj_value(scope, f);
  // The sort found inside wins, and the annotation counts where that sort is unknown.
  t.sort = merge_basesort(t.sort, basesort_of_type(type));
  return t;
}

Term applied_obj_value(const Scope& scope, Form f) {
  Form a, b, c;
  // Must come before the case of variables: `intplus` is a variable too, and would otherwise
  // become an uninterpreted function.
  if (const char* symbol = arithmetic_symbol(f))
    return {Term::Fun, Sort::I, obj_values(scope, f.args()), symbol};
  if (Ident function; match(f.head(), through_types(var(&function))))
    return {Term::Fun, result_sort(scope, function, f), obj_values(scope, f.args()), function};
  if (match(f, op(FieldRead, &a, &b))) {
    const Term field = object_valued_field(scope, a);
    return read_field(obj_value(scope, b), field);
  }
  if (match(f, op(ArrayRead, &a, &b, &c))) {
    const Term state = array_state_value(scope, a);
    // The state has the sort of the values stored in it, which is therefore the sort of the read.
    return {Term::ArrayRead, state.sort, {state, obj_value(scope, b), obj_value(scope, c)}};
  }
  if (!skip_types(f.head()).is_const(Tuple)) nice_fail("unknow object value", f);
  const Terms items = obj_values(scope, f.args());
  // The sort of a tuple is put together from its items: `(x, 3)` with an object `x` has the
  // components `O` and `I`.
  return {Term::Tuple_o, {Sort::Tuple, Util::map(items, [](auto& t) { return t.sort; })}, items};
}

/// A member may stand at both polarities, so nothing in the body may be approximated.
Term comprehension_value(const Scope& scope, Form f) {
  const TypedIdent& v = f.vars()[0];
  try {
    // Stands inside the `try`, so that a variable with an unsuitable type is also reported as part
    // of a comprehension.
    const Sort element = sorted_variable(v).sort;
    // Such a variable becomes a symbol in the body, where no element can take its place.
    if (is_bool_type(v.type) || normalize_type(v.type).is(TypeKind::Fun))
      nice_fail("I don't understand this set-value", f);
    return {.kind = Term::Comprehension,
            .sort = Sort::set_of(element),
            .name = v.name,
            .body = form(std::nullopt, {f.vars(), &scope}, f.body())};
  } catch (const Failure& failure) {
    nice_fail(failure.message() + " (in set comprehension)", f.body());
  }
}

Term set_operation(const Scope& scope, Term::Kind kind, Form f) {
  const Terms operands{set_value(scope, f.args()[0]), set_value(scope, f.args()[1])};
  return {kind, operands[1].sort, operands};
}

Term unchecked_set_value(const Scope& scope, Form f) {
  // For sets that tell nothing about their elements. An enclosing annotation can replace this sort
  // through `merge_sort`.
  const Sort any_set = Sort::set_of(Sort::Unknown);
  Form field, object;
  if (f.is_var())
    return name_term(Term::Vs, f.name(), sort_of_type(result_type(scope, f.name(), 0)));
  if (f.is_const(EmptysetConst)) return {Term::FiniteSet, any_set};
  if (f.is_const(UniversalSetConst)) return {Term::UniversalSet, any_set};
  if (f.is_typed()) {
    const Term set = unchecked_set_value(scope, f.inner());
    // Here the sort of the term wins unless its element is unknown: `{} :: obj set` becomes a set
    // of objects.
    return with_sort(set, merge_sort(sort_of_type(f.type()), set.sort));
  }
  if (match(f, op(Cap, _, _))) return set_operation(scope, Term::Intersection, f);
  if (match(f, op(Cup, _, _))) return set_operation(scope, Term::Union, f);
  if (match(f, op(Diff, _, _))) return set_operation(scope, Term::Difference, f);
  if (f.op() == FiniteSetConst) {
    const Terms items = obj_values(scope, f.args());
    // The first item gives the element sort, and an empty list has none to offer.
    return {Term::FiniteSet, items.empty() ? any_set : Sort::set_of(items[0].sort), items};
  }
  // A field may be read by the operator or by plain application, `f x`. Uncurrying first also
  // exposes the read of an updated field.
  if (match(uncurry(f), either(op(FieldRead, &field, &object), app(&field, &object)))) {
    const Term sets = set_valued_field(scope, field);
    return read_field(obj_value(scope, object), sets);
  }
  if (match(f, binder1(Comprehension, nullptr, _))) return comprehension_value(scope, f);
  nice_fail("I don't understand this set-value", f);
}

}  // namespace

void nice_fail(std::string_view problem, Form f) {
  // The details are passed as a function that builds the text, while the exception carries just
  // the problem.
  Util::voice().msg([&] { return panic_details(problem, f); });
  throw Failure(fmt::format("\n\nFOL Translation Panic [{}]", problem));
}

std::optional<Type> Scope::type_of(Ident x) const {
  const std::optional<Type> type = lookup_type(vars, x);
  // Inner variables hide outer ones of the same name. The outermost scope returns the empty result
  // when it does not know `x` either.
  return type || !outer ? type : outer->type_of(x);
}

SortedName sorted_variable(const TypedIdent& v) {
  // With an empty scope the sort can come from the annotation `v.type` alone. A variable of a set
  // type therefore fails, as in `typed_obj_value`.
  return {v.name, obj_value({{}}, mk_typedvar(v.name, v.type)).sort};
}

Form uncurry(Form f) {
  if (!f.is_app()) return f;
  // `(f a) b` becomes `f a b`, and the recursion goes on until the head is no application.
  // Annotations on inner heads are lost.
  if (const Form head = skip_types(f.head()); head.is_app())
    return uncurry(Form::app(head.head(), Util::concat(head.args(), f.args())));
  const Forms& xs = f.args();
  // A field write takes three arguments, so a fourth is the object at which the updated field is
  // read: `f(x := v) y`.
  if (f.op() == FieldWrite && xs.size() == 4)
    return mk_fieldRead(mk_fieldWrite(xs[0], xs[1], xs[2]), xs[3]);
  // An array write takes four arguments, and two more are the array and the index of a read.
  if (f.op() == ArrayWrite && xs.size() == 6)
    return mk_arrayRead(mk_arrayWrite(xs[0], xs[1], xs[2], xs[3]), xs[4], xs[5]);
  return f;
}

Term obj_value(const Scope& scope, Form f) {
  if (f.is_var())
    return name_term(Term::Vo, f.name(), basesort_of_type(result_type(scope, f.name(), 0)));
  if (f.is_const(NullConst)) return {Term::Null, Sort::O};
  if (f.is_const(IntConst)) return int_term(f.int_value());
  if (f.is_const(BoolConst)) return {f.bool_value() ? Term::True_o : Term::False_o, Sort::B};
  if (f.is_typed()) return typed_obj_value(scope, f.inner(), f.type());
  if (f.is_app()) return applied_obj_value(scope, uncurry(f));
  nice_fail("unknow object value", f);
}

Terms obj_values(const Scope& scope, const Forms& fs) {
  return Util::map(fs, [&](Form f) { return obj_value(scope, f); });
}

Term set_value(const Scope& scope, Form f) {
  Term set = unchecked_set_value(scope, f);
  // Names and annotations can bring in a sort that is no set, which is why callers come here and
  // not to the unchecked function.
  if (!set.sort.is(Sort::Set))
    nice_fail("set_value is returning a non-set sort (" + sort_name(set.sort) + ") !!!!", f);
  return set;
}

Term array_state_value(const Scope& scope, Form f) {
  f = skip_types(f);
  if (f.is_var()) {
    // A state maps an array and an index to a value, so the sort is what remains after two
    // arguments: `obj => int => obj` gives `O`.
    return name_term(Term::ArrayStateVar, f.name(),
                     basesort_of_type(result_type(scope, f.name(), 2)));
  }
  Form below, array, index, value;
  if (!match(f, op(ArrayWrite, &below, &array, &index, &value)))
    nice_fail("couldn't understand Global Array State Value", f);
  // Nested writes are followed down to a variable. The arguments stand in the order state, array,
  // index, value, and the new state keeps the sort of the one below.
  const Terms args = Util::concat(Terms{array_state_value(scope, below)},
                                  obj_values(scope, {array, index, value}));
  return {Term::ArrayWrite, args[0].sort, args};
}

Term object_valued_field(const Scope& scope, Form f) {
  if (f.is_var())
    return name_term(Term::Fo, f.name(), basesort_of_type(result_type(scope, f.name(), 1)));
  if (f.is_typed()) {
    const std::optional<Type> type = field_value_type(f.type());
    if (!type) nice_fail("unknow type for object-valued field", f);
    // Unlike for objects and sets, the declared sort replaces the one found inside without a
    // merge.
    return with_sort(object_valued_field(scope, f.inner()), basesort_of_type(*type));
  }
  Form below, object, value;
  if (!match(f, op(FieldWrite, &below, &object, &value)))
    nice_fail("I can't handle this object-valued field", f);
  // An update does not change the sort of a field, so the term takes it from the field below.
  const Terms args{object_valued_field(scope, below), obj_value(scope, object),
                   obj_value(scope, value)};
  return {Term::FieldWrite_o, args[0].sort, args};
}

Term set_valued_field(const Scope& scope, Form f) {
  // The scope is not asked: a bare name has elements of unknown sort until an annotation around it
  // supplies them.
  if (f.is_var()) return name_term(Term::Fs, f.name(), Sort::set_of(Sort::Unknown));
  if (f.is_typed()) {
    const std::optional<Type> type = field_value_type(f.type());
    if (!type || !is_set_type(*type)) nice_fail("unknow type for set-valued field", f);
    return with_sort(set_valued_field(scope, f.inner()), sort_of_type(*type));
  }
  Form below, object, value;
  if (!match(f, op(FieldWrite, &below, &object, &value)))
    nice_fail("I can't handle this set-valued field", f);
  // The value goes through `set_value`, so writing something that is not a set fails here.
  const Terms args{set_valued_field(scope, below), obj_value(scope, object),
                   set_value(scope, value)};
  return {Term::FieldWrite_s, args[0].sort, args};
}

}  // namespace vanto::FolTranslation
