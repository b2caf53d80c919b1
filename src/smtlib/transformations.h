// The steps of the SMT translation that remove lambdas, updates and conditionals.
#pragma once

#include <functional>
#include <utility>

#include "form/rewrite/engine.h"

namespace vanto::SmtTranslate {

/// Reduces applied lambdas, and turns `g = (% x. e)` into `ALL ?x. g ?x = e`.
Form rewriteLambdas(Form f);
/// Turns each read of an updated field or array into a conditional.
Form rewriteIntoIte(Form f);
/// Puts "?" in front of each quantified variable, as the benchmark format requires.
Form renameBoundVariables(Form f);
/// The three above, in this order.
Form transform(Form f);
/// `transform` of every formula.
std::pair<Form, Forms> smt_form(Form f, const Forms& others);

/// Names each conditional by a constant.
TermRewrite::Rule ite_rule();
/// Names the lambda of `rtrancl_pt (% x y. p)` by a binary predicate.
TermRewrite::Rule rtc_rule();

/// Resolves the reads of an updated array whose two indices are evidently equal or different.
/// The formula must have no annotations.
Form simple_array_rewrite(Form f);
/// Writes `state a i` as an array read if `state` is read as an array state elsewhere. Equations
/// between states leave such applications, but a state is declared as an object.
Form unify_array_reads(Form f);
/// Applies `step` until it changes nothing.
Form fixed_point_rewrite(const std::function<Form(Form)>& step, Form f);

}  // namespace vanto::SmtTranslate
