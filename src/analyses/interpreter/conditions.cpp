/*
 * Searches the conditions of a binder for comparisons and equations that pin down its variable.
 * `conditions_of` turns the body into a flat list, and the searches match its entries in order,
 * accepting a term only if no variable that is still without a value occurs in it. Bounds come
 * back as formulas, the lower inclusive and the upper exclusive, for the caller to evaluate.
 */
#include "analyses/interpreter/conditions.h"

#include "analyses/interpreter/failures.h"
#include "form/builders.h"
#include "form/connectives.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/print_form.h"
#include "util/format.h"
#include "util/lists.h"

namespace vanto::Interpreter {

using namespace FormUtil;

namespace {

auto is_var_of_id(Ident x) { return through_decorations(mk_var(x)); }

/// Matches a term in which none of `names` is free.
auto free_of(const Idents& names, Form* term) {
  return both(term, [&names](Form f) { return !contains_any_var(f, names); });
}

template <class A, class B>
auto less(A a, B b) {
  return either(op(Lt, a, b), op(Gt, b, a));
}

template <class A, class B>
auto at_most(A a, B b) {
  // An equation bounds from both sides: `x = 5` gives the bounds 5 and 5 + 1, which leave just 5.
  return either(op(LtEq, a, b), op(GtEq, b, a), op_commuted(Eq, a, b));
}

Form increment_form(Form f) { return mk_plus(f, mk_int(1)); }

// The first match wins, not the tightest: from `0 <= x` and `3 <= x` comes 0. A strict `2 < x`
// gives 2 + 1, since the lower bound is included.
std::optional<Form> get_lower_bound(Ident x, const Idents& unknown, const Forms& conditions) {
  Form e;
  for (Form condition : conditions) {
    if (match(condition, at_most(free_of(unknown, &e), is_var_of_id(x)))) return e;
    if (match(condition, less(free_of(unknown, &e), is_var_of_id(x)))) return increment_form(e);
  }
  return std::nullopt;
}

std::optional<Form> get_upper_bound(Ident x, const Idents& unknown, const Forms& conditions) {
  Form e;
  for (Form condition : conditions) {
    if (match(condition, less(is_var_of_id(x), free_of(unknown, &e)))) return e;
    if (match(condition, at_most(is_var_of_id(x), free_of(unknown, &e)))) return increment_form(e);
  }
  return std::nullopt;
}

}  // namespace

Forms conjuncts_of(Form f) {
  const Form bare = skip_decorations(f);
  if (!is_conjunction(bare)) return {bare};
  Forms conjuncts;
  for (Form part : bare.args()) Util::append(conjuncts, conjuncts_of(part));
  return conjuncts;
}

Forms conditions_of(BinderKind kind, Form body) {
  if (kind != Forall) return conjuncts_of(body);
  Forms premises;
  // Each round moves on to the conclusion, so `p & q --> r --> s` yields p, q and r. The last
  // conclusion, s, is no condition and is left out.
  for (Form premise; match(body, through_decorations(op(Impl, &premise, &body)));)
    Util::append(premises, conjuncts_of(premise));
  return premises;
}

Bounds get_bounds(Ident x, const Idents& others, BinderKind kind, Form body) {
  const Idents unknown = Util::concat(Idents{x}, others);
  const Forms conditions = conditions_of(kind, body);
  const auto required = [&](const char* which, std::optional<Form> bound) {
    if (bound) return *bound;
    throw InterpreterFailure(
        fmt::format("No {} bound for {} in {}", which, x, PrintForm::wr_form(body)));
  };
  return {required("lower", get_lower_bound(x, unknown, conditions)),
          required("upper", get_upper_bound(x, unknown, conditions))};
}

std::optional<DefiningEquation> get_definition(Ident x, const Forms& conditions) {
  const Idents unknown = {x};
  Form term;
  for (Form condition : conditions) {
    // An equation such as `x = x + 1` does not qualify, because its term mentions x.
    if (match(condition, op_commuted(Eq, is_var_of_id(x), free_of(unknown, &term))))
      return DefiningEquation{term, mk_and(Util::set_remove(condition, conditions))};
  }
  return std::nullopt;
}

}  // namespace vanto::Interpreter
