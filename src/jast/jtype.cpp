/*
 * Finds the result type of an operator from its operand types, taking logical operators in symbol
 * or word form; an unlisted prefix or infix operator gives nothing, while the postfix case throws.
 */
#include "jast/jtype.h"

#include <algorithm>

#include "util/errors.h"

namespace vanto::Jtype {
namespace {

bool is_among(const std::string& op, std::initializer_list<const char*> ops) {
  return std::ranges::find(ops, op) != ops.end();
}

}  // namespace

std::optional<Typ> type_prefix(const std::string& op, const Typ& operand) {
  if (op == "-") return operand;
  if (is_among(op, {"!", "not"})) return boolean_type();
  return std::nullopt;
}

std::optional<Typ> type_infix(const Typ& left, const std::string& op, const Typ& right) {
  if (is_among(op, {"==", "!=", "<", ">", "<=", ">="})) return boolean_type();
  // Comes before the arithmetic case, which answers with the left type: `int + String` must give
  // `String`, not `int`.
  if (op == "+" && right.is("String")) return right;
  if (is_among(op, {"+", "-", "/", "*", "%"})) return left;
  if (is_among(op, {"&&", "||", "and", "or"})) return right;
  return std::nullopt;
}

Typ type_postfix(const std::string& op, const Typ&) {
  throw Failure("Don't know how to type postfix operator " + op);
}

}  // namespace vanto::Jtype
