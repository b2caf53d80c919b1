// The value of a formula in the state of a run. Evaluation is partial: a construct that it does not
// know is an `InterpreterFailure`, and a name without a value is `Undefined`.
#pragma once

#include "analyses/interpreter/state.h"

namespace vanto::Interpreter {

/// The state, with the variables that the binders around a subformula have bound.
struct Env {
  ExecState& state;
  /// The innermost last.
  std::vector<NamedValue> bound = {};
  /// How many definitions and functions are being evaluated.
  std::size_t depth = 0;
};

/// Binds a variable for the length of a scope.
class ScopedBinding {
 public:
  ScopedBinding(Env& env, Ident name, Value value);
  ~ScopedBinding() { env_.bound.pop_back(); }
  ScopedBinding(const ScopedBinding&) = delete;
  ScopedBinding& operator=(const ScopedBinding&) = delete;

 private:
  Env& env_;
};

Value evaluate(ExecState& state, Form f);
bool check_form(ExecState& state, Form f);

/// The same for a formula whose types have been reconstructed.
Value interpret_form(Env& env, Form f);
bool holds(Env& env, Form f);
/// The value of `body` where `x` is `value`.
Value interpret_in_env(Env& env, Ident x, const Value& value, Form body);

/// The failure for a formula that no rule evaluates.
[[noreturn]] void cannot_handle(Form f);

/// Is `f` a write to a field or an array?
bool array_or_field_write(Form f);
/// Carries out the writes in a conjunction of writes and allocation facts.
void execute(ExecState& state, Form f);

/// Of a variable under any labels and annotations.
Ident field_name_of_form(Form f);
/// Is `f` the predicate `rtrancl_pt`, in either state?
bool is_rtrancl(Form f);
/// `f` without labels and annotations, and with its outermost applied lambdas reduced.
Form apply_if_lambda(Form f);

}  // namespace vanto::Interpreter
