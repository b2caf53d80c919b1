// The ways in which a run of the interpreter goes wrong, and its debug output.
#pragma once

#include <string>

#include "util/debug.h"
#include "util/errors.h"
#include "util/ident.h"

namespace vanto::Interpreter {

/// An error that is reported in words.
struct InterpreterFailure : Error {
  explicit InterpreterFailure(std::string message)
      : Error("Interpreter.InterpreterFailure", std::move(message)) {}
};

/// A name has no value or no definition. Where a set can be listed in several ways, this makes the
/// evaluation try the next.
struct Undefined : Error {
  explicit Undefined(Ident name)
      : Error("Interpreter.Undefined", "cannot find a value for " + name.str() + "\n") {}
};

/// An access through null.
struct NullPointer : Error {
  NullPointer() : Error("Interpreter.NullPointer") {}
};

/// The formula `False` was executed, which ends the current basic command.
struct Termination : Error {
  Termination() : Error("Interpreter.Termination") {}
};

inline constexpr auto debug_id = Debug::register_debug_module("Interpreter");
inline bool debug_is_on() { return Debug::debug_is_on(debug_id); }
inline void debug(LazyText text) { Debug::debug_msg(debug_id, text); }

}  // namespace vanto::Interpreter
