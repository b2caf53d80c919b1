// The values that a run computes with: their conversions, equality, finite sets and printed form.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "analyses/interpreter/failures.h"
#include "form/form.h"

namespace vanto::Interpreter {

struct Object;
struct Value;
using Values = std::vector<Value>;

/// A formula that stays unevaluated: a definition, a function, or a set that cannot be listed.
struct SpecVar {
  Form form;
  friend bool operator==(SpecVar, SpecVar) = default;
};

struct BValue {
  bool truth;
  friend bool operator==(BValue, BValue) = default;
};

struct IValue {
  std::int64_t number;
  friend bool operator==(IValue, IValue) = default;
};

/// An object, which is owned by the run and identified by its address, or null.
struct OValue {
  Object* object = nullptr;
  friend bool operator==(OValue, OValue) = default;
};

/// A finite set. No element occurs twice, and their order does not matter to equality.
struct SValue {
  Values elements;
};

struct TValue {
  Values components;
};

struct Value : std::variant<SpecVar, BValue, IValue, OValue, SValue, TValue> {
  using variant::variant;

  /// This value if it is a `T`, or else null.
  template <class T>
  const T* as() const {
    return std::get_if<T>(this);
  }

  /// Values of different kinds are never equal.
  bool operator==(const Value& other) const;
};

struct NamedValue {
  Ident name;
  Value value;
};

struct ArrayObj {
  Values elements;
};

struct StringObj {
  std::string text;
};

struct PlainObj {
  /// By their qualified names, the most recently written first.
  std::vector<NamedValue> fields;
};

struct Object {
  using Contents = std::variant<ArrayObj, StringObj, PlainObj>;
  Contents contents;
  /// A string has no class, and does not count as allocated.
  std::optional<Ident> cls;
  /// Objects are numbered from 1 in the order of their creation.
  std::int64_t hashcode;
};

// Conversions. A value of another kind is an `InterpreterFailure`.

bool bool_of_value(const Value& v);
std::int64_t int_of_value(const Value& v);
const Values& set_of_value(const Value& v);
Form form_of_value(const Value& v);
/// Throws `NullPointer` for null.
Values& array_of_value(const Value& v);

/// The object that `v` refers to; null for null and for a value that is no reference.
Object* object_of_value(const Value& v);

/// Is `v` in the set that the name of this Java type stands for? Null is in every class, and every
/// object in `Object`.
bool has_type(const Value& v, Ident type_name);
/// Is `v` of exactly this type? Null is of none.
bool object_of_type(Ident type_name, const Value& v);

/// Zero, false, null or the empty set; a failure for any other type.
Value default_of_type(Type t);
/// The same for the values of a field of type `t`.
Value default_of_field(Type t);

// Sets. The results keep the order of the operands; an intersection has that of `b`.

/// The set of `values`, each at its first position.
SValue set_of(const Values& values);
bool value_elem(const Value& x, const Value& set);
bool value_subseteq(const Value& a, const Value& b);
bool value_subset(const Value& a, const Value& b);
Value value_union(const Value& a, const Value& b);
Value value_inter(const Value& a, const Value& b);
Value value_diff(const Value& a, const Value& b);

/// Shows the contents of objects down to `depth` levels below `v`.
std::string string_of_value(const Value& v, int depth = 1);

}  // namespace vanto::Interpreter
