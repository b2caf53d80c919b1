/*
 * Rewrites and classifies formulas by matching on their structure, without asking a decision
 * procedure. Normalising goes through a sequent, from which defined variables are eliminated, and
 * back to an implication; typing runs reconstruction, annotates the variables and then tidies the
 * result. Functions that look for variables by type read the annotations, so they depend on an
 * earlier step having put them there. The largest part removes field updates from reachability:
 * UpdatedStep recognises a step relation with an update, and rewrite_upd_rtrancl replaces it until
 * no recognised one is left.
 */
#include "fenwa/formulas.h"

#include <algorithm>
#include <optional>

#include "form/alpha_equality.h"
#include "form/annotations.h"
#include "form/builders.h"
#include "form/connectives.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/old_state.h"
#include "form/sequent.h"
#include "form/simplifying_builders.h"
#include "form/special_predicates.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "form/unlambda.h"
#include "form/variable_elimination.h"
#include "form/walk.h"
#include "util/lists.h"

namespace vanto::FenwaUtil {

using namespace FormUtil;

namespace {

/// A step relation `% x y. field(position := value) x = y & others`.
class UpdatedStep {
 public:
  static std::optional<UpdatedStep> of(Form relation) {
    if (!relation.is_binder(Lambda) || relation.vars().size() != 2) return std::nullopt;
    UpdatedStep step;
    step.vars_ = relation.vars();
    step.x_ = mk_typedvar(step.vars_[0].name, mk_object_type());
    step.y_ = mk_typedvar(step.vars_[1].name, mk_object_type());
    const Forms conjuncts = get_conjuncts(relation.body());
    for (Form conjunct : conjuncts) {
      if (!step.read_update(conjunct)) continue;
      // The first conjunct that reads as an update is taken; the remaining ones become side
      // conditions on every step of the path.
      step.others_ = Util::set_remove(conjunct, conjuncts);
      return step;
    }
    return std::nullopt;
  }

  /// A shortest path either never leaves `position`, or does so once, along the new edge.
  Form reaches(Form from, Form to) const {
    // The conditions must hold for the new edge as well, so they are instantiated with x as
    // `position` and y as `value`.
    const Form new_edge =
        subst({{vars_[0].name, position_}, {vars_[1].name, value_}}, smk_and(others_));
    // For f(p := v), a reaches b if it does so without leaving p, or if a reaches p along f, the
    // edge from p to v is allowed, and v reaches b without leaving p again.
    return smk_or({avoiding_position(from, to), smk_and({along(others_, from, position_), new_edge,
                                                         avoiding_position(value_, to)})});
  }

 private:
  // Accepts the equation in either direction. Field, position and value are later used outside the
  // lambda, so an update that mentions a bound variable is refused.
  bool read_update(Form conjunct) {
    const auto is = [](Form variable) { return [=](Form f) { return equal(f, variable); }; };
    Form update;
    const auto written = both(&update, through_types(op(FieldWrite, &field_, &position_, &value_)));
    return match(conjunct, op_commuted(Eq, through_types(app(written, is(x_))), is(y_))) &&
           !contains_any_var(update, vars_);
  }

  Form along(const Forms& conditions, Form from, Form to) const {
    const Form step = smk_and(Util::concat(Forms{mk_eq(Form::app(field_, {x_}), y_)}, conditions));
    return Form::app(mk_var(rtrancl_pt_name), {Form::binder(Lambda, vars_, step), from, to});
  }

  Form not_from(Form object) const { return mk_not(mk_eq(object, x_)); }

  Form avoiding_position(Form from, Form to) const {
    Forms conditions = Util::concat(Forms{not_from(position_)}, others_);
    const auto stops_at = [&](Form end) {
      // `end` is captured by value because the returned predicate outlives the parameter;
      // `conditions` is captured by reference and is still alive.
      return [&, end](Form c) { return !contains_any_var(end, vars_) && equal(c, not_from(end)); };
    };
    // No step leads on from null or from an object that a condition forbids leaving, so the empty
    // path is the sole one: with `from` equal to `position`, the result is `position = to`.
    if (equal(from, mk_null()) || std::ranges::any_of(conditions, stops_at(from)))
      return mk_eq(from, to);
    if (equal(from, to)) return mk_true();
    // A path need not go on from its end.
    std::erase_if(conditions, stops_at(to));
    return along(conditions, from, to);
  }

  TypedIdents vars_;
  Form x_, y_, field_, position_, value_;
  Forms others_;
};

// Constants not listed here, FieldWrite among them, make is_oldform answer false.
bool is_oldform_constant(ConstValue c) {
  return c == Eq || c == Elem || c == Or || c == And || c == Not || c == Impl || c == FieldRead ||
         c == Subseteq || c == Seteq;
}

}  // namespace

Forms split_conjuncts(Form f) {
  Form premise, conclusion;
  // The recursive result has the last conjunct first, so reversing it gives `p --> a` before `p
  // --> b`. In a plain conjunction `a & b & c` the order is c, b, a.
  if (match(f, op(Impl, &premise, &conclusion)))
    return Util::map(Util::reversed(split_conjuncts(conclusion)),
                     [&](Form c) { return smk_impl(premise, c); });
  if (f.op() != And) return {f};
  Forms conjuncts;
  for (Form arg : Util::reversed(f.args())) Util::append(conjuncts, split_conjuncts(arg));
  return conjuncts;
}

bool is_connective(Form f) {
  const ConstValue c = f.op();
  return is_conjunction(f) || c == Or || c == Not || c == Impl || c == MetaImpl || c == Iff;
}

Form normalize_form(BoolLiterals literals, Form f) {
  const Sequent s =
      elim_fv_in_seq(sequent_of_form(f), {.keep_bool_literals = literals == BoolLiterals::Keep});
  return unlambda(smk_impl(smk_and(s.assumptions), s.goal), Membership::Expand);
}

Idents free_object_vars(Form f) {
  // Variables are found by their annotations: one without an annotation is missed, and one that an
  // assumption defines has been eliminated before.
  const TypeEnv annotated = get_annotated_types(normalize_form(BoolLiterals::Eliminate, f));
  return names_of(Util::filter(annotated, [](TypedIdent v) { return is_object_type(v.type); }));
}

Form tidy(Form f) {
  return transform_bottom_up(unlambda(f, Membership::Expand), [](Form g) {
    if (Form p; match(g, op(Not, &p))) return smk_not(p);
    if (!g.is_typed()) return g;
    // `(a & b) :: bool` loses its annotation, since the operator shows the type, whereas `b ::
    // bool` on a variable keeps it. Of two nested annotations the outer one goes.
    const Form inner = g.inner();
    const bool is_formula = inner.op() != NoOp || inner.is_const() || inner.is_binder();
    return inner.is_typed() || (is_bool_type(g.type()) && is_formula) ? inner : g;
  });
}

Form fully_typed(const TypeEnv& env, Form f) {
  TypeEnv known;
  for (Ident x : fv(f))
    if (const auto type = lookup_type(env, x)) known.push_back({x, *type});
  const auto [form, types] = TypeReconstruct::reconstruct_types(known, f);
  SubstMap annotations;
  // Interpreted names and names whose type is still polymorphic stay without annotation.
  for (const auto& [x, type] : types)
    if (!is_interpreted_name(x) && TypeReconstruct::is_monomorphic(type))
      annotations.push_back({x, mk_typedvar(x, type)});
  // Substituting into a variable that was already annotated nests two annotations; tidy, run last,
  // removes the outer one.
  return tidy(nsubst(annotations, TypeReconstruct::disambiguate(form)));
}

TypedIdents vars_outside(const TypeEnv& env, Form f) {
  return Util::filter(get_annotated_types(f), [&](const TypedIdent& v) {
    return !is_interpreted_name(v.name) && !lookup_type(env, v.name);
  });
}

Form havoc_vars(const TypedIdents& vars, Form f) {
  const auto before = [](const TypedIdent& v) {
    return Binding{v.name, mk_var(v.name.str() + std::string(havoced_suffix))};
  };
  return subst(Util::map(vars, before), f);
}

bool is_oldform(const Idents& vars, Form f) {
  if (f.is_var()) return is_oldname(f.name()) || Util::contains(vars, f.name());
  if (f.is_const()) return is_oldform_constant(f.value());
  // Decided before the children are visited, so a formula under Old qualifies even if it has
  // binders or names outside `vars`.
  if (f.op() == Old) return true;
  return !f.is_binder() && !any_child(f, [&](Form part) { return !is_oldform(vars, part); });
}

bool is_background(Form f) {
  std::string label;
  return match(f, labelled(&label, _)) && label == background_label;
}

Form rewrite_upd_rtrancl(Form f) {
  return transform(f, [](Form g, auto& recur) -> Form {
    if (!g.contains(FieldWrite)) return g;
    Form relation, from, to;
    if (match(g, app(through_types(named(rtrancl_pt_name)), through_types(&relation), &from, &to)))
      if (const auto step = UpdatedStep::of(relation)) return recur(step->reaches(from, to));
    return map_children(g, recur);
  });
}

}  // namespace vanto::FenwaUtil
