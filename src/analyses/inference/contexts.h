// Expressions that occur in the same context are alike too: above all the objects of which the same
// field is read or written.
#pragma once

#include <utility>
#include <vector>

#include "analyses/inference/equivalence_classes.h"

namespace vanto::LoopInvariantInference {

struct Context {
  enum class Kind { ElementOf, HasField, ArgumentOf };
  Kind kind;
  /// The set, the field or the function.
  Form form;
  /// Of an argument.
  int position = 0;
  friend bool operator==(const Context&, const Context&) = default;
};

/// The contexts in the order of their first occurrence, each with its expressions, newest first.
using ContextMap = std::vector<std::pair<Context, Exprs>>;

void add_to_context_map(ContextMap& map, const Context& context, const Expr& e);

/// Records the object of each field access in `f`.
void collect_contexts(const Scope& scope, ContextMap& map, Form f);

/// Merges the classes of the expressions that share a context.
void incorporate_context(EquivClasses& classes, const ContextMap& map);

/// The formulas of the command, with an equation for each assignment and each returned value.
Forms reduce_to_formulas(const Ast::Command& c);

void print_context(const Context& context);
void print_context_map(const ContextMap& map);

}  // namespace vanto::LoopInvariantInference
