#include "analyses/instantiation/esc_type.h"

#include <algorithm>

#include "analyses/instantiation/trace.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::Static {

using enum EscType::Kind;
using enum Tval;

namespace {

const char* string_of_tval(Tval state) {
  return state == Esc ? "esc obj" : state == Ret ? "ret obj" : "unesc obj";
}

[[noreturn]] void unexpected(const char* operation, const EscType& t) {
  throw Failure(fmt::format("{} did not expect: {}\n", operation, string_of_esc_type(t)));
}

[[noreturn]] void unexpected(const char* operation, const EscType& a, const EscType& b) {
  throw Failure(fmt::format("{} did not expect: {}; {}\n", operation, string_of_esc_type(a),
                            string_of_esc_type(b)));
}

/// `t` with no object in a state above `highest`.
EscType lower_to(Tval highest, const char* operation, EscType t) {
  if (t.is(Null) || t.is(Emptyset) || t.is(ArrayState)) unexpected(operation, t);
  if (t.is(Obj)) t.state = std::min(t.state, highest);
  for (EscType& part : t.parts) part = lower_to(highest, operation, std::move(part));
  return t;
}

/// Are both sets, both tuples or both functions?
bool same_container(const EscType& a, const EscType& b) {
  if (a.kind != b.kind) return false;
  if (a.is(Tuple) && a.parts.size() != b.parts.size())
    throw InvalidArgument("tuples of different lengths");
  return a.is(Set) || a.is(Tuple) || a.is(Lambda);
}

EscType partwise(EscType (*combine)(const EscType&, const EscType&), EscType a, const EscType& b) {
  for (std::size_t i = 0; i < a.parts.size(); ++i) a.parts[i] = combine(a.parts[i], b.parts[i]);
  return a;
}

EscType array_with_matching(Tval state, const EscType& element) {
  return EscType::array(state, match_elem_ty(state, element));
}

bool is_neutral_for(const EscType& constant, const EscType& t) {
  return (constant.is(Null) && t.is(Obj)) || (constant.is(Emptyset) && t.is(Set));
}

EscType meet(const EscType& a, const EscType& b) {
  if (a == b || is_neutral_for(b, a)) return a;
  if (is_neutral_for(a, b)) return b;
  if (same_container(a, b)) return partwise(min_esc_type, a, b);
  if (!a.is(Obj) || !b.is(Obj)) unexpected("min_esc_type", a, b);
  const Tval state = std::min(a.state, b.state);
  if (!a.is_array() || !b.is_array()) return EscType::object(state);
  return array_with_matching(state, min_esc_type(a.parts[0], b.parts[0]));
}

}  // namespace

EscType EscType::array(Tval state, const EscType& element) { return {Obj, state, {element}}; }
EscType EscType::set(const EscType& element) { return {.kind = Set, .parts = {element}}; }
EscType EscType::tuple(EscTypes components) {
  return {.kind = Tuple, .parts = std::move(components)};
}
EscType EscType::lambda(const EscType& parameter, const EscType& result) {
  return {.kind = Lambda, .parts = {parameter, result}};
}

std::string string_of_esc_type(const EscType& t) {
  const auto parts = [&](const char* gap) { return Util::join(gap, t.parts, string_of_esc_type); };
  switch (t.kind) {
    case Primitive: return "primitive";
    case Null: return "null";
    case Emptyset: return "emptyset";
    case ArrayState: return "arrayState";
    case Set: return "set {" + parts("") + "}";
    case Tuple: return "tuple (" + parts(", ") + ")";
    case Lambda: return "(" + parts(" => ") + ")";
    case Obj: break;
  }
  return string_of_tval(t.state) + (t.is_array() ? " [" + parts("") + "]" : "");
}

EscType mk_escaped(const EscType& t) { return lower_to(Esc, "mk_escaped", t); }
EscType mk_returned(const EscType& t) { return lower_to(Ret, "mk_returned", t); }

EscType mk_unescaped(const EscType& t) {
  if (!t.is(Primitive) && !t.is(Obj)) unexpected("mk_unescaped", t);
  return {t.kind, Unesc, t.parts};
}

EscType mk_unescaped_arr_and_elem(const EscType& array) {
  if (!array.is_array()) unexpected("mk_unescaped_arr_elem", array);
  return EscType::array(Unesc, mk_unescaped(array.parts[0]));
}

EscType remove_returned(const EscType& t) {
  return {t.kind, t.state == Ret ? Esc : t.state, Util::map(t.parts, remove_returned)};
}

EscType match_elem_ty(Tval state, const EscType& element) {
  return state == Esc ? mk_escaped(element) : state == Ret ? mk_returned(element) : element;
}

EscType get_arr_elem_esc_type(const EscType& array) {
  if (!array.is_array())
    throw Failure("Incorrect type for array " + string_of_esc_type(array) + "\n");
  return array.parts[0];
}

EscType get_set_elem_esc_type(const EscType& set) {
  if (!set.is(Set)) throw Failure("Incorrect type for set " + string_of_esc_type(set) + "\n");
  return set.parts[0];
}

EscType mk_arr_result(const EscType& array, const EscType& element) {
  get_arr_elem_esc_type(array);  // fails unless it is an array
  return EscType::array(array.state, element);
}

EscType apply_lambda_type(const EscTypes& args, EscType function) {
  for (const EscType& arg : args) {
    if (!function.is(Lambda))
      throw Failure("apply_lambda_type failed on: " + string_of_esc_type(function) + "\n");
    const EscType &parameter = function.parts[0], &result = function.parts[1];
    function = esc_le(parameter, arg) ? EscType(result) : mk_escaped(result);
  }
  return function;
}

EscType unapply_lambda_type(const EscTypes& parameters, EscType result) {
  for (const EscType& parameter : Util::reversed(parameters))
    result = EscType::lambda(parameter, result);
  return result;
}

bool esc_le(const EscType& a, const EscType& b) {
  if (a.is(Primitive) && b.is(Primitive)) return true;
  if (same_container(a, b)) return std::ranges::equal(a.parts, b.parts, esc_le);
  if (a.is(Obj) && b.is(Obj))
    return a.state <= b.state && (!a.is_array() || std::ranges::equal(a.parts, b.parts, esc_le));
  throw Failure(fmt::format(" esc_le did not expect: {}, {}\n", string_of_esc_type(a),
                            string_of_esc_type(b)));
}

EscType min_esc_type(const EscType& a, const EscType& b) {
  const auto call = [&] {
    return fmt::format("min ({}, {})", string_of_esc_type(a), string_of_esc_type(b));
  };
  trace([&] { return call() + "\n"; });
  EscType result = meet(a, b);
  trace([&] { return call() + " = " + string_of_esc_type(result) + "\n"; });
  return result;
}

EscType max_esc_type(const EscType& a, const EscType& b) {
  if (a == b) return a;
  if (a.is(Primitive) || b.is(Primitive)) return EscType::primitive();
  if (!a.is(Lambda) && same_container(a, b)) return partwise(max_esc_type, a, b);
  if (!a.is(Obj) || !b.is(Obj)) unexpected("max_esc_type", a, b);
  const Tval state = std::max(a.state, b.state);
  const EscTypes elements = Util::concat(a.parts, b.parts);
  if (elements.empty()) return EscType::object(state);
  return array_with_matching(state, max_esc_type(elements.front(), elements.back()));
}

EscType static_min_esc_type(const EscType& map, const EscType& value) {
  if (!map.is(Lambda)) unexpected("static_min_esc_type", map, value);
  return EscType::lambda(map.parts[0], min_esc_type(map.parts[1], value));
}

std::pair<EscType, EscType> special_min_esc_type(const EscType& element, const EscType& added) {
  if (!element.is(Obj) || !added.is(Obj)) {
    const EscType both = min_esc_type(element, added);
    return {both, both};
  }
  const Tval state = std::min(element.state, added.state);
  const EscType member = element.is_array() ? EscType{Obj, element.state, added.parts} : element;
  return {match_elem_ty(state, member), match_elem_ty(state, added)};
}

std::string string_of_context(const Context& context) {
  return fmt::format("({} -> {})", Util::join(" -> ", context.args, string_of_esc_type),
                     context.result ? string_of_esc_type(*context.result) : "()");
}

}  // namespace vanto::Static
