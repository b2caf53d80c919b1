/*
 * Applies binary operators to operands that are already evaluated. `evaluate_op` settles equality
 * and the set operators itself and leaves the rest to `integer_op`, which rejects operators it
 * does not know.
 */
#include "analyses/interpreter/operators.h"

#include "util/lists.h"

namespace vanto::Interpreter {
namespace {

// Signed overflow is undefined in C++, so sums, differences and products are formed on unsigned
// copies and converted back here: the greatest integer plus 1 gives the least.
IValue wrapped(std::uint64_t n) { return {static_cast<std::int64_t>(n)}; }

Value integer_op(ConstValue op, const Value& a, const Value& b) {
  const std::int64_t right = int_of_value(b);
  if (right == 0 && (op == Div || op == Mod)) throw InterpreterFailure("division by zero\n");
  const std::int64_t left = int_of_value(a);
  const auto x = static_cast<std::uint64_t>(left), y = static_cast<std::uint64_t>(right);
  switch (op) {
    case Lt: return BValue{left < right};
    case Gt: return BValue{left > right};
    case LtEq:
    case Cardleq: return BValue{left <= right};
    case GtEq:
    case Cardgeq: return BValue{left >= right};
    case Plus: return wrapped(x + y);
    case Minus: return wrapped(x - y);
    case Mult: return wrapped(x * y);
    // Dividing the least integer by -1 would overflow.
    case Div: return right == -1 ? wrapped(-x) : IValue{left / right};
    // The least integer modulo -1 is undefined in C++ too, and any remainder by -1 is 0. Otherwise
    // the sign follows the left operand: -7 modulo 3 is -1.
    case Mod: return IValue{right == -1 ? 0 : left % right};
    default: throw InterpreterFailure("evaluate: don't know how to evaluate formula");
  }
}

}  // namespace

bool is_simple_op(ConstValue op) {
  static constexpr ConstValue simple[] = {Eq,       Lt,     Gt,    LtEq, GtEq,  Cap,  Cup, Diff,
                                          Subseteq, Subset, Seteq, Plus, Minus, Mult, Div, Mod};
  return Util::contains(simple, op);
}

Value evaluate_op(ConstValue op, const Value& a, const Value& b) {
  switch (op) {
    case Eq:
    case Cardeq:
    case Seteq: return BValue{a == b};
    case Cap: return value_inter(a, b);
    case Cup: return value_union(a, b);
    case Diff: return value_diff(a, b);
    case Subseteq: return BValue{value_subseteq(a, b)};
    case Subset: return BValue{value_subset(a, b)};
    // The left operand decides whether this is subtraction or set difference.
    case Minus: return a.as<IValue>() ? integer_op(op, a, b) : value_diff(a, b);
    default: return integer_op(op, a, b);
  }
}

}  // namespace vanto::Interpreter
