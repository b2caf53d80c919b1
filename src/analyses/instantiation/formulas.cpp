#include "analyses/instantiation/formulas.h"

#include "analyses/instantiation/checks.h"
#include "analyses/instantiation/declarations.h"
#include "analyses/instantiation/trace.h"
#include "ast/lookup.h"
#include "form/match.h"
#include "form/ml_print_form.h"
#include "form/old_state.h"
#include "form/print_form.h"
#include "form/special_predicates.h"
#include "form/substitution.h"
#include "util/format.h"
#include "util/lists.h"

namespace vanto::Static {

using Ast::Program;
using PrintForm::wr_form;
using Kind = EscType::Kind;

namespace {

constexpr ConstValue comparisons[] = {Lt, Gt, LtEq, GtEq};
constexpr ConstValue conditions[] = {Eq, Or, And, Not, Lt, Gt, LtEq, GtEq};
constexpr ConstValue always_numeric[] = {Plus, Mult, Div, Mod};

auto rtrancl_pt() { return through_types(named(FormUtil::rtrancl_pt_name)); }

/// Before type reconstruction tells them apart, `Minus` is also the difference of sets.
auto difference(Form* left) { return either(op(Diff, left, _), op(Minus, left, _)); }

[[noreturn]] void unexpected(const char* complaint, Form f) {
  throw Failure(complaint + MlPrintForm::wr_form(f) + "\n");
}

/// The three operations, which call one another, on one pair of maps.
class Evaluator {
 public:
  Evaluator(const Program& program, Maps& maps) : program_(program), maps_(maps) {}

  EscType result(Form f);
  void constrain(Form condition);
  bool push(Form f, const EscType& t);

 private:
  EscTypes results(const Forms& fs) {
    return Util::map(fs, [this](Form f) { return result(f); });
  }
  EscType meet(Form a, Form b) {
    const EscType left = result(a);
    return min_esc_type(left, result(b));
  }
  bool is_static(Form field) const { return is_static_field_form(program_, field); }
  /// The type of what `field` holds at `object`, if the field itself has the type `t`.
  EscType contents_at(Form field, Form object, const EscType& t) {
    return is_static(field) ? apply_lambda_type({result(object)}, t) : t;
  }
  Maps constrained_copy(Form condition) const {
    Maps copy = maps_;
    Evaluator(program_, copy).constrain(condition);
    return copy;
  }

  bool is_visible(Form object);
  EscType result_of_application(Form f);
  EscType result_of_comprehension(const TypedIdent& member, Form condition);

  void constrain_disjunction(const Forms& disjuncts);
  void constrain_reachable(Form step, Form from, Form to);
  void add_constraint(Form f, const EscType& t);

  bool push_into_application(Form f, const EscType& t);
  bool push_into_function(Form function, const Forms& args, const EscType& t);
  bool push_into_tuple(const Forms& components, const EscType& t);

  const Program& program_;
  Maps& maps_;
};

// The type of a formula

EscType Evaluator::result(Form f) {
  f = skip_types(f);
  TypedIdent member;
  if (f.is_var()) return maps_.get_result(f.name());
  if (f.is_const(NullConst)) return EscType::null();
  if (f.is_const(EmptysetConst)) return EscType::emptyset();
  if (f.is_const(IntConst) || f.is_const(BoolConst)) return EscType::primitive();
  if (f.is_app()) return result_of_application(f);
  if (match(f, binder1(Comprehension, &member, _)))
    return result_of_comprehension(member, f.body());
  if (!f.is_binder(Lambda)) unexpected("Unexpected form in result_of_form: ", f);
  const BoundVariables bound(maps_, Tval::Unesc, f);
  return unapply_lambda_type(bound.types(), result(bound.body()));
}

/// Can the outside get at `object`, and so at all that it holds?
bool Evaluator::is_visible(Form object) {
  const EscType t = result(object);
  if (t.is(Kind::Obj)) return t.state != Tval::Unesc;
  throw Failure(
      fmt::format("Unexpected result {} for {}\n", string_of_esc_type(t), wr_form(object)));
}

EscType Evaluator::result_of_application(Form f) {
  const auto held_by = [this](Form object, const EscType& t) {
    return is_visible(object) ? mk_escaped(t) : t;
  };
  Form a, b, field, object;
  if (match(f.head(), rtrancl_pt()) || Util::contains(conditions, f.op()) ||
      Util::contains(always_numeric, f.op()))
    return EscType::primitive();
  if (match(f, op(ArrayRead, _, &a, _))) return held_by(a, get_arr_elem_esc_type(result(a)));
  if (match(f, op(FieldRead, &field, &object)))
    return held_by(object, contents_at(field, object, result(field)));
  if (match(f, op(FieldWrite, &field, &object, &a))) {
    const EscType before = result(field);
    if (is_visible(object)) return mk_escaped(before);
    return (is_static(field) ? static_min_esc_type : min_esc_type)(before, result(a));
  }
  if (match(f, either(op(ArrayWrite, &a, _, _, _), difference(&a), op(UMinus, &a))))
    return result(a);
  if (match(f, either(op(Cup, &a, &b), op(Ite, _, &a, &b)))) return meet(a, b);
  if (match(f, op(FiniteSetConst, &a))) return EscType::set(result(a));
  if (f.op() == Tuple) return EscType::tuple(results(f.args()));
  const EscTypes args = results(f.args());
  return apply_lambda_type(args, result(f.head()));
}

/// The members may be any objects, except as far as the condition confines them.
EscType Evaluator::result_of_comprehension(const TypedIdent& member, Form condition) {
  Maps copy = maps_;
  copy.locals.set(member.name, initial_value_of_type(Tval::Esc, member.type));
  Evaluator(program_, copy).constrain(condition);
  return EscType::set(copy.locals.at(member.name));
}

// Conditions

void Evaluator::constrain(Form condition) {
  trace([&] { return "constraint: " + wr_form(condition) + "\n"; });
  Form a, b, step;
  if (match(condition, op(Eq, &a, &b))) {
    const EscType left = result(a);
    const EscType both = max_esc_type(left, result(b));
    add_constraint(a, both);
    add_constraint(b, both);
  } else if (match(condition, op(Elem, &a, &b))) {
    const EscType element = result(a);
    const EscType both = max_esc_type(element, get_set_elem_esc_type(result(b)));
    add_constraint(a, both);
    add_constraint(b, EscType::set(both));
  } else if (condition.op() == And) {
    for (Form conjunct : condition.args()) constrain(conjunct);
  } else if (condition.op() == Or) {
    constrain_disjunction(condition.args());
  } else if (condition.is_binder(Exists)) {
    const BoundVariables bound(maps_, Tval::Esc, condition);
    constrain(bound.body());
  } else if (match(condition, app(rtrancl_pt(), through_types(&step), &a, &b)) &&
             step.is_binder(Lambda) && step.vars().size() == 2) {
    constrain_reachable(step, a, b);
  } else if (condition.op() != Not && !Util::contains(comparisons, condition.op())) {
    unexpected("constrain_form did not expect: ", condition);
  }
}

/// A variable is confined only as far as every disjunct confines it.
void Evaluator::constrain_disjunction(const Forms& disjuncts) {
  if (disjuncts.empty()) throw Failure("empty or in constrain form.\n");
  const std::vector<Maps> cases =
      Util::map(disjuncts, [this](Form disjunct) { return constrained_copy(disjunct); });
  for (const EscMap* map : {&cases[0].fields, &cases[0].locals}) {
    for (const auto& entry : *map) {
      const Ident x = entry.first;
      EscType t = cases[0].get_result(x);
      for (std::size_t i = 1; i < cases.size(); ++i) t = min_esc_type(t, cases[i].get_result(x));
      maps_.set_result(x, t);
    }
  }
}

/// `to` is either `from` itself or the end of a step.
void Evaluator::constrain_reachable(Form step, Form from, Form to) {
  const EscType start = result(from);
  const TypedIdents& ends = step.vars();
  Maps stepped =
      constrained_copy(FormUtil::subst({{ends[0].name, from}, {ends[1].name, to}}, step.body()));
  add_constraint(to, min_esc_type(start, Evaluator(program_, stepped).result(to)));
}

void Evaluator::add_constraint(Form f, const EscType& t) {
  trace([&] { return fmt::format("constrain: {} --> {}\n", wr_form(f), string_of_esc_type(t)); });
  const auto require = [&](bool expected) {
    if (!expected)
      throw Failure("add_constraint did not expect constraint " + string_of_esc_type(t) + "\n");
  };
  // An unescaped object can only have been read from another.
  Form field, holder;
  if (f.is_var()) {
    maps_.set_result(f.name(), t);
  } else if (f.is_typed()) {
    add_constraint(f.inner(), t);
  } else if (match(f, op(FieldRead, &field, &holder))) {
    const EscType object = result(holder);
    require(t.is(Kind::Primitive) || t.is(Kind::Set) || t.is(Kind::Obj));
    if (t.is_object(Tval::Unesc)) add_constraint(holder, mk_unescaped(object));
    add_constraint(field, is_static(field) ? EscType::lambda(object, t) : t);
  } else if (match(f, op(ArrayRead, _, &holder, _))) {
    const EscType array = result(holder);
    require(t.is(Kind::Primitive) || t.is(Kind::Obj));
    if (t.is_object(Tval::Unesc)) add_constraint(holder, mk_unescaped_arr_and_elem(array));
  } else {
    throw Failure("add_constraint did not expect: " + wr_form(f) + "\n");
  }
}

// Pushing a type into a formula

bool Evaluator::push(Form f, const EscType& t) {
  trace([&] { return fmt::format("{} := {}\n", wr_form(f), string_of_esc_type(t)); });
  if (f.is_typed()) return push(f.inner(), t);
  if (f.is_app()) return push_into_application(f, t);
  if (f.is_binder(Lambda)) {
    const BoundVariables bound(maps_, Tval::Unesc, f);
    return push(bound.body(), apply_lambda_type(bound.types(), t));
  }
  if (f.is_binder(Forall) || f.is_binder(Exists))
    unexpected("Unexpected form in set_form_result: ", f);
  if (f.is_var()) maps_.set_result(f.name(), t);
  return true;
}

bool Evaluator::push_into_application(Form f, const EscType& t) {
  Form a, b, state, index, field, object, value;
  if (Util::contains(conditions, f.op())) return true;
  if (match(f, op(ArrayRead, &state, &a, &index))) {
    const EscType array = mk_arr_result(result(a), t);
    check_arrSt(state);
    return push(index, EscType::primitive()) && push(a, array);
  }
  if (match(f, op(ArrayWrite, &state, &a, &index, &value))) {
    const EscType written = result(value), before = result(a);
    const EscType element = min_esc_type(written, get_arr_elem_esc_type(before));
    return push(state, t) && push(a, mk_arr_result(before, element)) &&
           push(index, EscType::primitive()) && push(value, element) &&
           writeable_obj(program_, maps_, a);
  }
  if (match(f, op(FieldWrite, &field, &object, &value))) {
    const EscType contents = contents_at(field, object, t);
    return push(field, t) && push(value, contents) && writeable_obj(program_, maps_, object);
  }
  if (match(f, op(FieldRead, &field, &object)))
    return is_static(field) ? push_into_function(field, {object}, t) : push(field, t);
  // What is taken away is no part of the value, and may be more escaped than `t`.
  if (match(f, either(difference(&a), op(UMinus, &a)))) return push(a, t);
  if (match(f, either(op(Cup, &a, &b), op(Ite, _, &a, &b))) ||
      (Util::contains(always_numeric, f.op()) && match_each(f.args(), &a, &b)))
    return push(a, t) && push(b, t);
  if (match(f, op(FiniteSetConst, &a))) return push(a, get_set_elem_esc_type(t));
  if (f.op() == Tuple) return push_into_tuple(f.args(), t);
  return push_into_function(f.head(), f.args(), t);
}

bool Evaluator::push_into_function(Form function, const Forms& args, const EscType& t) {
  EscType applied = unapply_lambda_type(results(args), t);
  // The parameters of a variable must only ever go down. If each use overwrote them, two methods
  // could undo each other's change, and the analysis would restart for ever.
  if (skip_types(function).is_var()) {
    if (const EscType known = result(function); known.is(Kind::Lambda))
      applied = min_esc_type(known, applied);
  }
  return push(function, applied);
}

bool Evaluator::push_into_tuple(const Forms& components, const EscType& t) {
  if (!t.is(Kind::Tuple) || t.parts.size() != components.size())
    throw Failure("Expected tuple type, got " + string_of_esc_type(t) + "\n");
  for (std::size_t i = 0; i < components.size(); ++i)
    if (!push(components[i], t.parts[i])) return false;
  return true;
}

}  // namespace

EscType result_of_form(const Program& program, Maps& maps, Form f) {
  EscType t = Evaluator(program, maps).result(f);
  trace([&] { return fmt::format("{} : {}\n", wr_form(f), string_of_esc_type(t)); });
  return t;
}

void constrain_form(const Program& program, Maps& maps, Form condition) {
  Evaluator(program, maps).constrain(condition);
}

bool set_form_result(const Program& program, Maps& maps, Form f, const EscType& t) {
  return Evaluator(program, maps).push(f, t);
}

bool writeable_obj(const Program& program, Maps& maps, Form f) {
  const EscType t = result_of_form(program, maps, f);
  const bool ok = t.is(Kind::Obj) && t.state != Tval::Esc;
  trace_write([&] { return wr_form(f); }, ok);
  return ok;
}

void handle_dependent_var(const Program& program, EscMap& fields,
                          const Ast::Definition& definition) {
  const Ident x = definition.name;
  Form value = definition.formula;
  trace([&] { return fmt::format("\n{} == {}\n", x, wr_form(value)); });

  Maps maps{std::move(fields)};
  if (const Ast::VarDecl* decl = AstUtil::vd_of_field(program, x); decl && decl->field) {
    TypedIdent self;
    if (!match(definition.formula, through_types(binder1(Lambda, &self, &value))))
      throw Failure("handle_dependent_var did not expect " + wr_form(definition.formula) + "\n");
    maps.locals.set(self.name, initial_value_of_type(Tval::Unesc, self.type));
  }
  trace("\n");
  const EscType before = maps.get_result(x);
  trace("\n");
  const EscType both = min_esc_type(before, result_of_form(program, maps, value));
  maps.set_result(x, both);
  set_form_result(program, maps, value, both);
  trace("\n\n");
  fields = std::move(maps.fields);
}

bool is_static_field_form(const Program& program, Form f) {
  Ident x;
  if (!match(f, through_types(var(&x)))) return false;
  const Ast::VarDecl* decl = AstUtil::vd_of_field(program, FormUtil::current_name(x));
  return decl && is_static_field(*decl);
}

}  // namespace vanto::Static
