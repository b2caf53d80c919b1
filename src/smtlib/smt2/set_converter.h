// The inside of set elimination, shared by its traversal and the rules for the set operators.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "smtlib/smt2/set_elimination.h"
#include "util/messages.h"

namespace vanto::Smt2Translate {

/// The element type, if `type` is literally a set.
std::optional<Type> element_type(Type type);
/// Annotates `t` as a predicate on objects.
Form retype_as_object_predicate(Form t);
/// The same for an operand that has an annotation; any other stays as it is.
Form retype_if_annotated(Form operand, Form converted);

/// One conversion. In each rule `input` is the whole term, which its messages show.
class SetConverter {
 public:
  using Result = Conversion<Form>;

  SetConverter(LargeFormUtils::mapVarType env, setSymbolTable table)
      : table(std::move(table)), env_(std::move(env)) {}

  Result convert(Form input);
  /// From the last to the first.
  Conversion<Forms> convert(Forms terms);

  setSymbolTable table;
  LargeFormUtils::mapVarType retyped;

 private:
  using Builder = std::function<Form(const Forms&)>;

  // The traversal.
  Result variable(Form input, Ident name, Type type);
  Result application(Form input);
  Result arguments_only(Form head, const Forms& args);
  Result binder(Form input);
  Result annotated(Form input);
  Result annotated_constant(Form input, ConstValue c, Type type);

  // Relations.
  Result membership(Form input, const Forms& operands);
  Result partial_membership(Form element);
  Result disjointness(Form input, const Forms& operands);
  Result less_or_equal(Form input, const Forms& operands);
  Result inclusion(Form input, ConstValue c, const Forms& operands);
  Result set_equality(Form input, const Forms& operands);
  Result unchecked_set_equality(Form input, const Forms& operands);
  Result relation_symbol(Form input, ConstValue c, Type type);

  // Operations and constants. `result` is the annotation around the application, if there is one.
  Result cardinality(Form input, const Forms& operands);
  Result cardinality_comparison(Form input, ConstValue c, const Forms& operands);
  Result lattice_operation(Form input, ConstValue c, const Forms& operands,
                           std::optional<Type> result);
  Result difference(Form input, const Forms& operands, std::optional<Type> result);
  Result minus(Form input, const Forms& operands, std::optional<Type> result);
  Result subtraction(Form input, const Forms& operands, Type type, std::optional<Type> result);
  Result finite_set(Form input, const Forms& elements, std::optional<Type> result);
  Result singleton(Form input, Form element);
  Result enumeration(Form input, const Forms& elements, Conversion<Type> element);
  Result operation_symbol(Form input, ConstValue c, Type type);
  Result difference_symbol(Form input, ConstValue c, Type type);
  Result cardinality_symbol(Form input, ConstValue c, Type type);
  Result set_constant_symbol(Form input, ConstValue c, Type type);

  /// Converts operands that must change, and builds the result from them. If they do not change,
  /// it warns, if there is a warning, and goes on.
  Result with_operands(Form input, const Forms& operands, const std::optional<Util::Words>& warning,
                       const Builder& build);
  /// Builds the application of the symbol for `c`.
  Builder apply_symbol(ConstValue c);
  /// The symbol for a set operator, made on its first use. `gap` follows the arity in its name.
  Form symbol(ConstValue c, std::size_t arity = 0, std::string_view gap = "_");
  /// The symbol if the elements are objects; otherwise `input` is left in.
  Result symbol_for_objects(Form input, ConstValue c, Type element);

  Type reconstructed_type(Form t) const;
  bool are_object_sets(const Forms& terms) const;
  /// The annotation that tells what one or two operands are, if they have one.
  static std::optional<Type> deciding_annotation(const Forms& operands);
  /// By that annotation, or else by the reconstructed types.
  bool are_object_set_operands(const Forms& operands) const;

  static Result failure() { return {Outcome::Failure, {}}; }
  static void warn(const Util::Words& message, Form input);
  [[noreturn]] static void reject(const Util::Words& message, Form input);
  [[noreturn]] static void cannot_handle(Form input);
  /// The element type of `type` in normal form; rejects the input if that is no set.
  static Type require_set(Type type, const Util::Words& message, Form input);

  LargeFormUtils::mapVarType env_;
};

}  // namespace vanto::Smt2Translate
