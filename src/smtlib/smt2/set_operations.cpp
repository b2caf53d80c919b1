// Set elimination: cardinalities, union, intersection, difference and the set constants.
#include <algorithm>

#include "form/builders.h"
#include "form/type_builders.h"
#include "form/walk.h"
#include "smtlib/smt2/set_converter.h"
#include "util/format.h"
#include "util/fresh_names.h"

namespace vanto::Smt2Translate {

using namespace FormUtil;
using namespace LargeFormUtils;
using Result = SetConverter::Result;

namespace {

const Util::Words difference_warning(
    "arguments of set difference have set-of-object type, they should have been rewritten to "
    "predicates, but they have not in the following input: ");

Util::Words lattice_warning(ConstValue c, std::size_t arity) {
  return Util::Words(
      "{} operation took {} not converted in the following input: ",
      c == Cap ? Util::Words("intersection") : Util::Words("union"),
      arity == 1 ? Util::Words("a set that should be converted into a predicate, but is was")
                 : Util::Words("sets that should be converted to predicates, but they were"));
}

/// What an intersection or a union of no sets is.
ConstValue neutral_set(ConstValue c) { return c == Cap ? UniversalSetConst : EmptysetConst; }

/// Annotates the new term if the old application was annotated.
Result annotate_like(std::optional<Type> annotation, Result result, Type type) {
  // Overwrites because the value may already be annotated, as when a union of one set is just that
  // operand.
  if (annotation) result.value = overwritingly_attach_type(result.value, type);
  return result;
}

/// A singleton is the predicate "equals this".
Form equals(const Forms& element) { return Form::app(Eq, element); }

}  // namespace

Result SetConverter::cardinality(Form input, const Forms& operands) {
  if (operands.size() != 1) cannot_handle(input);
  const Form s = operands[0];
  // An annotation on the operand is believed without reconstructing its type. The two cases differ
  // only in where the type comes from and in the message.
  const Type element =
      s.is_typed()
          ? require_set(s.type(),
                        Util::Words("cardinality can be taken only of sets, so the following "
                                    "input is wrongly typed: "),
                        input)
          : require_set(reconstructed_type(s),
                        Util::Words("cardinalities can be taken only of sets, but in the "
                                    "following input the cardinality is taken of something else: "),
                        input);
  if (!is_object_type(element)) return failure();

  // Set before the operands are converted. If one of them fails, the whole term fails and
  // `convert_with` discards this table, flag included.
  table.sizeOfSupportUsed = true;
  return with_operands(input, operands,
                       Util::Words("cardinality operation takes an object set that should be "
                                   "converted to a predicate, but it has not been not converted in "
                                   "the following input: "),
                       [&](const Forms& converted) {
                         // For `card (A :: obj set)` the old annotation no longer fits the
                         // converted operand, so it is overwritten with the predicate type. An
                         // operand without one stays bare.
                         return Form::app(symbol(Card), {retype_if_annotated(s, converted[0])});
                       });
}

Result SetConverter::cardinality_comparison(Form input, ConstValue c, const Forms& operands) {
  if (operands.empty() || operands.size() > 2) cannot_handle(input);
  Forms sides = operands;
  // Rewrites "the size of S is at most n" as `card S <= n` and converts that instead. The symbols
  // for size constraints are thus not needed here, only where the operator stands by itself.
  sides[0] = mk_card(sides[0]);
  // The int annotations mark the overloaded LtEq as a comparison of numbers. A side that already
  // has an annotation keeps it. With one operand, a partial application, only the cardinality is
  // there.
  sides =
      map_forms(sides, [](Form side) { return attach_type_if_not_attached(side, mk_int_type()); });
  return convert(Form::app(c == Cardeq ? Eq : c == Cardleq ? LtEq : GtEq, sides));
}

Result SetConverter::lattice_operation(Form input, ConstValue c, const Forms& operands,
                                       std::optional<Type> result) {
  // The annotation of the result decides alone if there is one; otherwise all operands must be
  // sets of objects.
  const bool on_objects =
      result ? is_object_type(require_set(
                   *result,
                   Util::Words("intersection should return a set, but it does not in the "
                               "following input: "),
                   input))
             : are_object_sets(operands);
  if (!on_objects) return failure();
  // Reached only with an annotation, because `application` stops an empty one before this rule.
  // The symbol already has its type, so nothing is attached.
  if (operands.empty()) return {Outcome::Converted, symbol(neutral_set(c))};

  // An intersection or union of one set is that set, so no symbol of arity one is made.
  const Builder only_operand = [](const Forms& converted) { return converted[0]; };
  const Result converted = with_operands(input, operands, lattice_warning(c, operands.size()),
                                         operands.size() == 1 ? only_operand : apply_symbol(c));
  return annotate_like(result, converted, objPredicateType());
}

Result SetConverter::difference(Form input, const Forms& operands, std::optional<Type> result) {
  // Here the annotation of the result is not enough: the operands must be sets of objects as well.
  if ((result && !is_objset_type(*result)) || !are_object_set_operands(operands)) return failure();
  return annotate_like(result,
                       with_operands(input, operands, difference_warning, apply_symbol(Diff)),
                       objPredicateType());
}

Result SetConverter::minus(Form input, const Forms& operands, std::optional<Type> result) {
  // Minus is both set difference and subtraction. The annotation of the result is asked first,
  // then one on an operand, and only without either are the operand types reconstructed.
  const std::optional<Type> deciding = result ? result : deciding_annotation(operands);
  Types types;
  if (deciding) {
    types = {normalize_type(*deciding)};
  } else {
    for (Form operand : operands) types.push_back(reconstructed_type(operand));
  }

  // One operand known to be a set of objects is enough. This test must come before the next, since
  // a set of objects is a set too and would end in a failure there.
  if (std::ranges::any_of(types, is_objset_type))
    return annotate_like(result,
                         with_operands(input, operands, difference_warning, apply_symbol(Diff)),
                         objPredicateType());
  if (std::ranges::any_of(types, is_set_type)) return failure();
  return subtraction(input, operands, deciding.value_or(Type()), result);
}

Result SetConverter::subtraction(Form input, const Forms& operands, Type type,
                                 std::optional<Type> result) {
  const auto [of_type, new_type] = try_get_rid_of_sets_in_type(type);
  // Minus stays as arithmetic and only its operands are converted. Without an annotation `type` is
  // the default one, and `annotate_like` then attaches nothing.
  Result converted = arguments_only(Form::constant(Minus), operands);
  if (of_type != Outcome::Unchanged && converted.outcome == Outcome::Unchanged)
    warn(Util::Words("the type of the result of difference has been converted, but the arguments "
                     "have not been converted in the following input: "),
         input);
  converted.outcome = std::max(converted.outcome, of_type);
  return annotate_like(result, converted, new_type);
}

Result SetConverter::finite_set(Form input, const Forms& elements, std::optional<Type> result) {
  if (!result) {
    // An annotated single element tells its own type, so nothing is reconstructed. Otherwise the
    // first element speaks for all; there is one, because `application` filters out the empty
    // case.
    if (elements.size() == 1 && elements[0].is_typed()) return singleton(input, elements[0]);
    return enumeration(input, elements,
                       try_get_rid_of_sets_in_type(reconstructed_type(elements[0])));
  }
  if (elements.empty()) return set_constant_symbol(input, EmptysetConst, *result);

  const bool single = elements.size() == 1;
  // The element type need not be objects. `{1, 2} :: int set` becomes a lambda term of type `int
  // => bool`, since a finite set that is written out needs no symbol.
  const Conversion<Type> element = try_get_rid_of_sets_in_type(require_set(
      *result,
      single ? Util::Words("the singleton should be set-typed, but it has a non-set type in the "
                           "following input: ")
             : Util::Words("finite sets should have a set type, but they don't have it in the "
                           "following input: "),
      input));
  // `{x} :: obj set` becomes equality applied to `x` alone, a partial application that still waits
  // for the object to compare.
  Result set = single ? with_operands(input, elements, std::nullopt, equals)
                      : enumeration(input, elements, element);
  set.outcome = std::max(set.outcome, element.outcome);
  return annotate_like(result, set, mk_fun_type({element.value}, mk_bool_type()));
}

Result SetConverter::singleton(Form input, Form element) {
  const Outcome of_type = try_get_rid_of_sets_in_type(element.type()).outcome;
  if (of_type == Outcome::Unchanged) {
    const Result inner = convert(element.inner());
    // Even if the element is unchanged the outcome is Converted, because the set around it is
    // gone. The element then keeps its annotation; a changed one is used without it.
    if (inner.outcome == Outcome::Unchanged) return {Outcome::Converted, equals({element})};
    return {inner.outcome, equals({inner.value})};
  }
  Result set =
      with_operands(input, {element},
                    of_type == Outcome::Converted
                        ? Util::Words("the type was converted, but the corresponding term was "
                                      "not, which is strange, in the following input: ")
                        : Util::Words("the type was incompletely converted, but the corresponding "
                                      "term was not converted at all, which is strange, in the "
                                      "following input: "),
                    equals);
  set.outcome = std::max(set.outcome, of_type);
  return set;
}

/// `% v. v = e1 | ... | v = en`.
Result SetConverter::enumeration(Form input, const Forms& elements, Conversion<Type> element) {
  std::optional<Util::Words> warning;
  if (element.outcome != Outcome::Unchanged)
    warning = Util::Words(
        "in the following input, the type was converted, but the terms were not, which is "
        "strange: ");
  Result set = with_operands(input, elements, warning, [&](const Forms& converted) {
    // The variable is made after the elements have been converted, and its name is fresh, so the
    // lambda cannot capture a variable of an element. Its type is the converted element type.
    const Form v = mk_typedvar(Util::fresh_name("v"), element.value);
    return Form::binder(Lambda, {{v.inner().name(), element.value}},
                        mk_or(map_forms(converted, [&](Form e) { return mk_eq(v, e); })));
  });
  set.outcome = std::max(set.outcome, element.outcome);
  return set;
}

Result SetConverter::operation_symbol(Form input, ConstValue c, Type type) {
  if (c == Diff || c == Minus) return difference_symbol(input, c, type);
  if (c == EmptysetConst || c == UniversalSetConst) return set_constant_symbol(input, c, type);
  if (c != Cap && c != Cup && c != FiniteSetConst) return cardinality_symbol(input, c, type);

  // The type tells the arity of an operator that stands by itself: `obj set => obj set => obj set`
  // is a union of two. A type that is no function means an application to nothing, hence the
  // neutral set.
  const bool function = type.is(TypeKind::Fun);
  const Type set = function ? type.result() : type;
  if (c == FiniteSetConst && function)
    require_set(set,
                Util::Words("the finite set constructor should return a set, but it does not: "),
                input);
  // Without sets of objects there is no symbol. Cap and Cup are left in and reported as partly
  // converted, while the finite set constructor fails.
  if (!is_objset_type(set))
    return c == FiniteSetConst ? failure() : Result{Outcome::PartlyConverted, input};

  if (!function) return {Outcome::Converted, symbol(neutral_set(c))};
  // The constructor of singletons maps `x` to the predicate "equals `x`". That is equality itself,
  // read as a function from an object to a predicate.
  if (c == FiniteSetConst && type.args().size() == 1)
    return {Outcome::Converted,
            Form::typed(Form::constant(Eq), mk_fun_type({mk_object_type()}, objPredicateType()))};
  return {Outcome::Converted, symbol(c, type.args().size(), "")};
}

Result SetConverter::difference_symbol(Form input, ConstValue c, Type type) {
  if (!type.is(TypeKind::Fun) || type.args() != Types(2, type.result()))
    reject(Util::Words("{} should be typed as a map from two arguments of the same type to an "
                       "argument of the same type as the first two, but it is not: ",
                       c == Diff ? Util::Words("set difference") : Util::Words("subtraction")),
           input);
  // Minus on numbers, such as `int => int => int`, is no set operator and stays. From here on
  // Minus means Diff, the only one of the two for which `symbol` has a case.
  if (c == Minus && !element_type(type.result())) return {Outcome::Unchanged, input};
  return symbol_for_objects(
      input, Diff,
      require_set(
          type.result(),
          Util::Words("set difference should be typed as an operator on sets, but it is not: "),
          input));
}

Result SetConverter::cardinality_symbol(Form input, ConstValue c, Type type) {
  const Type set = type.is(TypeKind::Fun) ? type.args()[0] : Type();
  // The expected type is built around the first argument and compared as a whole, which settles
  // arity, integer argument and result at once. Whether that argument is a set is left to
  // `require_set`. A type that is no function cannot match and is rejected.
  const Type expected =
      c == Card ? Type::fun({set}, mk_int_type()) : Type::fun({set, mk_int_type()}, mk_bool_type());
  const Util::Words comparison = c == Cardeq    ? Util::Words("equals-to")
                                 : c == Cardleq ? Util::Words("is-at-most")
                                                : Util::Words("is-at-least");
  const Util::Words message =
      c == Card ? Util::Words("cardinality should map a set to a boolean, but it does not: ")
                : Util::Words(
                      "cardinality-of-a-set-{}-a-constant should map a set and an integer "
                      "to a boolean, but it does not: ",
                      comparison);
  if (type != expected) reject(message, input);
  return symbol_for_objects(input, c, require_set(set, message, input));
}

Result SetConverter::set_constant_symbol(Form input, ConstValue c, Type type) {
  const Type element = require_set(
      type,
      c == EmptysetConst ? Util::Words("the empty set should have a set type, but it does not in "
                                       "the following input: ")
                         : Util::Words("the universal set should have a set type, but it does "
                                       "not: "),
      input);
  // Fails for other elements, unlike `symbol_for_objects`, which leaves the input in. An annotated
  // finite set without elements ends here too, as the empty set.
  return is_object_type(element) ? Result{Outcome::Converted, symbol(c)} : failure();
}

}  // namespace vanto::Smt2Translate
