// Predefined Java types, and the types of operator applications.
#pragma once

#include <optional>
#include <string>

#include "java/syntax.h"

namespace vanto::Jtype {

using Syntax::Typ;
using Syntax::void_type;

inline Typ boolean_type() { return Syntax::named_type("boolean"); }
inline Typ int_type() { return Syntax::named_type("int"); }
inline Typ string_type() { return Syntax::named_type("String"); }
inline Typ object_type() { return Syntax::named_type("Object"); }

inline bool is_void(const Typ& type) { return type.is("void"); }
/// Of `int` and `boolean`, the primitive types that Vanto takes.
inline bool is_int_or_boolean(const Typ& type) { return type.is("int") || type.is("boolean"); }

// These give nothing for the operators that are not supported: `~`, unary `+`, the bit and shift
// operators; the postfix ones fail.
std::optional<Typ> type_prefix(const std::string& op, const Typ& operand);
std::optional<Typ> type_infix(const Typ& left, const std::string& op, const Typ& right);
Typ type_postfix(const std::string& op, const Typ& operand);

}  // namespace vanto::Jtype
