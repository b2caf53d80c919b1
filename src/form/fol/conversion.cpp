/*
 * Translates typed formulas into first-order ones by cases on the outermost operator, and turns
 * final formulas back. Each step down to a subformula goes through `form`, which holds the one
 * place where a failure is caught and replaced by the fallback. Connectives and quantifiers map
 * directly, binary operators go to `relation`, and what is left is read as a boolean value.
 * Several cases rewrite the formula into simpler operators and convert the result again.
 */
#include "form/fol/conversion.h"

#include "form/builders.h"
#include "form/match.h"
#include "form/special_predicates.h"
#include "form/type_builders.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/overloaded.h"

namespace vanto::FolTranslation {

using namespace FormUtil;

namespace {

constexpr const char* types_differ = "equality with differents types on each side !";

/// Fails if the two operands of `atom` are annotated with different types.
void require_same_types(Form atom, const char* problem) {
  // If either operand has no annotation there is nothing to compare, and the atom passes.
  Type a, b;
  if (match_each(atom.args(), typed(_, &a), typed(_, &b)) && !equal_types(a, b))
    nice_fail(problem, atom);
}

/// The conversion at one place of a formula.
class Conversion {
 public:
  Conversion(const std::optional<Formula>& fallback, const Scope& scope)
      : fallback_(fallback), scope_(scope) {}

  Formula convert(Form f) const {
    Form g;
    if (f.is_typed()) return recur(f.inner());
    if (match(f, op(Comment, _, &g))) return recur(g);
    if (match(f, op(Not, &g)))
      return Negation{form(fallback_ ? switch_bool(*fallback_) : fallback_, scope_, g)};
    if (f.op() == And || f.op() == MetaAnd) return Conjunction{recur(f.args())};
    if (f.op() == Or) return Disjunction{recur(f.args())};
    if (f.is_binder(BinderKind::Forall)) return quantifier<Forall>(f);
    if (f.is_binder(BinderKind::Exists)) return quantifier<Exists>(f);
    if (f.is_binder(Lambda)) nice_fail("lambda will NEVER be supported", f);
    if (Form from, field, to;
        match(f, app(through_types(named(pointsto_name)), &from, &field, &to)))
      return points_to(from, field, to);
    return f.op() != NoOp && f.args().size() == 2 ? relation(f) : bool_value(f);
  }

 private:
  // Calling `form` rather than `convert` confines a failure to the part that caused it: with
  // fallback `True`, `a & b` with an inconvertible `b` becomes `a & True` instead of `True`.
  Formula recur(Form f) const { return form(fallback_, scope_, f); }
  Formulas recur(const Forms& fs) const {
    return Util::map(fs, [&](Form f) { return recur(f); });
  }

  template <class Quantifier>
  Formula quantifier(Form f) const {
    // The inner scope links to the outer one by address, which holds because the nested call ends
    // first.
    return Quantifier{Util::map(f.vars(), sorted_variable),
                      form(fallback_, {f.vars(), &scope_}, f.body())};
  }

  // States that the field leads from each member of `from` into `to`: for all `v`, `v in from`
  // implies `v.field in to`. The variable is fresh so that it cannot capture a name inside the two
  // sets.
  Formula points_to(Form from, Form field, Form to) const {
    const SortedName v{fresh_ident("pto"), Sort::O};
    const Term target = read_field(v.term(), object_valued_field(scope_, field));
    return Forall{{v},
                  Implication{mk_member(Sort::O, v.term(), set_value(scope_, from)),
                              mk_member(Sort::O, target, set_value(scope_, to))}};
  }

  Formula relation(Form f) const {
    const Form a = f.args()[0], b = f.args()[1];
    const bool against_zero = b == mk_int(0);
    switch (f.op()) {
      case Eq: {
        require_same_types(f, types_differ);
        const Terms sides = obj_values(scope_, f.args());
        return Atom{merge_basesort(sides[0].sort, sides[1].sort), Atom::Eq_o, sides};
      }
      case Elem: {
        const Term element = obj_value(scope_, a);
        return mk_member(element.sort, element, set_value(scope_, b));
      }
      case Seteq: return set_relation(Atom::Eq_s, f, types_differ);
      case Subseteq: return set_relation(Atom::Inclusion, f, types_differ);
      case Subset: {
        const Atom included =
            set_relation(Atom::Inclusion, f, "set inclusion with 2 different types");
        // Strict inclusion is inclusion without equality, over the same two sets and the same
        // sort.
        return Conjunction{{included, Negation{Atom{included.sort, Atom::Eq_s, included.args}}}};
      }
      case Cardeq:
        if (against_zero) return is_empty(a);
        // The lower bound fails for anything but zero, yet the split saves the upper one: with
        // fallback `True`, a cardinality equal to 2 becomes at most 2 and `True`. Without a
        // fallback the whole conversion fails.
        return recur(mk_and({Form::app(Cardleq, f.args()), Form::app(Cardgeq, f.args())}));
      case Cardleq: return against_zero ? is_empty(a) : cardleq(a, b);
      case Cardgeq:
        // No cardinality is below zero.
        if (against_zero) return True{};
        nice_fail("cardeq not handled yet", f);
      default: return bool_value(f);
    }
  }

  Atom set_relation(Atom::Kind kind, Form f, const char* problem) const {
    require_same_types(f, problem);
    const Terms sets{set_value(scope_, f.args()[0]), set_value(scope_, f.args()[1])};
    return {merge_sort(sets[0].sort, sets[1].sort), kind, sets};
  }

  Formula is_empty(Form set) const { return recur(mk_seteq(set, mk_finite_set({}))); }

  // The bound must be an integer literal once its annotations are off; a variable or a sum fails.
  Formula cardleq(Form set, Form bound) const {
    bound = skip_types(bound);
    if (!bound.is_const(IntConst)) nice_fail("I don't understand cardinality bound", bound);
    const Term members = set_value(scope_, set);
    return Atom{members.sort, Atom::CardConstr, {members, int_term(bound.int_value())}};
  }

  // A cardinality on the left of an ordinary comparison becomes a cardinality constraint, not an
  // arithmetic relation. `5 >= card(S)` arrives here too, with its sides already swapped.
  Formula lteq_bool_value(Form a, Form b) const {
    if (Form set; match(a, through_types(app(through_types(constant(Card)), &set))))
      return cardleq(set, b);
    return mk_relation(lteq_symbol, obj_values(scope_, {a, b}));
  }

  Formula bool_value(Form f) const {
    // Gathers the arguments of nested applications into one list, which the patterns below rely
    // on.
    f = uncurry(f);
    Form a, b;
    if (f.is_var()) return BoolVar{f.name()};
    if (f == mk_true()) return True{};
    if (f == mk_false()) return False{};
    // `a < b` becomes `a <= b & a ~= b`, so the result needs no symbol for the strict order.
    if (match(f,
              either(op(Lt, &a, &b), op(Gt, &b, &a), app(through_types(named("intless")), &a, &b))))
      return recur(mk_and({mk_lteq(a, b), mk_neq(a, b)}));
    if (match(f, either(op(LtEq, &a, &b), op(GtEq, &b, &a)))) return lteq_bool_value(a, b);
    // A boolean field that is read stands as the equation of `True` with the field's value, so
    // that it goes through the same steps as other reads.
    if (match(f, op(FieldRead, _, _)))
      return mk_equal(Sort::B, {Term::True_o, Sort::B}, obj_value(scope_, f));
    if (Ident name; match(f, app_args(through_types(var(&name)), nullptr)))
      return mk_relation(name, obj_values(scope_, f.args()));
    nice_fail("I don't understand this boolean value", f);
  }

  // Both members refer to the caller's values. That suffices because a conversion lives for a
  // single call of `form`, and a flipped fallback or an inner scope lasts until the nested call
  // returns.
  const std::optional<Formula>& fallback_;
  const Scope& scope_;
};

Form applied(Ident symbol, const Terms& args) {
  return Form::app(mk_var(symbol), Util::map(args, backward_conversion_t));
}

}  // namespace

Formula form(const std::optional<Formula>& fallback, const Scope& scope, Form f) {
  try {
    return Conversion(fallback, scope).convert(f);
  } catch (const Failure& failure) {
    // In strict mode the failure travels through all enclosing calls, none of which has a fallback
    // either.
    if (!fallback) throw;
    Util::voice().msg(failure.message());
    return *fallback;
  }
}

Form backward_conversion_t(const Term& t) {
  if (t.is(Term::Int)) return mk_int(t.number);
  // Constants and variables both come back as plain variables, so the difference between them is
  // lost.
  return t.is(Term::Function) ? applied(t.name, t.args) : mk_var(t.name);
}

Form backward_conversion_f(const Formula& f) {
  // The parts are converted before the node itself, so the cases below only assemble them.
  const Forms parts = Util::map(parts_of(f), backward_conversion_f);
  const TypedIdents vars = Util::map(bound_by(f), [](const SortedName& v) {
    return TypedIdent{v.name, Type()};
  });
  return f.visit(Overloaded{
      [](const True&) { return mk_true(); },
      [](const False&) { return mk_false(); },
      [](const BoolVar& b) { return mk_var(b.name); },
      [](const NegatedBoolVar& b) { return mk_not(mk_var(b.name)); },
      [&](const Negation&) { return mk_not(parts[0]); },
      [&](const Conjunction&) { return Form::app(And, parts); },
      [&](const Disjunction&) { return Form::app(Or, parts); },
      [&](const Forall&) { return Form::binder(BinderKind::Forall, vars, parts[0]); },
      [&](const Exists&) { return Form::binder(BinderKind::Exists, vars, parts[0]); },
      [](const Predicate& p) { return applied(p.name, p.args); },
      [&](const Equality&) { return Form::app(Eq, Util::map(terms_of(f), backward_conversion_t)); },
      [](const OneOf<Atom, Implication, Equivalence> auto&) -> Form {
        // These nodes have no way back here, so implications and equivalences must be rewritten,
        // and atoms converted, beforehand.
        throw InvalidArgument("FolTranslation.backward_conversion_f");
      },
  });
}

}  // namespace vanto::FolTranslation
