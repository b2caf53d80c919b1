/*
 * Gives values to lambdas, quantifiers and set comprehensions in the current environment. Where
 * the body fixes a variable by an equation, its term is the sole candidate; otherwise candidates
 * come from integer bounds, a reachability condition or the allocated objects. `Undefined` serves
 * as a signal between these strategies: it means that one of them lacks a name's value, and the
 * next is tried. Lambdas, and closed comprehensions that cannot be listed, are kept as symbolic
 * values.
 */
#include "analyses/interpreter/binders.h"

#include "analyses/interpreter/conditions.h"
#include "analyses/interpreter/reachability.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/substitution.h"
#include "form/type_builders.h"
#include "util/format.h"
#include "util/lists.h"

namespace vanto::Interpreter {

using namespace FormUtil;
using PrintForm::wr_form;

namespace {

/// Tries the integers within the bounds in increasing order, until `test` fails of one.
bool all_within(Env& env, const Bounds& bounds, const auto& test) {
  // The upper bound is exclusive: bounds 0 and 3 try 0, 1 and 2. If the lower is not below the
  // upper, nothing is tried and the answer is true. Both are evaluated once, before `x` has a
  // value.
  const std::int64_t lower = int_of_value(interpret_form(env, bounds.lower));
  const std::int64_t upper = int_of_value(interpret_form(env, bounds.upper));
  for (std::int64_t i = lower; i < upper; ++i)
    if (!test(IValue{i})) return false;
  return true;
}

bool satisfies(Env& env, Ident x, const Value& value, Form body) {
  return bool_of_value(interpret_in_env(env, x, value, body));
}

// Quantifiers

bool quantify_objects(Env& env, BinderKind kind, Ident x, Form body) {
  const auto test = [&](const Value& object) { return satisfies(env, x, object, body); };
  try {
    // With an equation `x = t` among the conditions, only the value of `t` matters: any other
    // object makes a universal statement hold trivially and an existential one fail. So one test
    // replaces the enumeration.
    if (const auto equation = get_definition(x, conditions_of(kind, body)))
      return test(interpret_form(env, equation->term));
  } catch (const Undefined&) {
    // A condition before the equation may keep its term from being needed.
  }
  // With no allocated objects, `ALL` is true and `EX` is false. Both stop at the first object that
  // settles the matter.
  const Values objects = env.state.alloc_objs();
  return kind == Forall ? std::ranges::all_of(objects, test) : std::ranges::any_of(objects, test);
}

bool interpret_quantifier(Env& env, Form f) {
  const BinderKind kind = f.binder_kind();
  if (kind == Forall) debug([&] { return "Forall: " + wr_form(f) + "\n\n"; });
  if (f.vars().empty()) cannot_handle(f);
  const TypedIdent x = f.vars().front();
  // Peels off one variable at a time: `ALL x y. p` is evaluated as `ALL x. (ALL y. p)`, so
  // variables of different types can be mixed.
  const TypedIdents others(f.vars().begin() + 1, f.vars().end());
  const Form inner = others.empty() ? f.body() : Form::binder(kind, others, f.body());

  if (x.type == mk_object_type()) return quantify_objects(env, kind, x.name, inner);
  if (x.type != mk_int_type() || kind != Forall) cannot_handle(f);
  // The bounds are sought in the bare body, as `inner` may hide them beneath another quantifier.
  return all_within(env, get_bounds(x.name, names_of(others), kind, f.body()),
                    [&](const Value& i) { return satisfies(env, x.name, i, inner); });
}

// Comprehensions

/// Adds the value of the defining term if the other conditions hold of it. They come first, as
/// they may be what gives the term a value.
void add_if_admitted(Env& env, Ident x, const DefiningEquation& equation, Values& members) {
  // Replacing `x` by its term lets the remaining conditions be checked without binding `x`.
  if (holds(env, subst({{x, equation.term}}, equation.rest)))
    members.push_back(interpret_form(env, equation.term));
}

/// `{x. EX i. lower <= i & i < upper & x = term & ...}`.
Value indexed_family(Env& env, Ident x, Ident index, Form body) {
  const Bounds bounds = get_bounds(index, {x}, Exists, body);
  const auto equation = get_definition(x, conjuncts_of(body));
  // Without an equation the index says nothing about which `x` belongs to the set, so there is
  // nothing to collect.
  if (!equation) throw Undefined(x);
  Values members;
  // For `{x. EX i. 0 <= i & i < 3 & x = a.[i]}` this collects the elements at 0, 1 and 2. The
  // callback always answers true, so the loop does not stop early. Two indices may yield the same
  // value, so `members` can hold it twice before `set_of`.
  all_within(env, bounds, [&](const Value& i) {
    const ScopedBinding binding(env, index, i);
    add_if_admitted(env, x, *equation, members);
    return true;
  });
  return set_of(members);
}

std::optional<Value> from_conjunction(Env& env, Ident x, const Forms& conjuncts) {
  try {
    // An equation allows at most one member: `{x. x = t & q}` holds the value of `t` if `q` is
    // true of it, and is empty otherwise. An empty set is an answer; only `nullopt` sends the
    // caller on to the last resort.
    if (const auto equation = get_definition(x, conjuncts)) {
      Values members;
      add_if_admitted(env, x, *equation, members);
      return SValue{members};
    }
  } catch (const Undefined&) {
    // Another way to list the set may do without the name.
  }
  try {
    return value_of_rtrancl(env, x, conjuncts);
  } catch (const Undefined&) {
    return std::nullopt;
  }
}

Value last_resort(Env& env, TypedIdent x, Form body) {
  debug([&] { return "Try last resort for " + wr_form(body) + "\n"; });
  if (x.type != mk_object_type())
    throw InterpreterFailure("interpret_comprehensions: can't handle " + wr_form(body));
  // Tests the body on each allocated object, which is why other types are refused: there is no
  // such finite list for them.
  return SValue{Util::filter(env.state.alloc_objs(), [&](const Value& object) {
    return satisfies(env, x.name, object, body);
  })};
}

Value list_members(Env& env, TypedIdent x, Form body) {
  debug([&] {
    return fmt::format("interpret_comprehension over {} of {}\n", x.name, wr_form(body));
  });
  const Form g = skip_decorations(body);
  if (g.op() == Or) {
    Value members = SValue{};
    // Each disjunct is listed by whichever strategy suits its own shape, and may itself be a
    // disjunction.
    for (Form disjunct : g.args()) members = value_union(members, list_members(env, x, disjunct));
    return members;
  }
  TypedIdent index;
  Form inner;
  // An index with the same name as `x` would hide it, and the equation inside would then speak of
  // the index instead of the member.
  if (match(g, binder1(Exists, &index, &inner)) && index.type == mk_int_type() &&
      index.name != x.name)
    return indexed_family(env, x.name, index.name, inner);

  std::optional<Value> members;
  if (g.op() == And) members = from_conjunction(env, x.name, conjuncts_of(g));
  if (g.is_app() && is_rtrancl(g.head())) members = value_of_rtrancl(env, x.name, {g});
  return members ? *members : last_resort(env, x, body);
}

/// The formulas that the free variables of `f` stand for, where they have no concrete value.
SubstMap symbolic_variables(Env& env, Form f) {
  SubstMap formulas;
  for (Ident x : fv(f)) {
    try {
      // The handler sits inside the loop, so a name without a value is skipped and the others are
      // still looked up.
      const Value value = interpret_form(env, mk_var(x));
      if (const SpecVar* symbolic = value.as<SpecVar>()) formulas.push_back({x, symbolic->form});
    } catch (const Error&) {
      // Fields, classes and predicates have no value of their own.
    }
  }
  return formulas;
}

Value interpret_comprehension(Env& env, Form f) {
  if (f.vars().size() != 1) cannot_handle(f);
  // The strategies go by the shape of the body, so symbolic variables are first replaced by their
  // formulas; a set defined through a named predicate could not be recognised otherwise.
  const Form unfolded = apply_if_lambda(subst(symbolic_variables(env, f), f));
  try {
    return list_members(env, unfolded.vars().front(), unfolded.body());
  } catch (const Error&) {
    // A closed comprehension means the same in any environment and can stay symbolic, in its
    // original form. With free names the error goes on to the caller, since `f` alone does not
    // carry their values.
    if (!f.free_names().empty()) throw;
    return SpecVar{f};
  }
}

}  // namespace

Value interpret_binder(Env& env, Form f) {
  if (f.is_binder(Lambda)) return SpecVar{f};
  if (f.is_binder(Comprehension)) return interpret_comprehension(env, f);
  return BValue{interpret_quantifier(env, f)};
}

}  // namespace vanto::Interpreter
