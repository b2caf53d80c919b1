// Names a type by one word, such as `<Obj-Bool>_Set`. The backslash that escapes a special
// character is no character of a simple SMT-LIB 2 symbol, so whoever prints one must map it.
#pragma once

#include <string>
#include <string_view>

#include "form/type.h"

namespace vanto::Smt2Print {

/// `name` with a backslash before each of `\ $ _ > < * -`.
std::string escape_for_SMTLIB2(std::string_view name);
std::string bracket_for_SMTLIB2(std::string_view text);

/// The symbol of the constructor that `application` applies.
std::string simpleType_to_SMTLIB2_symbol(Type application);
std::string type_to_SMTLIB2_symbol(Type type);
/// As a part of a larger symbol: in brackets, unless it is one name or has brackets already.
std::string type_to_bracketed_SMTLIB2_symbol(Type type);
std::string fun_type_to_SMTLIB2_symbol(const Types& args, Type result);
std::string short_infx_type_to_SMTLIB2_symbol(Type a, std::string_view separator, Type b);

}  // namespace vanto::Smt2Print
