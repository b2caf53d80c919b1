// The structural abstraction of terms and of formulas.
#include <map>

#include "fenwa/abstraction/structural.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "form/walk.h"
#include "util/lists.h"

namespace vanto::FenwaAbstraction {
namespace {

using namespace FenwaPred;
using namespace FormUtil;

/// The terms that have an extent.
enum class Sort { Formula, Object, Set, Other };

Sort sort_of(const TypeEnv& env, Form e) {
  const Type type = e.is_typed() && TypeReconstruct::is_monomorphic(e.type())
                        ? e.type()
                        : TypeReconstruct::get_type(env, e);
  if (is_bool_type(type)) return Sort::Formula;
  if (is_object_type(type)) return Sort::Object;
  return type == mk_objset_type() ? Sort::Set : Sort::Other;
}

Bf::t predicate_for(Sort sort, Form e) {
  if (sort == Sort::Object) return bf_of(add_pred_by_def(equation_def(0, e)));
  if (sort == Sort::Formula) return bf_of(add_pred_by_def(mk_typedform(e, mk_bool_type())));
  const Form object = mk_typedform(free_var(0), mk_object_type());
  return bf_of(add_pred_by_def(set_of(1, mk_elem(object, e))));
}

/// Where v0 is in `e`, exactly. An equation or inclusion speaks of all objects at once, so unlike a
/// set operation it cannot be put together from its operands.
Bf::t members(Sort sort, Form e) {
  const Form term = skip_types(e);
  if (term == mk_true() || term.is_const(UniversalSetConst)) return Bf::top();
  if (term == mk_false() || term.is_const(EmptysetConst)) return Bf::bottom();
  if (term.is_const(NullConst)) return bf_of(null_decl());

  Forms operands;
  const auto applies = [&](ConstValue c) {
    return match(term, app_args(through_types(constant(c)), &operands));
  };
  const auto each = [&](Sort operand_sort) {
    return Util::map(operands, [&](Form operand) { return members(operand_sort, operand); });
  };
  if (applies(Cap)) return Bf::conj(each(Sort::Set));
  if (applies(Cup)) return Bf::disj(each(Sort::Set));
  if (applies(FiniteSetConst)) return Bf::disj(each(Sort::Object));
  if (applies(Diff) && operands.size() == 2) {
    const std::vector<Bf::t> sets = each(Sort::Set);
    return sets[0] & ~sets[1];
  }
  return predicate_for(sort, e);
}

// A formula with universal variables may hold for different objects by different disjuncts. So its
// abstraction is a set of split heaps, each a pair of functions: a closed part, which holds of all
// objects, and a free part, which holds of those that the variables stand for. For every nonempty
// set of objects that satisfy the formula, one split heap covers them all. The primed variable of
// null, which nothing else needs here, tells the parts apart.

Bf::t split_heap(const Bf::t& closed, const Bf::t& free) {
  const Bf::t is_closed = Bf::mk_primed_var(null_index);
  return (is_closed & closed) | (~is_closed & free);
}

Bf::t part(const Bf::t& selector, const Bf::t& h) {
  return Bf::exists_index({Bf::prime_index(Bf::var_index(null_index))}, h & selector);
}

Bf::t closed_part(const Bf::t& h) { return part(Bf::mk_primed_var(null_index), h); }
Bf::t free_part(const Bf::t& h) { return part(~Bf::mk_primed_var(null_index), h); }

State closed_fact(const Bf::t& f) { return {split_heap(f, Bf::top())}; }
State free_fact(const Bf::t& f) { return {split_heap(Bf::top(), f)}; }

State split_conj(const State& a, const State& b) {
  State result = Bf_set::bottom();
  for (const Bf::t& x : a)
    for (const Bf::t& y : b) result = Bf_set::add(std::move(result), x & y);
  return result;
}

State split_disj(State a, const State& b) {
  for (const Bf::t& y : b) {
    State mixed = a;
    for (const Bf::t& x : a) {
      const Bf::t both = split_heap(closed_part(x) & closed_part(y), free_part(x) | free_part(y));
      mixed = Bf_set::union_of({both}, mixed);
    }
    a = Bf_set::add(std::move(mixed), y);
  }
  return a;
}

/// The split heaps of a formula and of its negation. By default, nothing is known.
struct Cases {
  State holds = Bf_set::top();
  State fails = Bf_set::top();
};

Cases truth() { return {Bf_set::top(), Bf_set::bottom()}; }
Cases negation(const Cases& a) { return {a.fails, a.holds}; }

Cases conjunction(const Cases& a, const Cases& b) {
  return {split_conj(a.holds, b.holds), split_disj(a.fails, b.fails)};
}

Cases implication(const Cases& a, const Cases& b) {
  return {split_disj(a.fails, split_conj(a.holds, b.holds)), split_conj(a.holds, b.fails)};
}

class FormulaAbstraction {
 public:
  FormulaAbstraction(const TypeEnv& env, const Idents& universals)
      : env_(env), universals_(universals) {}

  Cases abstract(Form f) {
    return memo_(f, [&] { return by_connective(skip_decorations(f)); });
  }

 private:
  Cases by_connective(Form f) {
    Form a, b;
    if (f == mk_true()) return truth();
    if (f == mk_false()) return negation(truth());
    if (match(f, op(Not, &a))) return negation(abstract(a));
    if (f.op() == And || f.op() == MetaAnd) {
      Cases all = truth();
      for (Form g : f.args()) all = conjunction(abstract(g), all);
      return all;
    }
    if (f.op() == Or) {
      Cases none = truth();
      for (Form g : f.args()) none = conjunction(negation(abstract(g)), none);
      return negation(none);
    }
    if (match(f, either(op(Impl, &a, &b), op(MetaImpl, &a, &b)))) {
      const Cases premise = abstract(a);
      return implication(premise, abstract(b));
    }
    if (match(f, op(Iff, &a, &b))) return abstract(mk_and({mk_impl(a, b), mk_impl(b, a)}));
    // An object variable in the formula would be mistaken for those of the predicates.
    if (object_arity(f) > 0) return {};
    return is_open(f) ? by_predicate(f) : by_relation(f);
  }

  Cases by_relation(Form f) {
    if (!Util::contains(std::vector{Eq, Seteq, Elem, Subseteq, Subset}, f.op()) ||
        f.args().size() != 2)
      return by_predicate(f);
    const Sort sort = sort_of(env_, f.args()[0]);
    if (sort == Sort::Other || (f.op() == Elem && sort != Sort::Object)) return by_predicate(f);

    const Bf::t a = members(sort, f.args()[0]);
    const Bf::t b = members(f.op() == Elem ? Sort::Set : sort, f.args()[1]);
    const bool is_equation = f.op() == Eq || f.op() == Seteq;
    Cases cases{.holds = closed_fact(is_equation ? Bf::equi(a, b) : Bf::impl(a, b))};
    // Sets that differ may still overlap.
    if (sort != Sort::Set) cases.fails = closed_fact(~(a & b));
    return cases;
  }

  Cases by_predicate(Form f) {
    const std::optional<Match> m = form_to_preds(universals_, f);
    if (!m || m->arguments.size() > 1 || is_open(m->pred.pred_def)) return {};
    if (!place_universals(m->unifier)) return {};
    const Bf::t instance = m->arguments.empty() ? Bf::top() : bf_of(m->arguments.front());
    const auto fact = is_open(f) ? free_fact : closed_fact;
    return {fact(Bf::impl(instance, bf_of(m->pred))), fact(Bf::impl(instance, ~bf_of(m->pred)))};
  }

  /// Lets the universals of the unifier stand for their object variables. Throughout the formula,
  /// each may stand for only one; and a term that merely contains one has no predicate.
  bool place_universals(const SubstMap& unifier) {
    std::map<Ident, Ident> places = places_;
    for (const auto& [object_var, value] : unifier) {
      if (!is_open(value)) continue;
      Ident x;
      if (!match(value, through_types(var(&x)))) return false;
      if (places.emplace(x, object_var).first->second != object_var) return false;
    }
    places_ = std::move(places);
    return true;
  }

  bool is_open(Form f) const { return contains_any_var(f, universals_); }

  const TypeEnv& env_;
  const Idents& universals_;
  std::map<Ident, Ident> places_;
  Memo<Cases> memo_;
};

}  // namespace

Extent abstract_expression(const TypeEnv& env, const Bf::t& unknown, Form e) {
  const Sort sort = sort_of(env, e);
  if (sort == Sort::Other) return {unknown, unknown};
  const Bf::t in = members(sort, e);
  return {in, ~in};
}

State fast_alpha(const Preds& preds, const Idents& universals, Form f) {
  const auto [typed_f, env] = TypeReconstruct::reconstruct_types({}, f);
  return Bf_set::map(
      [&](const Bf::t& h) { return project_unknown(preds, closed_part(h) & free_part(h)); },
      FormulaAbstraction(env, universals).abstract(typed_f).holds);
}

}  // namespace vanto::FenwaAbstraction
