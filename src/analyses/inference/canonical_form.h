// The canonical form by which the inference recognises a candidate that it has seen before, and the
// measures by which it orders candidates. Comparisons answer by sign.
#pragma once

#include "form/form.h"

namespace vanto::LoopInvariantInference {

/// Variables precede applications, binders and constants, in this order. Labels and types do not
/// count.
int form_comp(Form a, Form b);

/// Sorts the operands of commutative operators, and annotates them all if one is annotated.
Form normalize(Form f);

/// The value of the operator on two integers. The application stays if the operator is no
/// comparison, sum, difference, product or quotient, or if its value is undefined or too large.
Form eval(ConstValue op, std::int64_t m, std::int64_t n);

/// One pass that folds constants and removes trivial parts; and as many as change anything.
Form simplify(Form f);
Form simplify_until(Form f);

/// The canonical form: simplified, normalised, without labels, and not annotated at its top.
Form clean_up(Form f);

/// Is `f` a variable or a constant, under any labels and annotations?
bool is_simple_expr(Form f);

/// The nesting of applications and binders.
int form_depth(Form f);
int order_by_depth(Form a, Form b);
/// Shallow formulas first; those of equal depth keep their order.
Forms sorted_by_depth(Forms fs);

/// The simple sides of the equations at type `t`, and for integers also the arithmetic on simple
/// operands.
Forms exprs_of_type(Type t, Form f);

}  // namespace vanto::LoopInvariantInference
