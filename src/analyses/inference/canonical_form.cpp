/*
 * Brings formulas into a canonical form, so that variants with the same meaning more often become
 * equal. `clean_up` is the full path: comments go, operands of symmetric operators are sorted,
 * `simplify` is repeated until nothing changes, and the operands are sorted again. The sorting
 * rests on `compare`, a structural order that `form_comp` also offers to callers. The remaining
 * functions measure formulas by depth and collect the expressions of a given type from them.
 */
#include "analyses/inference/canonical_form.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "form/builders.h"
#include "form/decorations.h"
#include "form/match.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "form/walk.h"
#include "util/lists.h"

namespace vanto::LoopInvariantInference {

using namespace FormUtil;

namespace {

using std::strong_ordering;

strong_ordering const_comp(Form c, Form d) {
  // Integers are compared by value, so 2 comes before 10, which their spellings would not give.
  if (c.is_const(IntConst) && d.is_const(IntConst)) return c.int_value() <=> d.int_value();
  // The sides are swapped on purpose: true comes before false.
  if (c.is_const(BoolConst) && d.is_const(BoolConst)) return d.bool_value() <=> c.bool_value();
  if (c.is_const(StringConst) && d.is_const(StringConst))
    return c.string_value() <=> d.string_value();
  // The truth values are not in the order of their spellings, so nothing may come between them.
  const auto spelling = [](Form k) { return string_of_const(k.is_const(BoolConst) ? Form() : k); };
  return spelling(c) <=> spelling(d);
}

// Variables come first and constants last, which is why `1 + x` is normalized to `x + 1`.
int kind_rank(Form f) { return f.is_var() ? 0 : f.is_app() ? 1 : f.is_binder() ? 2 : 3; }

/// Lambda abstractions come last.
int binder_int(BinderKind kind) { return kind == Lambda ? Comprehension + 1 : kind; }

// Decorations are skipped at every level, so two formulas that differ only in annotations compare
// as equal although `==` tells them apart.
strong_ordering compare(Form a, Form b) {
  a = skip_decorations(a);
  b = skip_decorations(b);
  // Serves two cases at once: equal formulas have equal ranks, and for different kinds the rank
  // decides. Below this line both are of one kind.
  if (a == b || a.kind() != b.kind()) return kind_rank(a) <=> kind_rank(b);
  if (a.is_var()) return a.name() <=> b.name();
  if (a.is_const()) return const_comp(a, b);
  if (a.is_app()) {
    if (const auto order = compare(a.head(), b.head()); order != 0) return order;
    // Arguments are compared from left to right; if one list is the beginning of the other, the
    // shorter comes first.
    return std::lexicographical_compare_three_way(a.args().begin(), a.args().end(),
                                                  b.args().begin(), b.args().end(), compare);
  }
  if (a.binder_kind() != b.binder_kind())
    return binder_int(a.binder_kind()) <=> binder_int(b.binder_kind());
  // Bound variables count by name, so formulas that differ only in the choice of bound names are
  // not equal here. Their types are not compared.
  if (const auto order = names_of(a.vars()) <=> names_of(b.vars()); order != 0) return order;
  return compare(a.body(), b.body());
}

bool symmetric(ConstValue op) {
  static constexpr ConstValue ops[] = {Eq,  MetaEq, Or,    And,  MetaAnd, Disjoint,
                                       Cap, Cup,    Seteq, Plus, Mult};
  return Util::contains(ops, op);
}

/// Gives the type of the first annotated formula to the others, but for the constants.
Forms get_and_apply_typeForm(const Forms& fs) {
  // Without any annotation the operands stay as they are. With it, `x::int = y` and `x = y::int`
  // both become `x::int = y::int`, and so the same formula.
  const auto annotated = std::ranges::find_if(fs, &Form::is_typed);
  if (annotated == fs.end()) return fs;
  return map_forms(fs, [&](Form f) {
    return f.is_const() || f.is_typed() ? f : Form::typed(f, annotated->type());
  });
}

// No value is given where 64 bits do not suffice: the largest integer plus 1 yields nothing.
std::optional<std::int64_t> arithmetic(ConstValue op, std::int64_t m, std::int64_t n) {
  std::int64_t value = 0;
  if (op == Plus && !__builtin_add_overflow(m, n, &value)) return value;
  if (op == Minus && !__builtin_sub_overflow(m, n, &value)) return value;
  if (op == Mult && !__builtin_mul_overflow(m, n, &value)) return value;
  // Both excluded cases are undefined in C++: a zero divisor, and the smallest integer divided by
  // -1, whose result does not fit. The quotient is cut toward zero, so -7 / 2 gives -3.
  if (op == Div && n != 0 && !(n == -1 && m == std::numeric_limits<std::int64_t>::min()))
    return m / n;
  return std::nullopt;
}

Form without_one_annotation(Form f) { return f.is_typed() ? f.inner() : f; }

/// `pattern`, plain or under one annotation.
template <class Pattern>
auto maybe_typed(Pattern pattern) {
  return [=](Form f) { return match(without_one_annotation(f), pattern); };
}

/// The value of an application that its shape shows.
std::optional<Form> evident_value(Form f) {
  const auto yes = maybe_typed(mk_true()), no = maybe_typed(mk_false());
  std::int64_t m = 0, n = 0;
  Form a, b;
  Type type;
  // The same variable on both sides, as in `x < x`. The left pattern has to be matched first,
  // because `same_as` compares with the `a` it binds.
  const auto twice = [&](ConstValue c) {
    return op(c, typed(both(var(), &a), &type), typed(same_as(&a)));
  };

  if (match(f, op(f.op(), typed(int_const(&m)), typed(int_const(&n))))) return eval(f.op(), m, n);
  if (match(f, either(op(Not, yes), op(Elem, _, maybe_typed(mk_emptyset())), twice(Lt), twice(Gt))))
    return mk_false();
  if (match(f, either(op(Not, no), op(Impl, _, yes), op(Impl, no, _), twice(LtEq), twice(GtEq),
                      op(Eq, maybe_typed(&b), maybe_typed(same_as(&b))))))
    return mk_true();
  // Minus is used for sets and for integers, so `x - x` is the empty set or 0 depending on the
  // annotated type. With any other type it has no evident value.
  if (match(f, twice(Diff)) || (match(f, twice(Minus)) && is_set_type(type))) return mk_emptyset();
  if (match(f, op(Mult, typed(mk_int(0)), _)) || (match(f, twice(Minus)) && is_int_type(type)))
    return mk_int(0);
  return std::nullopt;
}

/// A smaller formula with the meaning of the application `f`.
std::optional<Form> smaller_equivalent(Form f) {
  const auto yes = maybe_typed(mk_true()), no = maybe_typed(mk_false());
  const auto zero = typed(mk_int(0));
  Form a, b;
  // Whichever alternative matches has bound `a` to the part that remains: `True --> p` gives p,
  // and so do `True = p` and `p = True`.
  if (match(f, either(op(Cup, typed(mk_emptyset()), &a), op(Plus, zero, &a), op(Minus, &a, zero),
                      op(Mult, typed(mk_int(1)), &a), op_commuted(Eq, yes, &a), op(Impl, yes, &a))))
    return a;
  // `p = False`, `False = p` and `p --> False` all say that p does not hold.
  if (match(f, either(op_commuted(Eq, no, &a), op(Impl, &a, no)))) return smk_not(a);
  // Only a set with a single element fits: `x` in `{y}` becomes `x = y`.
  if (match(f, op(Elem, &a, maybe_typed(op(FiniteSetConst, &b))))) return mk_eq(a, b);
  return std::nullopt;
}

void collect_exprs_of_type(Type t, Form f, Forms& found) {
  static constexpr ConstValue arithmetic_ops[] = {Plus, Minus, Mult, Div};
  if (f.is_typed()) return;
  Form side, other;
  Type type;
  // The annotation on one side of an equation gives the type of the other side too. For integers,
  // `x::int = y + 1` yields x directly, and `y + 1` through the recursion, as arithmetic on simple
  // operands.
  if (match(f, op_commuted(Eq, typed(&side, &type), &other)) && type == t) {
    for (Form g : {side, other}) {
      if (is_simple_expr(g)) found.push_back(g);
      collect_exprs_of_type(t, g, found);
    }
    // The sides have been searched above; going on would search them a second time.
    return;
  }
  if (is_int_type(t) && Util::contains(arithmetic_ops, f.op()) &&
      std::ranges::all_of(f.args(), is_simple_expr))
    found.push_back(f);
  for_each_child(f, [&](Form child) { collect_exprs_of_type(t, child, found); });
}

}  // namespace

int form_comp(Form a, Form b) {
  const strong_ordering order = compare(a, b);
  return order < 0 ? -1 : order > 0 ? 1 : 0;
}

// Works bottom up, so the operands are in normal form before they are compared. The sort is
// stable: operands that differ only in annotations keep their order.
Form normalize(Form f) {
  return transform_bottom_up(f, [](Form g) {
    // Anything that is not an application of a symmetric operator passes unchanged.
    if (!symmetric(g.op())) return g;
    Forms operands = g.args();
    std::ranges::stable_sort(operands, [](Form a, Form b) { return compare(a, b) < 0; });
    return Form::app(g.head(), get_and_apply_typeForm(operands));
  });
}

Form eval(ConstValue op, std::int64_t m, std::int64_t n) {
  switch (op) {
    case Eq: return mk_bool(m == n);
    case Lt: return mk_bool(m < n);
    case Gt: return mk_bool(m > n);
    case LtEq: return mk_bool(m <= n);
    case GtEq: return mk_bool(m >= n);
    default:
      const std::optional<std::int64_t> value = arithmetic(op, m, n);
      // Where there is no value, the application is built again: 1 / 0 stays as `1 / 0`.
      return value ? mk_int(*value) : Form::app(op, {mk_int(m), mk_int(n)});
  }
}

// One pass from the top down. After the arguments of an application have been simplified, the
// application itself is not looked at again, so a single pass may leave work for `simplify_until`.
Form simplify(Form f) {
  return transform(f, [](Form g, auto& recur) -> Form {
    if (g.op() == NoOp) return map_children(g, recur);
    if (g.op() == Or) return smk_or(map_forms(g.args(), recur));
    if (g.op() == And) return smk_and(map_forms(g.args(), recur));
    if (const std::optional<Form> value = evident_value(g)) return *value;
    // What remains may itself be simplified further, so it is visited again.
    if (const std::optional<Form> smaller = smaller_equivalent(g)) return recur(*smaller);
    return map_args(g, recur);
  });
}

// `~(x = x)` takes several passes: the first gives `~True`, the second False, and the third
// changes nothing and ends the loop.
Form simplify_until(Form f) {
  for (Form next = simplify(f); next != f; next = simplify(f)) f = next;
  return f;
}

// Sorting comes first so that `simplify` meets operands in a fixed order, and again afterwards
// because simplifying changes operands and with them their order. Only the decorations around the
// whole formula are dropped at the end; annotations further in stay.
Form clean_up(Form f) {
  return skip_decorations(normalize(simplify_until(normalize(remove_comments(f)))));
}

bool is_simple_expr(Form f) {
  f = skip_decorations(f);
  return f.is_var() || f.is_const();
}

// A variable or a constant has depth 0 and `x + 1` has depth 1. Decorations add nothing.
int form_depth(Form f) {
  f = skip_decorations(f);
  int depth = 0;
  for_each_child(f, [&](Form child) { depth = std::max(depth, 1 + form_depth(child)); });
  return depth;
}

// Negative, zero or positive, as for `form_comp`; zero means equal depth, not equal formulas.
int order_by_depth(Form a, Form b) { return form_depth(a) - form_depth(b); }

// Shallow formulas come first, and those of equal depth keep their order.
Forms sorted_by_depth(Forms fs) {
  std::ranges::stable_sort(fs, {}, form_depth);
  return fs;
}

Forms exprs_of_type(Type t, Form f) {
  Forms found;
  collect_exprs_of_type(t, f, found);
  return Util::remove_dups(found);
}

}  // namespace vanto::LoopInvariantInference
