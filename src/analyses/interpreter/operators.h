// The binary operators on values.
#pragma once

#include "analyses/interpreter/values.h"

namespace vanto::Interpreter {

/// Is this a binary operator that just takes the values of its operands?
bool is_simple_op(ConstValue op);

/// For the simple operators and the cardinality constraints. Integers have 64 bits and wrap around;
/// division truncates towards zero.
Value evaluate_op(ConstValue op, const Value& a, const Value& b);

}  // namespace vanto::Interpreter
