// Escape types: for a value, whether the objects in it can be reached from outside the analysed
// class. Lower in the order means more escaped. The operations are partial, and throw `Failure` on
// types whose shapes do not fit.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vanto::Static {

/// The state of an object. States compare, meet and join by `<=`, `std::min` and `std::max`.
enum class Tval {
  Esc,    ///< may be reachable from outside the class
  Ret,    ///< reaches the outside only as the result of the method at hand
  Unesc,  ///< stays inside the class
};

struct EscType;
using EscTypes = std::vector<EscType>;

struct EscType {
  enum class Kind { Primitive, Null, Emptyset, ArrayState, Obj, Set, Tuple, Lambda };

  Kind kind = Kind::Primitive;
  /// Of an object; the default for anything else.
  Tval state = Tval::Unesc;
  /// The element of an array or a set, the components of a tuple, or the parameter and the result
  /// of a function. An object that is no array has none.
  EscTypes parts;

  static EscType primitive() { return {Kind::Primitive}; }
  static EscType null() { return {Kind::Null}; }
  static EscType emptyset() { return {Kind::Emptyset}; }
  static EscType array_state() { return {Kind::ArrayState}; }
  static EscType object(Tval state) { return {Kind::Obj, state}; }
  static EscType array(Tval state, const EscType& element);
  static EscType set(const EscType& element);
  static EscType tuple(EscTypes components);
  static EscType lambda(const EscType& parameter, const EscType& result);

  bool is(Kind k) const { return kind == k; }
  bool is_object(Tval s) const { return is(Kind::Obj) && state == s; }
  bool is_array() const { return is(Kind::Obj) && !parts.empty(); }

  friend bool operator==(const EscType&, const EscType&) = default;
};

/// `unesc obj [primitive]`, `set {esc obj}`, `(unesc obj => ret obj)`, `tuple (primitive, null)`.
std::string string_of_esc_type(const EscType& t);

// Re-marking the objects in a type.

EscType mk_escaped(const EscType& t);
/// What has escaped stays so.
EscType mk_returned(const EscType& t);
/// Of a primitive value or an object, whose elements stay as they are.
EscType mk_unescaped(const EscType& t);
EscType mk_unescaped_arr_and_elem(const EscType& array);
/// `t` with its returned objects escaped.
EscType remove_returned(const EscType& t);
/// `element`, no less escaped than an array in `state`.
EscType match_elem_ty(Tval state, const EscType& element);

// Components.

EscType get_arr_elem_esc_type(const EscType& array);
EscType get_set_elem_esc_type(const EscType& set);
/// `array` with another element.
EscType mk_arr_result(const EscType& array, const EscType& element);
/// The result escapes if an argument is more escaped than its parameter.
EscType apply_lambda_type(const EscTypes& args, EscType function);
EscType unapply_lambda_type(const EscTypes& parameters, EscType result);

// The order. Parameters of functions go in the same direction as results.

bool esc_le(const EscType& a, const EscType& b);
/// The meet. Null and the empty set are neutral; an array and a plain object meet in a plain one.
EscType min_esc_type(const EscType& a, const EscType& b);
/// The join, in which `Primitive` absorbs everything.
EscType max_esc_type(const EscType& a, const EscType& b);
/// The function `map` after it has been given a further `value`.
EscType static_min_esc_type(const EscType& map, const EscType& value);
/// The element of a hidden set and an object that joins it, both in the lower of their states.
/// Unlike in the meet, an array that joins plain objects stays an array.
std::pair<EscType, EscType> special_min_esc_type(const EscType& element, const EscType& added);

/// What a method is called with, or what it leaves behind.
struct Context {
  /// Absent for a method without a result.
  std::optional<EscType> result;
  EscTypes args;

  friend bool operator==(const Context&, const Context&) = default;
};

/// `(esc obj -> primitive -> ret obj)`, `( -> ())`.
std::string string_of_context(const Context& context);

}  // namespace vanto::Static
