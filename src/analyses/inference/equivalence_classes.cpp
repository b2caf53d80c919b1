/*
 * Sorts expressions into classes by the shape of the formulas in which they occur, not by their
 * truth. The front of the list is the open class: walking a formula adds to it, and parts of
 * another kind get new classes in front of it. So a class must be opened before anything is added,
 * and the right one reopened after a nested walk. Classes stay disjoint, because adding a known
 * expression merges its class into the open one.
 */
#include "analyses/inference/equivalence_classes.h"

#include <algorithm>

#include "analyses/inference/canonical_form.h"
#include "analyses/inference/steps.h"
#include "form/builders.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/type_builders.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::LoopInvariantInference {

using namespace Ast;
using namespace FormUtil;

namespace {

/// Does an application belong to the class of its arguments?
bool ec_preserving_op(ConstValue op) {
  static constexpr ConstValue ops[] = {MetaEq, Or,    And,  MetaAnd, Not, Iff, UMinus,
                                       Plus,   Minus, Mult, Div,     Mod, Old};
  return Util::contains(ops, op);
}

/// Do the arguments share a class? They do for most of the `ec_preserving_op`s as well.
bool same_ec_args(ConstValue op) {
  static constexpr ConstValue ops[] = {Eq,   Impl, MetaImpl, Disjoint, Lt,       Gt,     LtEq,
                                       GtEq, Cap,  Cup,      Diff,     Subseteq, Subset, Seteq};
  return Util::contains(ops, op);
}

/// Puts `value` into the class of the variable `x`.
void equate(EquivClasses& classes, Ident x, Form value) {
  // The class of `x` is found again at each assignment, so `x := a` and a later `x := b` bring `a`
  // and `b` together.
  classes.reopen({mk_var(x)});
  classes.make_equiv({}, value);
}

}  // namespace

Scope current_scope(const Scope& scope, const TypedIdents& vars) {
  // An inner binder hides an outer variable of the same name: `x: int, y: obj` with a new `x: obj`
  // becomes `y: obj, x: obj`.
  const auto visible = [&](const TypedIdent& v) { return !lookup_type(vars, v.name); };
  return Util::concat(Util::filter(scope, visible), vars);
}

Expr expr_of_form(const Scope& scope, Form f) {
  // Unused variables are dropped, so that `x + 1` is the same expression whether or not an
  // unrelated `y` is bound around it.
  const TypedIdents used =
      Util::filter(scope, [&](const TypedIdent& v) { return f.free_names().contains(v.name); });
  return used.empty() ? Expr{f} : Expr{f, used};
}

std::string string_of_expr(const Expr& e) {
  const std::string text = PrintForm::wr_form(e.form);
  if (e.is_free()) return "[FE]: " + text;
  return "[BE]: " + text + " [" + PrintForm::wr_bindings(*e.bindings) + "]";
}

int expr_by_depth(const Expr& a, const Expr& b) {
  // Expressions with bindings come before free ones, whatever their depth.
  if (a.is_free() != b.is_free()) return a.is_free() ? 1 : -1;
  const int order = order_by_depth(a.form, b.form);
  if (order != 0 || a.is_free()) return order;
  return static_cast<int>(std::ssize(*a.bindings) - std::ssize(*b.bindings));
}

std::list<Exprs>::const_iterator EquivClasses::find(const Expr& e) const {
  return std::ranges::find_if(classes_, [&](const Exprs& c) { return Util::contains(c, e); });
}

Exprs EquivClasses::get_equiv_class(const Expr& e) const {
  const auto found = find(e);
  return found == classes_.end() ? Exprs{e} : *found;
}

Exprs EquivClasses::get_equivalent(const Expr& e) const {
  return Util::set_remove(e, get_equiv_class(e));
}

void EquivClasses::reopen(const Expr& e) {
  if (const auto found = find(e); found != classes_.end())
    classes_.splice(classes_.begin(), classes_, found);
  else
    classes_.push_front({e});
}

void EquivClasses::add_to_equiv_class(const Expr& e) {
  const auto found = find(e);
  if (found == classes_.end()) {
    // `front` needs an open class, so the list must not be empty here.
    classes_.front().push_back(e);
  } else if (found != classes_.begin()) {
    // The whole class moves over, since `find` would see only the first of two classes that share
    // an expression.
    Util::append(classes_.front(), *found);
    classes_.erase(found);
  }
}

void EquivClasses::make_all_equivalent(const Exprs& exprs) {
  // A lone expression is not even entered if it is unknown.
  if (exprs.size() < 2) return;
  reopen(exprs.front());
  for (const Expr& e : exprs) add_to_equiv_class(e);
}

void EquivClasses::make_equiv(const Scope& scope, Form f) {
  f = skip_decorations(f);
  const Expr e = expr_of_form(scope, f);
  // A conjunction is left out itself, but its conjuncts join the open class.
  if (f.op() != And) add_to_equiv_class(e);

  if (ec_preserving_op(f.op())) {
    for (Form arg : f.args()) make_equiv(scope, arg);
    return;
  }
  // A quantified formula shares the class of its body. A comprehension is a set, so its body gets
  // a class of its own below.
  if (f.is_binder() && !f.is_binder(Comprehension))
    return make_equiv(current_scope(scope, f.vars()), f.body());

  // From `a < b + c` come one class with the comparison and another with `a`, `b + c`, `b` and
  // `c`. An element enters as a singleton, so that it is a set like the one beside it.
  Form element, set;
  if (f.is_binder())
    make_fresh_class(current_scope(scope, f.vars()), {f.body()});
  else if (same_ec_args(f.op()))
    make_fresh_class(scope, f.args());
  else if (match(f, op(Elem, &element, &set)))
    make_fresh_class(scope, {mk_singleton(element), set});
  else if (f.is_app())
    for (Form arg : f.args()) make_fresh_class(scope, {arg});
  // The nested classes now stand in front and may have absorbed that of `e`. Finding it by its
  // member opens it again, so the next sibling lands beside `e`.
  reopen(e);
}

void EquivClasses::make_fresh_class(const Scope& scope, const Forms& fs) {
  classes_.emplace_front();
  for (Form f : fs) make_equiv(scope, f);
  // With no formulas nothing was added, and an empty class must not stay in the list.
  if (classes_.front().empty()) classes_.pop_front();
}

EquivClasses make_equiv_classes(const Command& c) {
  EquivClasses classes;
  for (const Command* step : steps_of(c, LoopTest::AfterPreBody, "equiv_classes_rec")) {
    const bool as_written = step->is<ArrayAlloc>() || step->is<Havoc>() || step->is<ProcCall>();
    for (Form f : formulas_of(*step)) {
      if (const std::optional<Ident> x = assigned_variable(*step))
        equate(classes, *x, clean_up(f));
      else
        classes.make_fresh_class({}, {as_written ? f : clean_up(f)});
    }
  }
  return classes;
}

EquivClasses basic_equivalence(const Command& body, const Forms& formulas,
                               const Definitions& definitions) {
  EquivClasses classes = make_equiv_classes(body);
  for (Form f : formulas) classes.make_fresh_class({}, {clean_up(f)});
  // A definition counts as an assignment, so its formula joins whatever the body has already put
  // beside the name.
  for (const Definition& def : definitions) equate(classes, def.name, clean_up(def.formula));
  return classes;
}

void print_equiv_classes(const EquivClasses& classes) {
  std::string text = "\n\nEQUIVALENT CLASSES:\n\n";
  // The members are copied, so sorting them for display leaves the classes as they are.
  for (Exprs members : classes.classes()) {
    std::ranges::stable_sort(members,
                             [](const Expr& a, const Expr& b) { return expr_by_depth(a, b) < 0; });
    text += "BEGIN\n";
    for (const Expr& e : members) text += string_of_expr(e) + "\n";
    text += "END\n\n";
  }
  Util::voice().amsg(text);
}

}  // namespace vanto::LoopInvariantInference
