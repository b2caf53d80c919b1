/*
 * Rewrites a formula by one recursive descent that passes information both ways. Downwards goes a
 * `Position`, with the bound names and the constant that a dropped tree constraint turns into;
 * upwards come the new form and the bound variables dereferenced in it. Each binder takes its own
 * variables out of that set, normally turning them into a guard, and hands the others to the
 * binders around it. `transform_form` first looks for state of other classes, so the descent
 * starts only on formulas without it. A construct that the descent does not know ends in a
 * `Failure`.
 */
#include "analyses/instantiation/transformation.h"

#include "analyses/instantiation/declarations.h"
#include "ast/lookup.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/ml_print_form.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/special_predicates.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::Static {

using namespace Ast;
using namespace FormUtil;
using PrintForm::wr_form;

namespace {

/// Where in a formula a subterm stands.
struct Position {
  Idents bound;
  /// What a dropped tree constraint becomes here.
  bool replacement = true;

  // At the outermost level a dropped `tree [f]` becomes `True`; in `~ tree [f]` it stands at a
  // flipped position and becomes `False`, so the whole reads `~ False`.
  Position flipped() const { return {bound, !replacement}; }
};

// What each step of the descent hands back. The receivers travel with the form until the binder
// that introduced them is reached.
struct Transformed {
  Form form;
  /// The bound variables that are dereferenced in it, each once.
  Idents receivers;
};

bool is_closure_name(Ident x) { return x == rtrancl_pt_name || x == trancl_pt_name; }

/// The variable `f`, if it is a bound one.
std::optional<Ident> bound_variable(const Position& at, Form f) {
  Ident x;
  // Looks through type annotations, so `x` and `x :: obj` are treated alike. A free variable gives
  // nothing, since there is no binder that could guard it.
  if (match(f, through_types(var(&x))) && Util::contains(at.bound, x)) return x;
  return std::nullopt;
}

Transformed with_receiver(const Position& at, Form object, Transformed t) {
  if (const auto x = bound_variable(at, object)) t.receivers = Util::union_of(t.receivers, {*x});
  return t;
}

/// The application of the first part to the others.
Transformed applied(const std::vector<Transformed>& parts) {
  // `parts` must not be empty, as its first element is the head. Receivers are merged without
  // duplicates, so a variable dereferenced in two arguments is guarded once.
  Forms args;
  Idents receivers = parts[0].receivers;
  for (auto part = parts.begin() + 1; part != parts.end(); ++part) {
    args.push_back(part->form);
    receivers = Util::union_of(receivers, part->receivers);
  }
  return {Form::app(parts[0].form, args), receivers};
}

Ident get_field_id(Form f) {
  Ident field;
  if (match(f, through_types(var(&field)))) return field;
  throw Failure("get_field_id did not expect " + MlPrintForm::wr_form(f));
}

/// `body`, that of `binder` after the transformation, confined to where `guard` holds.
Form guarded(Form binder, Form guard, Form body) {
  // Under `EX` or in a comprehension the guard must be a conjunct: as a premise, it would let any
  // object outside the private set satisfy the body. Under `ALL` it is a premise, so `ALL x. x..f
  // = null` turns into `ALL x. x : C.private --> x..f = null`. A lambda whose body is not boolean
  // has no place for a guard and keeps its body.
  if (binder.is_binder(Exists) || binder.is_binder(Comprehension)) return smk_and({guard, body});
  if (binder.is_binder(Lambda) && !is_bool_type(TypeReconstruct::get_type({}, binder.body())))
    return body;
  return smk_impl(guard, body);
}

class Transformer {
 public:
  Transformer(const Program& program, const ImplModule& module, const EscMap& fields)
      : program_(program), module_(module), fields_(fields) {}

  /// Is `x` state that all instances would share?
  bool public_state(Ident x) const {
    return !is_field_of_class(x) && !allowable_public_state(x) && x != alloc_set_name;
  }

  Transformed transform(const Position& at, Form f) const {
    // Cases that leave the switch by `break`, or pass the checks on variables, return the form
    // unchanged and without receivers.
    switch (f.kind()) {
      case FormKind::Const: break;
      case FormKind::App: return f.op() == NoOp ? of_function(at, f) : of_operator(at, f);
      case FormKind::Binder: return of_binder(at, f, Guard::Receivers);
      case FormKind::TypedForm: {
        const auto [inner, receivers] = transform(at, f.inner());
        return {mk_typedform(inner, f.type()), receivers};
      }
      case FormKind::Var:
        // A variable of the class turns into a read at `this`, which adds no receiver, as `this`
        // is not a bound variable here.
        if (is_field_of_class(f.name())) return {mk_fieldRead(f, this_form())};
        // Stricter than `public_state`, which also lets the set of allocated objects pass. That
        // set may occur only as the right side of an inclusion, where `of_allocation_test` takes
        // it over; anywhere else it ends up here and throws.
        if (!bound_variable(at, f) && !allowable_public_state(f.name()))
          throw Failure("public state: " + wr_form(f));
    }
    return {f};
  }

 private:
  // Whether a binder confines its dereferenced variables. `Nothing` is for the step relation of a
  // closure.
  enum class Guard { Receivers, Nothing };

  bool is_field_of_class(Ident x) const {
    return AstUtil::find_var(x, module_.vars) ||
           AstUtil::var_is_declared_in_spec_module(x, module_.name, program_);
  }

  bool allowable_public_state(Ident x) const {
    return x == tree_name || is_closure_name(x) || x == array_state_name ||
           AstUtil::is_field(x, program_) || is_valid_class(program_, x);
  }

  bool is_private_field(Form field) const {
    // The field must have an entry in the final field map, as `at` throws otherwise.
    return fields_.at(get_field_id(field)).is_object(Tval::Unesc);
  }

  Form mk_private(Ident x) const {
    return mk_elem(mk_var(x), mk_var(AstUtil::c_name(module_.name, "private")));
  }

  [[noreturn]] static void unexpected(Form f) {
    throw Failure("transform did not expect: " + MlPrintForm::wr_form(f));
  }

  Transformed of_parts(const Position& at, Form f) const {
    // The head is transformed too. For an operator it is a constant and stays the same, but a
    // function that is itself a variable of the class becomes a read at `this`.
    return applied(Util::map(Util::concat(Forms{f.head()}, f.args()),
                             [&](Form part) { return transform(at, part); }));
  }

  Transformed of_function(const Position& at, Form f) const {
    Ident function;
    Forms backbone;
    if (!match(f.head(), typed(through_types(var(&function))))) unexpected(f);
    // The constraint goes only if all its fields are unescaped; a single escaped one keeps it
    // whole, and its fields are then not rewritten. A `tree` whose argument is not a literal list
    // is handled as an ordinary application.
    if (function == tree_name && match_each(f.args(), op_args(ListLiteral, &backbone))) {
      const auto is_private = [this](Form field) { return is_private_field(field); };
      return {std::ranges::all_of(backbone, is_private) ? mk_bool(at.replacement) : f};
    }
    if (is_closure_name(function)) return of_closure(at, f);
    // Applying a function to one argument, as in `f x`, is how a field is read without the read
    // operator, so `x` counts as dereferenced. With more arguments none of them does.
    return f.args().size() == 1 ? with_receiver(at, f.args()[0], of_parts(at, f)) : of_parts(at, f);
  }

  /// A guard on the step relation would let every other object step to anything.
  Transformed of_closure(const Position& at, Form f) const {
    std::vector<Transformed> parts{{f.head()}};
    for (Form arg : f.args()) {
      const Form bare = skip_types(arg);
      // `of_binder` still takes the lambda's variables out of the receivers, so they cannot be
      // mistaken for those of an outer binder of the same name.
      parts.push_back(bare.is_binder(Lambda) ? of_binder(at, bare, Guard::Nothing)
                                             : transform(at, arg));
    }
    return applied(parts);
  }

  Transformed of_operator(const Position& at, Form f) const {
    constexpr ConstValue inclusions[] = {Elem, Subseteq, Subset};
    constexpr ConstValue binary[] = {Eq, Lt, Gt, LtEq, GtEq, Cup, Plus};
    constexpr ConstValue any_arity[] = {And, UMinus, FiniteSetConst, Tuple, Ite};
    const auto is_binary = [&](const auto& operators) {
      return Util::contains(operators, f.op()) && f.args().size() == 2;
    };
    Form a, b;
    // Must come before the general case for inclusions, which would transform the right side and
    // fail on the set of allocated objects.
    if (is_binary(inclusions) && match(f.args()[1], through_types(named(alloc_set_name))))
      return of_allocation_test(at, f);
    if (is_binary(inclusions) || is_binary(binary) || Util::contains(any_arity, f.op()))
      return of_parts(at, f);
    if (f.op() == Or || match(f, op(Not, _))) return of_parts(at.flipped(), f);
    // Only the premise is flipped. An allocation test there adds a receiver, while one in the
    // conclusion is left as it stands.
    if (match(f, op(Impl, &a, &b)))
      return applied({{f.head()}, transform(at.flipped(), a), transform(at, b)});
    // The object read from is the receiver. An array read is accepted only if the array is a plain
    // variable, perhaps with a type; other arrays fall through to the failure below.
    if (match(f, either(op(FieldRead, _, &a), op(ArrayRead, _, both(&a, through_types(var())), _))))
      return with_receiver(at, a, of_parts(at, f));
    unexpected(f);
  }

  /// A premise that an object is allocated ranges over the objects of all instances, so it counts
  /// as a dereference.
  Transformed of_allocation_test(const Position& at, Form f) const {
    const Form object = f.args()[0];
    // The set itself is passed on untransformed, as `transform` would reject it.
    Transformed t = applied({{f.head()}, transform(at, object), {f.args()[1]}});
    if (at.replacement) return t;
    // In `ALL x. x : A --> p`, with `A` the allocated objects, the premise makes `x` a receiver
    // even if `p` never reads from it, so the binder adds `x : C.private`. The object must be a
    // bound variable here, since nothing else can be guarded.
    const std::optional<Ident> x = bound_variable(at, object);
    if (!x) throw Failure("incorrect arity: " + wr_form(f));
    return {t.form, Util::set_add(*x, t.receivers)};
  }

  Transformed of_binder(const Position& at, Form f, Guard guard) const {
    const Idents names = names_of(f.vars());
    Position inside = f.is_binder(Exists) ? at.flipped() : at;
    inside.bound = Util::union_of(at.bound, names);
    auto [body, receivers] = transform(inside, f.body());
    // Splits the receivers by binder. In `ALL x. EX y. y..f = x..g` the inner binder guards `y`
    // and passes `x` up to the outer one. Removing all of its own names also keeps an inner `x`
    // from guarding an outer variable of that name.
    const Idents own = Util::intersect(receivers, names);
    if (guard == Guard::Receivers && !own.empty())
      body = guarded(f, smk_and(Util::map(own, [this](Ident x) { return mk_private(x); })), body);
    return {Form::binder(f.binder_kind(), f.vars(), body), Util::difference(receivers, names)};
  }

  const Program& program_;
  const ImplModule& module_;
  const EscMap& fields_;
};

}  // namespace

Form transform_form(const Program& program, const ImplModule& module, const EscMap& fields,
                    Form f) {
  Util::Voice& voice = Util::voice();
  const Transformer transformer(program, module, fields);
  voice.amsg("Transforming: " + wr_form(f) + "\n");
  const Idents shared = Util::filter(fv(f), [&](Ident x) { return transformer.public_state(x); });
  for (Ident x : shared) voice.amsg(fmt::format("fv: {}\n", x));
  // One shared variable is enough to give up the whole formula, and then the descent is not
  // entered, so it cannot throw on it.
  const Form result = shared.empty() ? transformer.transform({}, f).form : mk_true();
  voice.amsg("\nTransformed: " + wr_form(result) + "\n\n");
  return result;
}

void transform_impl(const Program& program, const ImplModule& module, const EscMap& fields) {
  for (const Invariant& invariant : module.invariants)
    transform_form(program, module, fields, invariant.formula);
  for (const Definition& definition : Util::concat(module.constdefs, module.vardefs)) {
    Util::voice().amsg(fmt::format("{} == {}\n", definition.name, wr_form(definition.formula)));
    // The new form is not used here: the calls serve to print it, and a `Failure` in one of them
    // ends the run over the remaining formulas.
    transform_form(program, module, fields, definition.formula);
  }
}

}  // namespace vanto::Static
