// Reading off a binder's body which values of its variable can matter. A condition is a formula
// without which the body of an existential quantifier or a comprehension is false, or that of a
// universal quantifier true; so only the values that meet all conditions need to be tried.
#pragma once

#include <optional>

#include "form/form.h"

namespace vanto::Interpreter {

/// The conjuncts of `f`, at any depth of labels, annotations and conjunctions.
Forms conjuncts_of(Form f);
/// For a universal quantifier the conjuncts of the premises of `body`, else those of `body`.
Forms conditions_of(BinderKind kind, Form body);

/// The integers from `lower` up to, but without, `upper`.
struct Bounds {
  Form lower, upper;
};

/// The first bounds of `x` among the conditions of `body` in which neither `x` nor one of `others`
/// occurs. An `InterpreterFailure` if one is missing.
Bounds get_bounds(Ident x, const Idents& others, BinderKind kind, Form body);

/// An equation `x = term` in which `term` is free of `x`, and the other conditions.
struct DefiningEquation {
  Form term;
  Form rest;
};
std::optional<DefiningEquation> get_definition(Ident x, const Forms& conditions);

}  // namespace vanto::Interpreter
