/*
 * Evaluates formulas in the state of a run, and carries out those that describe writes. `evaluate`
 * adds types, sets up a fresh `Env` and enters `interpret_form`, which dispatches on the kind of
 * formula and recurses through the helpers; the `Env` carries the state, the stack of bound
 * variables and the depth of unfolding. Definitions and lambdas are unfolded by substitution and
 * evaluated again. A pre-state name keeps its mark down to the point of reading, where the mark
 * selects the old value. `execute` takes a separate path, which accepts only writes, conjunctions
 * of them and a few formulas without effect.
 */
#include "analyses/interpreter/evaluation.h"

#include "analyses/interpreter/binders.h"
#include "analyses/interpreter/operators.h"
#include "analyses/interpreter/reachability.h"
#include "form/builders.h"
#include "form/match.h"
#include "form/ml_print_form.h"
#include "form/old_state.h"
#include "form/print_form.h"
#include "form/special_predicates.h"
#include "form/substitution.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/scoped_value.h"

namespace vanto::Interpreter {

using namespace FormUtil;
using PrintForm::wr_form;

namespace {

// Names

std::optional<Ident> name_of(Form f) {
  Ident x;
  return match(f, through_decorations(var(&x))) ? std::optional(x) : std::nullopt;
}

Ident ident_of_form(Form f) {
  if (const auto x = name_of(f)) return *x;
  throw InterpreterFailure("ident_of_form did not expect " + wr_form(f));
}

bool is_classname(const Env& env, Form f) {
  const auto x = name_of(f);
  return x && env.state.is_class(current_name(*x));
}

bool is_field(const Env& env, Form f) {
  const auto x = name_of(f);
  return x && env.state.find_field(current_name(*x));
}

// Definitions and functions

/// Evaluates what a definition or a function has unfolded to, which may never end.
Value interpret_unfolded(Env& env, Form f) {
  // A definition that leads back to itself ends here in a failure instead of exhausting the stack.
  // The depth counts nesting, not the total: two definitions used side by side are both unfolded
  // at the same depth.
  if (env.depth >= max_depth)
    throw InterpreterFailure(fmt::format("definitions are nested more than {} deep\n", max_depth));
  const ScopedValue deeper(env.depth, env.depth + 1);
  return interpret_form(env, f);
}

/// The definition as it reads for a use under the name `x`, which may be a pre-state name.
Form definition_for(Env& env, Ident x, Form definition) {
  // For a pre-state name the whole definition is moved to the old state, so that the variables and
  // fields it mentions are read there as well.
  return env.state.with_types(is_oldname(x) ? make_old_and_transform(definition, {}) : definition);
}

// Fewer arguments than variables leave a lambda over the rest: a lambda over x and y applied to 1
// becomes one over y, with 1 in place of x. More arguments than variables are a failure, even if
// the body would yield another function.
Form apply_lambda(Form lambda, const Forms& args) {
  if (!lambda.is_binder(Lambda))
    throw InterpreterFailure("apply_lambda cannot be applied to non-lambda " + wr_form(lambda));
  if (args.size() > lambda.vars().size())
    throw InterpreterFailure("Util.unappend: list not long enough");
  const auto [applied, rest] = Util::unappend(lambda.vars(), args.size());
  SubstMap arguments;
  for (std::size_t i = 0; i < args.size(); ++i) arguments.push_back({applied[i].name, args[i]});
  // The remaining variables are bound first, so that they cannot capture an argument.
  return subst(arguments, rest.empty() ? lambda.body() : Form::binder(Lambda, rest, lambda.body()));
}

// Variables and fields

const Value* find_bound(const Env& env, Ident x) {
  const auto it = std::ranges::find(env.bound.rbegin(), env.bound.rend(), x, &NamedValue::name);
  return it == env.bound.rend() ? nullptr : &it->value;
}

/// Locals are not logged, so in the old state they have their present values.
Value get_value(Env& env, Ident x) {
  // Bound variables come first and are compared by the full name, before any pre-state mark is
  // removed.
  if (const Value* bound = find_bound(env, x)) return *bound;
  const Ident current = current_name(x);
  if (current == Ast::alloc_set_name)
    return SValue{x == current ? env.state.alloc_objs() : env.state.old_alloc_objs()};
  // Without a log entry the search goes on to the present variable, which may still be a
  // definition to be read in the old state.
  if (const Value* logged = x == current ? nullptr : env.state.logged_global(current))
    return *logged;
  const Value& value = env.state.variable(current);
  const SpecVar* definition = value.as<SpecVar>();
  return definition ? interpret_unfolded(env, definition_for(env, x, definition->form)) : value;
}

Value interpret_variable(Env& env, Ident x) {
  Value value = get_value(env, x);
  debug([&] { return fmt::format("Var {} has value:\n{}\n\n", x, string_of_value(value)); });
  return value;
}

// Only the name of the field decides whether the old state is read; the object is evaluated just
// as it is written.
Value interpret_field_read(Env& env, Form field, Form object) {
  const Ident name = field_name_of_form(field);
  Value value = env.state.read_possibly_old_field(name, interpret_form(env, object));
  // A definition is a function of the object; a formula that a ghost field holds is its value.
  const SpecVar* formula = value.as<SpecVar>();
  if (formula && is_defined_var(*env.state.find_field(current_name(name))))
    value = interpret_form(env, Form::app(definition_for(env, name, formula->form), {object}));
  debug([&] {
    return fmt::format("Result of:\n\t{}\n is {}\n\n", wr_form(mk_fieldRead(field, object)),
                       string_of_value(value));
  });
  return value;
}

Value interpret_array_read(Env& env, Form array_state, Form array, Form index) {
  const Value a = interpret_form(env, array);
  const Value i = interpret_form(env, index);
  // The mark on the array state alone selects the old contents; it does not carry over to the
  // array and the index, which were evaluated on their own.
  return is_oldname(ident_of_form(array_state)) ? env.state.read_old_array(a, i)
                                                : env.state.read_array(a, i);
}

// Membership

bool in_class(Env& env, const Value& v, Ident name) {
  return has_type(v, current_name(name)) && (!is_oldname(name) || env.state.in_alloc_objs(v));
}

/// Lists no set that it can test otherwise.
Value interpret_elem(Env& env, Form x, Form annotated_set) {
  const Form set = skip_decorations(annotated_set);
  // `x` is passed on as a formula and evaluated anew for each part. The connectives below stop
  // early, so if x is in A, then for the union of A and B the set B is not evaluated at all.
  const auto in = [&](Form part) { return bool_of_value(interpret_elem(env, x, part)); };
  Form a, b;
  if (match(set, op(Cap, &a, &b))) return BValue{in(a) && in(b)};
  if (match(set, op(Cup, &a, &b))) return BValue{in(a) || in(b)};
  if (match(set, either(op(Diff, &a, &b), op(Minus, &a, &b)))) return BValue{in(a) && !in(b)};

  // Asking the state directly avoids building the set of all allocated objects for one test.
  if (set.is_var() && current_name(set.name()) == Ast::alloc_set_name) {
    const Value v = interpret_form(env, x);
    return BValue{is_oldname(set.name()) ? env.state.in_old_alloc_objs(v)
                                         : env.state.in_alloc_objs(v)};
  }
  if (is_classname(env, set)) return BValue{in_class(env, interpret_form(env, x), set.name())};
  // Membership in a comprehension is its body with x put in: 5 in the set of v with `v > 3`
  // becomes `5 > 3`. This works even for sets that cannot be listed.
  if (TypedIdent v; match(set, binder1(Comprehension, &v, &a)))
    return interpret_unfolded(env, subst({{v.name, x}}, a));

  const Value members = interpret_form(env, set);
  // The set may come back as a formula, such as a comprehension that could not be listed, and
  // membership is then decided on that formula. One that evaluates to itself would repeat this
  // call for ever, hence the comparison.
  if (const SpecVar* symbolic = members.as<SpecVar>(); symbolic && symbolic->form != set)
    return interpret_elem(env, x, symbolic->form);
  return BValue{value_elem(interpret_form(env, x), members)};
}

// Constants and applications

Value interpret_constant(Env& env, Form c) {
  switch (c.value()) {
    case IntConst: return IValue{c.int_value()};
    case BoolConst: return BValue{c.bool_value()};
    // A literal makes a new object whenever it is evaluated, so evaluating it twice gives two
    // objects.
    case StringConst: return env.state.new_object(StringObj{c.string_value()}, std::nullopt);
    case NullConst: return OValue{};
    case EmptysetConst: return SValue{};
    default: cannot_handle(c);
  }
}

Values interpret_all(Env& env, const Forms& fs) {
  return Util::map(fs, [&](Form f) { return interpret_form(env, f); });
}

bool evaluate_and(Env& env, const Forms& conjuncts) {
  // The search stops at the first false conjunct, so an earlier one can guard a later one, as in
  // `x ~= null & x..f = 1`. No conjuncts at all count as true.
  const auto wrong = std::ranges::find_if(conjuncts, [&](Form f) { return !holds(env, f); });
  if (wrong == conjuncts.end()) return true;
  debug([&] { return "And: " + wr_form(*wrong) + " is false\n"; });
  return false;
}

bool evaluate_or(Env& env, const Forms& disjuncts) {
  return std::ranges::any_of(disjuncts, [&](Form f) { return holds(env, f); });
}

/// Only arrays are counted.
Value cardinality(Env& env, Form f) {
  return IValue{std::ssize(array_of_value(interpret_form(env, f)))};
}

/// An application of anything but an operator.
Value interpret_call(Env& env, Form f) {
  const Form head = f.head();
  if (Forms fields; name_of(head) == tree_name &&
                    match_each(f.args(), through_types(op_args(ListLiteral, &fields))))
    return BValue{check_treeness(env, fields)};
  // Only a comprehension can list a closure.
  if (is_rtrancl(head)) return SpecVar{f};
  // The application `f x` of a field reads that field of x. This has to be tried before the last
  // case, which expects the head to evaluate to a lambda.
  if (f.args().size() == 1 && is_field(env, head))
    return interpret_field_read(env, head, f.args()[0]);
  return interpret_unfolded(env, apply_lambda(form_of_value(interpret_form(env, head)), f.args()));
}

Value interpret_binary(Env& env, Form f) {
  const Form a = f.args()[0], b = f.args()[1];
  switch (f.op()) {
    case MetaEq:
    case Iff: {
      // The left side gets a statement of its own because C++ does not fix the order in which
      // operands of `==` are evaluated. Both sides are needed, so neither is skipped.
      const bool left = holds(env, a);
      return BValue{holds(env, b) == left};
    }
    case Impl:
    // A false premise settles the implication, and the conclusion is not evaluated; it may thus
    // rely on the premise.
    case MetaImpl: return holds(env, a) ? interpret_form(env, b) : BValue{true};
    case Elem: return interpret_elem(env, a, b);
    case FieldRead: return interpret_field_read(env, a, b);
    case Comment: return interpret_form(env, b);
    case Cardeq:
    case Cardleq:
    case Cardgeq: {
      // Computed ahead of the call, since the order in which arguments are evaluated is
      // unspecified; the same goes for `left` below.
      const Value count = cardinality(env, a);
      return evaluate_op(f.op(), count, interpret_form(env, b));
    }
    default: {
      if (!is_simple_op(f.op())) return interpret_call(env, f);
      const Value left = interpret_form(env, a);
      return evaluate_op(f.op(), left, interpret_form(env, b));
    }
  }
}

Value interpret_application(Env& env, Form f) {
  // These operators take any number of arguments, so they are handled before the split by count; a
  // conjunction of two would otherwise end up in `interpret_binary`, which has no case for it.
  switch (f.op()) {
    case Or: return BValue{evaluate_or(env, f.args())};
    case And:
    case MetaAnd: return BValue{evaluate_and(env, f.args())};
    case FiniteSetConst: return set_of(interpret_all(env, f.args()));
    case Tuple: return TValue{interpret_all(env, f.args())};
    default: break;
  }
  if (f.args().size() == 2) return interpret_binary(env, f);
  Form a, b, c;
  if (match(f, op(Not, &a))) return BValue{!holds(env, a)};
  if (match(f, op(UMinus, &a))) return evaluate_op(Minus, IValue{0}, interpret_form(env, a));
  if (match(f, op(Card, &a))) return cardinality(env, a);
  if (match(f, op(ArrayRead, &a, &b, &c))) return interpret_array_read(env, a, b, c);
  // Only the chosen branch is evaluated, so the other one may be meaningless in this state.
  if (match(f, op(Ite, &a, &b, &c))) return interpret_form(env, holds(env, a) ? b : c);
  return interpret_call(env, f);
}

void execute_form(Env& env, Form f) {
  debug([&] { return "execute_form: " + MlPrintForm::wr_form(f) + "\n\n"; });
  const auto is_allocation_set = [&](Form set) {
    return name_of(set) == Ast::alloc_set_name || is_classname(env, set);
  };
  Form field, object, index, value, inner;
  // Nothing is to be done for `true`, nor for a statement that something belongs to a class or to
  // the allocated objects. It is skipped, not checked.
  if (f == mk_true() || match(f, op(Elem, _, is_allocation_set))) return;
  if (f == mk_false()) throw Termination();
  if (match(f, either(typed(&inner), op(Comment, _, &inner)))) return execute_form(env, inner);
  if (f.op() == And) {
    // The conjuncts take effect from left to right, so a later write sees the results of the
    // earlier ones.
    for (Form conjunct : f.args()) execute_form(env, conjunct);
  } else if (match(f, op(FieldWrite, &field, &object, &value))) {
    // Object and value are both known before the field changes, so a value that reads the same
    // field gets its previous content, and an operand that fails leaves the field as it was.
    const Values operands = interpret_all(env, {object, value});
    env.state.write_field(field_name_of_form(field), operands[0], operands[1]);
  } else if (match(f, op(ArrayWrite, _, &object, &index, &value))) {
    const Values operands = interpret_all(env, {object, index, value});
    env.state.write_array(operands[0], operands[1], operands[2]);
  } else {
    throw InterpreterFailure("execute_form can't handle:\n\t" + wr_form(f));
  }
}

}  // namespace

ScopedBinding::ScopedBinding(Env& env, Ident name, Value value) : env_(env) {
  debug([&] { return fmt::format("assign_in_env: {} := {}\n\n", name, string_of_value(value)); });
  // Added at the end, where `find_bound` starts looking, so it hides an outer variable of the same
  // name.
  env.bound.push_back({name, std::move(value)});
}

// The new `Env` has no bound variables and starts at depth zero. Within a running evaluation use
// `interpret_form` with the current `Env`; otherwise the variables of the enclosing binders would
// not be found.
Value evaluate(ExecState& state, Form f) {
  Env env{state};
  const Form annotated = state.with_types(f);
  Value value = interpret_form(env, annotated);
  debug([&] {
    return fmt::format("evaluated: {} to {}\n", wr_form(annotated), string_of_value(value));
  });
  return value;
}

bool check_form(ExecState& state, Form f) { return bool_of_value(evaluate(state, f)); }

Value interpret_form(Env& env, Form f) {
  debug([&] { return "interpret_form: " + wr_form(f) + "\n\n"; });
  switch (f.kind()) {
    case FormKind::Var: return interpret_variable(env, f.name());
    case FormKind::Const: return interpret_constant(env, f);
    case FormKind::App: return interpret_application(env, f);
    case FormKind::Binder: return interpret_binder(env, f);
    case FormKind::TypedForm: break;
  }
  return interpret_form(env, f.inner());
}

bool holds(Env& env, Form f) { return bool_of_value(interpret_form(env, f)); }

Value interpret_in_env(Env& env, Ident x, const Value& value, Form body) {
  const ScopedBinding binding(env, x, value);
  return interpret_form(env, body);
}

// This must not return: the switch in `interpret_constant` has no value to give after it.
void cannot_handle(Form f) {
  throw InterpreterFailure("interpret_form can't handle " + MlPrintForm::wr_form(f));
}

// Only the outermost operator counts, so a conjunction of writes gives false.
bool array_or_field_write(Form f) {
  const ConstValue op = skip_decorations(f).op();
  return op == FieldWrite || op == ArrayWrite;
}

void execute(ExecState& state, Form f) {
  // With its types, since a ghost field may be given a formula with binders.
  Env env{state};
  execute_form(env, f.has_binder() ? state.with_types(f) : f);
}

Ident field_name_of_form(Form f) {
  if (const auto x = name_of(f)) return *x;
  throw InterpreterFailure("field_name_of_form: cannot interpret " + wr_form(f));
}

bool is_rtrancl(Form f) {
  const auto x = name_of(f);
  return x && current_name(*x) == rtrancl_pt_name;
}

// Reduces the outermost applications of lambdas, once. What such a step yields is not searched
// again, so an application that only arises from the substitution stays. Labels and type
// annotations on the visited levels are dropped.
Form apply_if_lambda(Form f) {
  const Form g = skip_decorations(f);
  if (g.is_app() && skip_decorations(g.head()).is_binder(Lambda))
    return apply_lambda(skip_decorations(g.head()), g.args());
  return map_children(g, apply_if_lambda);
}

}  // namespace vanto::Interpreter
