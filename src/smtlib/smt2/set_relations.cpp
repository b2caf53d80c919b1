// Set elimination: membership, disjointness, inclusion and equality.
#include <algorithm>

#include "form/builders.h"
#include "form/type_builders.h"
#include "smtlib/smt2/set_converter.h"
#include "util/format.h"

namespace vanto::Smt2Translate {

using namespace FormUtil;
using namespace LargeFormUtils;
using Result = SetConverter::Result;

namespace {

/// The warning about a set that should have become a predicate.
Util::Words not_rewritten(const Util::Words& subject, const Util::Words& link = Util::Words("")) {
  // The link is pasted straight before "it should", so it has to bring its own trailing space: "so
  // " gives "..., so it should be rewritten", and an empty link gives "..., it should be
  // rewritten".
  return Util::Words(
      "{}, {}it should be rewritten to a predicate, but it was not in the following input: ",
      subject, link);
}

/// The warning about several.
Util::Words none_rewritten(const Util::Words& relation,
                           const Util::Words& ending = Util::Words("")) {
  return Util::Words(
      "arguments of {} have set-of-object type, they should have been rewritten to predicates, but "
      "they have not {}in the following input: ",
      relation, ending);
}

// Words the warning by which of the two operands carries an annotation. If only the element does,
// nothing states the set's type, hence "should have" and the link "so "; if only the set does, its
// type is given, hence "has".
Util::Words membership_warning(Form x, Form s) {
  if (x.is_typed() && s.is_typed())
    return Util::Words(
        "the set expression has not been converted although it should have been in the "
        "following formula ");
  const Util::Words about = x.is_typed()   ? Util::Words("should have a set-of-object type")
                            : s.is_typed() ? Util::Words("has the set-of-object type")
                                           : Util::Words("is a set of objects");
  return not_rewritten(Util::Words("an argument of the membership relation {}", about),
                       x.is_typed() ? Util::Words("so ") : Util::Words(""));
}

Util::Words less_or_equal_warning(const Forms& operands) {
  const bool annotated = std::ranges::any_of(operands, &Form::is_typed);
  if (annotated && operands.size() == 1)
    return not_rewritten(
        Util::Words("an argument of the subset relation has the set-of-object type"));
  return Util::Words(
      "less-than-or-equal-to operation takes {}sets that should be converted to predicates, but "
      "they were not converted in the following input: ",
      annotated ? Util::Words("") : Util::Words("object "));
}

Form typed_as_object(Form x) { return overwritingly_attach_type(x, mk_object_type()); }

// Gives each converted operand the treatment its original asks for, pairing them by index, so
// `converted` needs at least as many entries as `operands`. It is taken by value because the
// callers hold theirs as const.
Forms retype_annotated(const Forms& operands, Forms converted) {
  for (std::size_t i = 0; i < operands.size(); ++i)
    converted[i] = retype_if_annotated(operands[i], converted[i]);
  return converted;
}

/// The argument types of a predicate.
std::optional<Types> predicate_arguments(Type type) {
  // A function from Obj and Obj set to Bool gives the list Obj, Obj set; one with result Int gives
  // nothing, as does a type that is no function.
  if (type.is(TypeKind::Fun) && type.result().is(TypeBool)) return type.args();
  return {};
}

}  // namespace

// Turns "x in S" into the application of S, by then a predicate, to x. The type checks use
// annotations alone and come before any operand is converted.
Result SetConverter::membership(Form input, const Forms& operands) {
  if (operands.size() == 1) return partial_membership(operands[0]);
  if (operands.size() != 2) cannot_handle(input);
  const Form x = operands[0], s = operands[1];

  // Without any annotation the element counts as an object, and no type is reconstructed to
  // confirm it. An annotated set replaces this default below.
  Type element = x.is_typed() ? x.type() : mk_object_type();
  if (x.is_typed() && s.is_typed()) {
    element = require_set(
        s.type(),
        Util::Words("the membership is checked against a non-set in the following input: "), input);
    // For example, x annotated Int against a set annotated Obj set gives the element type Obj,
    // which differs from Int, so the input is rejected.
    if (!equal_types(x.type(), element))
      reject(Util::Words("the membership of an element of one type is checked against a set of "
                         "elements of another type in the following input: "),
             input);
  } else if (s.is_typed()) {
    element = require_set(s.type(), Util::Words("membership in a non-set is checked: "), input);
  }
  if (!is_object_type(element)) return failure();

  return with_operands(input, operands, membership_warning(x, s), [&](const Forms& converted) {
    // The converted set becomes the head and the element its only argument. An annotated element
    // gets its annotation overwritten with the object type; a plain one stays plain.
    return Form::app(retype_if_annotated(s, converted[1]),
                     {x.is_typed() ? typed_as_object(converted[0]) : converted[0]});
  });
}

// Membership with the element alone. There is no set to apply, so the Elem symbol stays as the
// head, and the element has to supply the type: from its annotation if it has one, else by
// reconstruction.
Result SetConverter::partial_membership(Form element) {
  if (!is_object_type(element.is_typed() ? element.type() : reconstructed_type(element)))
    return failure();
  return with_operands(element, {element}, std::nullopt, [&](const Forms& converted) {
    // An element that conversion left equal is reused as it was, so it gains no annotation; a
    // changed one is marked as an object.
    return Form::app(symbol(Elem),
                     {converted[0] == element ? element : typed_as_object(converted[0])});
  });
}

Result SetConverter::disjointness(Form input, const Forms& operands) {
  // Disjointness speaks of pairs, so none or one set satisfies it trivially. The answer comes
  // before the type test, whatever the operand's type is.
  if (operands.size() < 2) return {Outcome::Converted, mk_true()};
  if (!are_object_sets(operands)) return failure();
  return with_operands(input, operands,
                       Util::Words("disjoint operation took sets that should be converted to "
                                   "predicates, but they were not converted in the following "
                                   "input: "),
                       apply_symbol(Disjoint));
}

// The same operator compares numbers and sets, so the type decides: non-sets keep their head, sets
// of objects become Subseteq, and other sets fail. It needs one or two operands; with one, `a` and
// `b` are the same form.
Result SetConverter::less_or_equal(Form input, const Forms& operands) {
  if (operands.size() > 2) cannot_handle(input);
  const Form a = operands.front(), b = operands.back();
  const std::optional<Type> annotation = deciding_annotation(operands);
  const Type type = annotation ? *annotation : reconstructed_type(a);
  if (a.is_typed() && b.is_typed() && !equal_types(type, b.type()))
    reject(Util::Words(
               "the comparison should map two same-type elements to a boolean, but it does not: "),
           input);
  // The test `a != b` comes before the second reconstruction and spares it for a lone operand or
  // for a comparison of a form with itself.
  if (!annotation && a != b && !equal_types(type, reconstructed_type(b)))
    reject(Util::Words("the arguments of comparison should have the same type, but they don't in "
                       "the following input: "),
           input);

  // The type is normalized first so that a set hidden behind another spelling of its type is still
  // seen as one. Int, for example, has no element type, so the original head is passed on.
  if (!element_type(normalize_type(type))) return arguments_only(input.head(), operands);
  if (!is_objset_type(type)) return failure();
  return with_operands(input, operands, less_or_equal_warning(operands),
                       [&](const Forms& converted) {
                         return Form::app(symbol(Subseteq), retype_annotated(operands, converted));
                       });
}

Result SetConverter::inclusion(Form input, ConstValue c, const Forms& operands) {
  if (!are_object_set_operands(operands)) return failure();
  // This changes only the wording: "they have not been rewritten in the following input" instead
  // of "they have not in the following input".
  const bool long_form = c == Subseteq && deciding_annotation(operands);
  return with_operands(input, operands,
                       none_rewritten(Util::Words("set inclusion"),
                                      long_form ? Util::Words("been rewritten ") : Util::Words("")),
                       apply_symbol(c));
}

// One or two operands that are all annotated are checked against each other here; everything else
// goes to unchecked_set_equality. An empty list would pass the all_of test, so callers must supply
// at least one operand, as front() is read next.
Result SetConverter::set_equality(Form input, const Forms& operands) {
  if (operands.size() > 2 || !std::ranges::all_of(operands, &Form::is_typed))
    return unchecked_set_equality(input, operands);

  const bool partial = operands.size() == 1;
  // A lone operand is both front and back, so this comparison matters only for two.
  if (!equal_types(operands.front().type(), operands.back().type()))
    reject(Util::Words(
               "the set-equality should map two same-type sets to a boolean, but it does not: "),
           input);
  const Type element = require_set(
      operands[0].type(),
      partial ? Util::Words("the argument(s) of set-equality should be sets, but they are not: ")
              : Util::Words("the set-equality should accepts sets as arguments, but it does not: "),
      input);
  if (!is_object_type(element)) return failure();

  const Util::Words warning =
      partial ? Util::Words(
                    "the argument of SetEq has the set-of-object type, it should be "
                    "rewritten to predicates, but it was not in the following input: ")
              : none_rewritten(Util::Words("Seteq"));
  return with_operands(input, operands, warning, [&](const Forms& converted) {
    return Form::app(Eq, retype_annotated(operands, converted));
  });
}

// Converts first and looks at types afterwards. Reconstruction runs only for a partly converted
// result, where one argument that is not of object type turns the whole into a failure.
Result SetConverter::unchecked_set_equality(Form input, const Forms& operands) {
  const Result result =
      with_operands(input, operands,
                    Util::Words("the argument of Seteq has a set type, it cannot be left as it "
                                "is, but it was in the following input: "),
                    [](const Forms& converted) { return Form::app(Eq, converted); });
  const auto has_object_type = [&](Form t) { return is_object_type(reconstructed_type(t)); };
  if (result.outcome == Outcome::PartlyConverted &&
      !std::ranges::all_of(result.value.args(), has_object_type))
    return failure();
  return result;
}

// Handles a relation that stands as a bare symbol, so its declared type is all there is to check.
// Disjoint goes first because it takes a list of any length, while the others need exactly two
// arguments.
Result SetConverter::relation_symbol(Form input, ConstValue c, Type type) {
  const std::optional<Types> args = predicate_arguments(type);
  if (c == Disjoint) {
    if (!args || !std::ranges::all_of(*args, is_objset_type))
      reject(
          Util::Words(
              "disjoint symbol should be typed as a map from a list of sets to booleans, but it is "
              "not: "),
          input);
    // The symbol carries its arity: a type with three Obj set arguments gives symbol(Disjoint, 3).
    return {Outcome::Converted, symbol(Disjoint, args->size())};
  }

  const bool binary = args && args->size() == 2;
  // The element type is read from the last argument, which is the set side of Elem as well. For a
  // type that is not a binary predicate, `element` is empty and `same` is false, so each check
  // below rejects it.
  const std::optional<Type> element = binary ? element_type(args->back()) : std::nullopt;
  const bool same = binary && args->front() == args->back();
  if (c == Elem && !(element && *element == args->front()))
    reject(Util::Words("the membership relation should map an element of some type and a set of "
                       "elements of the "
                       "same type to a boolean, but it does not: "),
           input);
  if (c == Subseteq && !same)
    reject(Util::Words("subset relations can be checked only between same-typed sets, but this "
                       "subset symbol is "
                       "ill-typed: "),
           input);
  // Reached with equal argument types, as in Int and Int, which only now are refused for not being
  // sets.
  if (c == Subseteq && !element)
    reject(Util::Words("subset relations can be checked only between sets, but this subset symbol "
                       "is ill-typed: "),
           input);
  // No set is demanded here, since this relation also compares numbers.
  if (c == LtEq && !same)
    reject(
        Util::Words(
            "less-than-or-equal-to relation can be checked only between same-typed sets, but this "
            "less-than-or-equal-to symbol is ill-typed: "),
        input);
  if ((c == Subset || c == Seteq) && !(same && element))
    reject(Util::Words("{} relation should take two set arguments over the same type and return a "
                       "boolean, but it does not: ",
                       c == Subset ? Util::Words("subset") : Util::Words("the set equality")),
           input);

  // This is where a comparison such as Int with Int leaves, untouched. On sets the comparison
  // continues as Subseteq.
  if (!element) return {Outcome::Unchanged, input};
  return symbol_for_objects(input, c == LtEq ? Subseteq : c, *element);
}

}  // namespace vanto::Smt2Translate
