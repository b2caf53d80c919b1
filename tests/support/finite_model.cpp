/*
 * Computes the value of a formula by brute force: quantifiers, comprehensions and partly applied
 * lambdas are worked out by running through the finite list of values of each variable's type. A
 * model draws or is given values for the free variables, and each evaluation hands a copy of them
 * to a fresh evaluator, which uses the copy as a stack of bindings while it recurses. Sets and
 * functions are kept as sorted tables, so that equality, ordering and subset tests can compare
 * items directly; code that changes a table must sort it again. What cannot be evaluated or
 * enumerated ends in a std::domain_error.
 */
#include "support/finite_model.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <stdexcept>

#include "form/match.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/special_predicates.h"
#include "form/type_builders.h"
#include "support/formulas.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::test {
namespace {

using namespace FormUtil;
using Values = std::vector<Value>;
using Assignment = std::vector<std::pair<Ident, Value>>;

[[noreturn]] void unsupported(const std::string& what) {
  throw std::domain_error("the finite model has no " + what);
}

/// Every way to pick one value from each list.
std::vector<Values> choices(const std::vector<Values>& lists) {
  // Starts with one empty pick, so that no lists give one empty choice, while an empty list among
  // them leaves no choice at all. The lists {a, b} and {c, d} give ac, ad, bc, bd: the last list
  // varies fastest.
  std::vector<Values> picks(1);
  for (const Values& list : lists) {
    // Checked before the longer picks are built, so that an oversized type fails quickly instead
    // of filling the memory.
    if (picks.size() * list.size() > 100'000) unsupported("room for so many values");
    std::vector<Values> longer;
    for (const Values& pick : picks)
      for (const Value& v : list) longer.push_back(Util::concat(pick, Values{v}));
    picks = std::move(longer);
  }
  return picks;
}

// Builds a function from its table. The arguments must be distinct; sorting them makes equal
// functions have equal items, whatever order the arguments came in.
Value tabulate(Values arguments, const std::function<Value(const Value&)>& result) {
  std::ranges::sort(arguments);
  const auto entry = [&](const Value& x) { return Value::tuple({x, result(x)}); };
  return {Value::Kind::Function, 0, Util::map(arguments, entry)};
}

// The old entry has to go first, since a function holds one result for each argument. An argument
// that the table lacks is added, so a write outside the domain can be read back.
Value updated(Value function, const Value& argument, const Value& result) {
  std::erase_if(function.items, [&](const Value& entry) { return entry.items[0] == argument; });
  function.items.push_back(Value::tuple({argument, result}));
  std::ranges::sort(function.items);
  return function;
}

// Joins pairs until a round adds nothing; Value::set drops duplicates, so an unchanged size means
// that the closure is complete. From (1,2), (2,3), (3,4) the first round adds (1,3) and (2,4), the
// second (1,4), and the third nothing. New pairs go into a copy because the loops still walk the
// relation.
Value transitive_closure(Value relation) {
  for (std::size_t size = 0; size != relation.items.size();) {
    size = relation.items.size();
    Values pairs = relation.items;
    for (const Value& p : relation.items)
      for (const Value& q : relation.items)
        if (p.items[1] == q.items[0]) pairs.push_back(Value::tuple({p.items[0], q.items[1]}));
    relation = Value::set(std::move(pairs));
  }
  return relation;
}

// std::ranges::includes needs both ranges sorted, which Value::set ensures.
bool is_subset(const Value& a, const Value& b) { return std::ranges::includes(b.items, a.items); }

/// `<=` on integers and on sets.
bool at_most(const Value& a, const Value& b) {
  return a.kind == Value::Kind::Set ? is_subset(a, b) : a.number <= b.number;
}

// An empty result means that the operator is not a relation, and binary_operator then goes on to
// compute a value. Truth values are read from the number, 0 or 1. On sets, the strict comparisons
// mean a proper subset.
std::optional<bool> binary_relation(ConstValue op, const Value& a, const Value& b) {
  switch (op) {
    case Eq:
    case MetaEq:
    case Seteq:
    case Iff: return a == b;
    case Impl:
    case MetaImpl: return !a.number || b.number;
    case Elem: return b.contains(a);
    case Disjoint: return Util::disjoint(a.items, b.items);
    case LtEq:
    case Subseteq: return at_most(a, b);
    case Lt:
    case Subset: return at_most(a, b) && a != b;
    case GtEq: return at_most(b, a);
    case Gt: return at_most(b, a) && a != b;
    // The cardinality comparisons take a set on the left and an integer on the right.
    case Cardeq: return std::ssize(a.items) == b.number;
    case Cardleq: return std::ssize(a.items) <= b.number;
    case Cardgeq: return std::ssize(a.items) >= b.number;
    default: return std::nullopt;
  }
}

Value binary_operator(ConstValue op, const Value& a, const Value& b) {
  if (const auto truth = binary_relation(op, a, b)) return Value::boolean(*truth);
  // A minus between sets is set difference; without this, the numbers of the two sets would be
  // subtracted, which are both 0.
  if (op == Minus && a.kind == Value::Kind::Set) op = Diff;
  switch (op) {
    case Cup: return Value::set(Util::concat(a.items, b.items));
    case Cap: return Value::set(Util::intersect(a.items, b.items));
    case Diff: return Value::set(Util::difference(a.items, b.items));
    case Plus: return Value::integer(a.number + b.number);
    case Minus: return Value::integer(a.number - b.number);
    case Mult: return Value::integer(a.number * b.number);
    // A zero divisor gives quotient 0 and remainder a, so a = b * (a / b) + a % b holds there too.
    // Otherwise C++ rounds toward zero: -1 / 2 is 0 and -1 % 2 is -1.
    case Div: return Value::integer(b.number == 0 ? 0 : a.number / b.number);
    case Mod: return Value::integer(b.number == 0 ? a.number : a.number % b.number);
    // The relation is on the left: {(1,2), (3,4)} and {1} give {2}.
    case Rimage: {
      Values image;
      for (const Value& pair : a.items)
        if (b.contains(pair.items[0])) image.push_back(pair.items[1]);
      return Value::set(std::move(image));
    }
    default: unsupported("operator " + string_of_const(op));
  }
}

// Applies a curried function to the arguments from index first on, one at a time; with none left,
// the function comes back unchanged. The explicit copy matters because at() returns a reference
// into the very value that the assignment overwrites.
Value applied(Value function, const Values& args, std::size_t first) {
  for (std::size_t i = first; i < args.size(); ++i) function = Value(function.at(args[i]));
  return function;
}

// Holds the domain by reference, so the domain must outlive it. If evaluation throws, bindings may
// remain on the stack, and the evaluator should then be dropped.
class Evaluator {
 public:
  Evaluator(const Domain& domain, Assignment values)
      : domain_(domain), values_(std::move(values)) {}

  Value operator()(Form f) {
    switch (f.kind()) {
      case FormKind::Var: return variable(f.name());
      case FormKind::Const: return constant(f);
      case FormKind::Binder: return binding(f);
      case FormKind::App: return application(skip_types(f.head()), f.args());
      case FormKind::TypedForm: break;
    }
    // A type annotation changes the value just here: a universal set typed as a set of integers
    // holds the domain's integers instead of the objects.
    if (f.inner().is_const(UniversalSetConst) && is_set_type(f.type()))
      return Value::set(domain_.values_of(f.type().args()[0]));
    return (*this)(f.inner());
  }

 private:
  // Searches from the newest binding back, so that an inner variable hides an outer one of the
  // same name.
  Value variable(Ident x) const {
    for (auto entry = values_.rbegin(); entry != values_.rend(); ++entry)
      if (entry->first == x) return entry->second;
    unsupported("value for " + x.str());
  }

  Values objects() const { return domain_.values_of(mk_object_type()); }

  Value constant(Form c) const {
    switch (c.value()) {
      case IntConst: return Value::integer(c.int_value());
      case BoolConst: return Value::boolean(c.bool_value());
      case NullConst: return Value::object(0);
      case EmptysetConst: return Value::set({});
      case UniversalSetConst: return Value::set(objects());
      case Unit: return Value::tuple({});
      default: unsupported("constant " + string_of_const(c));
    }
  }

  /// The value of the body of `binder`. Of two variables with one name, the first counts.
  Value body_at(Form binder, const Values& point) {
    // Pushed in reverse, because the lookup starts at the back and must meet the first variable
    // first.
    for (std::size_t i = point.size(); i-- > 0;)
      values_.emplace_back(binder.vars()[i].name, point[i]);
    const Value result = (*this)(binder.body());
    values_.resize(values_.size() - point.size());
    return result;
  }

  /// The lambda applied to `point`, whose integers need not be in the domain.
  Value lambda_at(Form lambda, const Values& point) {
    // With enough arguments, the body is evaluated at the first ones and its value applied to the
    // rest. With too few, the next parameter is tabulated over its type. For %x y. x + y, the
    // point (5, 1) gives 6, though 5 is outside the default domain, and (5) alone gives a table
    // over y.
    const std::size_t arity = lambda.vars().size();
    if (point.size() >= arity)
      return applied(body_at(lambda, Util::unappend(point, arity).first), point, arity);
    return tabulate(domain_.values_of(lambda.vars()[point.size()].type), [&](const Value& x) {
      return lambda_at(lambda, Util::concat(point, Values{x}));
    });
  }

  // A lambda is tabulated; the other binders test their body at each combination of values. What
  // is neither a lambda nor a quantifier is taken as a comprehension, whose elements are plain
  // values for one variable and tuples for several.
  Value binding(Form f) {
    if (f.is_binder(Lambda)) return lambda_at(f, {});
    const auto points =
        choices(Util::map(f.vars(), [&](TypedIdent v) { return domain_.values_of(v.type); }));
    const auto holds = [&](const Values& point) { return body_at(f, point).number != 0; };
    if (f.is_binder(Forall)) return Value::boolean(std::ranges::all_of(points, holds));
    if (f.is_binder(Exists)) return Value::boolean(std::ranges::any_of(points, holds));
    return Value::set(Util::map(Util::filter(points, holds), [](const Values& point) {
      return point.size() == 1 ? point[0] : Value::tuple(point);
    }));
  }

  // A comment has the value of its second operand, and a let applies its second operand, the
  // lambda, to the first. Other operands are evaluated before the head is looked at, so both
  // branches of an Ite must have a value. A lambda gets its arguments directly rather than through
  // a table, which lets integers outside the domain through.
  Value application(Form head, const Forms& operands) {
    if (head.is_const(Comment)) return (*this)(operands.at(1));
    if (head.is_const(Let)) return application(skip_types(operands.at(1)), {operands[0]});
    const Values args = Util::map(operands, *this);
    if (head.is_const()) return operation(head.value(), args);
    if (head.is_binder(Lambda)) return lambda_at(head, args);
    // A value that the model or a binder gives to such a name takes precedence over the built-in
    // meaning.
    if (head.is_var() && is_interpreted_name(head.name()) &&
        Util::find_binding(head.name(), values_) == values_.end())
      return predicate(head.name(), args);
    return applied((*this)(head), args, 0);
  }

  // Adds the pair (x, x) for the objects of the domain, so the reflexive part covers objects and
  // no other type.
  Value reflexive(Value relation) const {
    for (const Value& x : objects()) relation.items.push_back(Value::tuple({x, x}));
    return Value::set(std::move(relation.items));
  }

  // The first form holds if the function in args[1] maps each element of args[0] into args[2]. The
  // closures collect the pairs of objects for which args[0] holds, close that relation, and turn
  // it back into a curried predicate, so that they may be applied to one, two or no objects.
  Value predicate(Ident name, const Values& args) const {
    if (name == pointsto_name) {
      const auto lands = [&](const Value& x) { return args.at(2).contains(args[1].at(x)); };
      return Value::boolean(std::ranges::all_of(args.at(0).items, lands));
    }
    if (name != rtrancl_pt_name && name != trancl_pt_name) unsupported("predicate " + name.str());
    Values steps;
    for (const Values& pair : choices({objects(), objects()}))
      if (applied(args.at(0), pair, 0).number) steps.push_back(Value::tuple(pair));
    Value paths = transitive_closure(Value::set(std::move(steps)));
    if (name == rtrancl_pt_name) paths = reflexive(std::move(paths));
    const Value closure = tabulate(objects(), [&](const Value& x) {
      return tabulate(objects(), [&](const Value& y) {
        return Value::boolean(paths.contains(Value::tuple({x, y})));
      });
    });
    return applied(closure, args, 1);
  }

  // Conjunction looks for a False and disjunction for a True, so without operands they are True
  // and False. Operands beyond those that an operation needs are applied to its result, as when a
  // written field is read at an object.
  Value operation(ConstValue op, const Values& args) const {
    switch (op) {
      case And:
      case MetaAnd: return Value::boolean(!Util::contains(args, Value::boolean(false)));
      case Or: return Value::boolean(Util::contains(args, Value::boolean(true)));
      case Not: return Value::boolean(!args.at(0).number);
      case Ite: return args.at(args.at(0).number ? 1 : 2);
      case UMinus: return Value::integer(-args.at(0).number);
      case Card: return Value::integer(std::ssize(args.at(0).items));
      case FiniteSetConst: return Value::set(args);
      case Tuple:
      case ListLiteral: return Value::tuple(args);
      case Rtrancl: return reflexive(transitive_closure(args.at(0)));
      case FieldRead:
      case ArrayRead: return applied(args.at(0), args, 1);
      case FieldWrite: return applied(updated(args.at(0), args.at(1), args.at(2)), args, 3);
      case ArrayWrite: {
        // The array state maps an array to a function from indices to elements. The write
        // therefore changes the inner function at the index first, then puts it back under the
        // array.
        const Value array = updated(args.at(0).at(args.at(1)), args.at(2), args.at(3));
        return applied(updated(args[0], args[1], array), args, 4);
      }
      default:
        return Util::fold_right1pair(
            [&](const Value& a, const Value& b) { return binary_operator(op, a, b); }, args);
    }
  }

  const Domain& domain_;
  Assignment values_;
};

}  // namespace

Value Value::tuple(Values components) { return {Kind::Tuple, 0, std::move(components)}; }

// std::unique removes just neighbouring duplicates, so the sort must come first: 2, 1, 2 becomes
// {1, 2}.
Value Value::set(Values elements) {
  std::ranges::sort(elements);
  elements.erase(std::unique(elements.begin(), elements.end()), elements.end());
  return {Kind::Set, 0, std::move(elements)};
}

bool Value::contains(const Value& element) const { return Util::contains(items, element); }

// The reference points into this value and dies with it or when its items change. A value that is
// no function throws, as does an argument missing from the table.
const Value& Value::at(const Value& argument) const {
  if (kind == Kind::Function)
    for (const Value& entry : items)
      if (entry.items[0] == argument) return entry.items[1];
  unsupported("value for " + str() + " at " + argument.str());
}

// Functions share the default case with sets and print as a set of pairs, such as {(null, True),
// (o1, False)}.
std::string Value::str() const {
  const std::string listed = Util::join(", ", items, [](const Value& v) { return v.str(); });
  switch (kind) {
    case Kind::Bool: return number ? "True" : "False";
    case Kind::Int: return std::to_string(number);
    case Kind::Object: return number == 0 ? "null" : "o" + std::to_string(number);
    case Kind::Tuple: return "(" + listed + ")";
    default: return "{" + listed + "}";
  }
}

// Compares items recursively. The sorted tables and equality both rest on this order.
std::strong_ordering Value::operator<=>(const Value& other) const {
  if (kind != other.kind) return kind <=> other.kind;
  if (number != other.number) return number <=> other.number;
  return std::lexicographical_compare_three_way(items.begin(), items.end(), other.items.begin(),
                                                other.items.end());
}

// Sizes grow exponentially: a set type has one value for each truth function on its elements, so 2
// objects give 4 sets. By the bound in choices, 16 elements still work (65,536 sets) and 17 throw.
// A type that no case names is treated as the objects.
Values Domain::values_of(Type t) const {
  t = normalize_type(t);
  Values values;
  if (t.is(TypeBool)) return {Value::boolean(false), Value::boolean(true)};
  if (t.is(TypeInt)) {
    for (int n = min_int; n <= max_int; ++n) values.push_back(Value::integer(n));
  } else if (t.is(TypeKind::Prod)) {
    const auto components = Util::map(t.args(), [&](Type part) { return values_of(part); });
    values = Util::map(choices(components), Value::tuple);
  } else if (t.is(TypeSet)) {
    for (const Value& test : values_of(mk_fun_type(t.args(), mk_bool_type()))) {
      const auto passes = [&](const Value& x) { return test.at(x).number != 0; };
      values.push_back(Value::set(Util::filter(values_of(t.args()[0]), passes)));
    }
  } else if (t.is(TypeKind::Fun)) {
    const Values arguments = values_of(t.args()[0]);
    const Values range = values_of(*type_after_args(t, 1));
    // One choice lists the results for the arguments in turn, and tabulate takes them off through
    // the iterator, one for each argument.
    for (const Values& results : choices(std::vector(arguments.size(), range))) {
      auto next = results.begin();
      values.push_back(tabulate(arguments, [&](const Value&) { return *next++; }));
    }
  } else {
    for (int n = 0; n < objects; ++n) values.push_back(Value::object(n));
  }
  return values;
}

// Sets and functions are drawn piece by piece rather than picked from a full list, which may be
// too long: int => int => int has 4^16 values in the default domain, but takes 16 draws here.
// Other types are listed, and must have at least one value.
Value Domain::random_value(Type t, std::mt19937& random) const {
  t = normalize_type(t);
  if (t.is(TypeSet))
    return Value::set(Util::filter(values_of(t.args()[0]), [&](auto&) { return random() % 2; }));
  if (t.is(TypeKind::Fun))
    return tabulate(values_of(t.args()[0]),
                    [&](const Value&) { return random_value(*type_after_args(t, 1), random); });
  const Values values = values_of(t);
  return values[random() % values.size()];
}

// Assigned in reverse because the latest value wins: the first of two entries with one name in the
// environment counts.
FiniteModel::FiniteModel(const TypeEnv& env, std::mt19937& random, Domain domain)
    : domain_(domain) {
  for (const auto& [name, type] : Util::reversed(env))
    assign(name, domain.random_value(type, random));
}

// The evaluator works on its own copy of the values, so binders leave the model unchanged, even
// after an exception.
Value FiniteModel::eval(Form f) const { return Evaluator(domain_, values_)(f); }

std::string FiniteModel::str() const {
  return Util::join("; ", Util::reversed(values_), [](const auto& entry) {
    return entry.first.str() + " = " + entry.second.str();
  });
}

TypeEnv declare(const std::vector<std::pair<std::string_view, std::string_view>>& declarations) {
  TypeEnv env;
  for (const auto& [names, text] : declarations)
    for (const std::string& name : Util::split_by(" ", names)) env.push_back({name, type(text)});
  return env;
}

// The generator has its default seed, so each run draws the same models and a failure can be
// repeated. Sampling stops at the first model that tells the formulas apart.
testing::AssertionResult same_meaning(Form f, Form g, const TypeEnv& env, Domain domain,
                                      int samples) {
  std::mt19937 random;
  for (int i = 0; i < samples; ++i) {
    const FiniteModel model(env, random, domain);
    if (const Value a = model.eval(f), b = model.eval(g); a != b)
      return testing::AssertionFailure()
             << PrintForm::wr_form(f) << " is " << a.str() << ", but\n"
             << PrintForm::wr_form(g) << " is " << b.str() << ", where\n"
             << model.str();
  }
  return testing::AssertionSuccess();
}

// Quantifies over the variables in env and evaluates in a model without values, so a free variable
// missing from env throws. This is exhaustive, unlike same_meaning, and so limited by the bound in
// choices.
bool valid_in(const Domain& domain, const TypeEnv& env, Form f) {
  return FiniteModel(domain).holds(smk_foralls(env, f));
}

}  // namespace vanto::test
