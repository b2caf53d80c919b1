// What follows from the shapes of the predicates' definitions alone.
#include "fenwa/abstraction/sharpening.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/unification.h"
#include "util/lists.h"

namespace vanto::FenwaAbstraction {
namespace {

using namespace FenwaPred;
using namespace FormUtil;

/// The predicate among `preds` that says that object variable `i` is `term`, or null.
const PredDecl* equation_among(const Preds& preds, int i, Form term) {
  const PredDecl* p = get_pred_by_def(equation_def(i, term));
  return p && in_preds(*p, preds) ? p : nullptr;
}

/// If `p` and another predicate become the same when an object is put for the variable, then they
/// agree in the heaps where the variable is that object. No object variable may be replaced: that
/// would equate them for one object only.
State substitute_equals(const Preds& preds, const PredDecl& variable, const PredDecl& p, State s) {
  const Ident x = get_ident(variable).name;
  if (!contains_var(p.pred_form, x)) return s;
  for (const PredDecl& q : Util::reversed(preds)) {
    const auto unifier = is_unifiable({x}, q.pred_form, p.pred_form);
    if (!unifier || unifier->size() != 1 || object_arity(unifier->front().value) > 0) continue;
    const PredDecl* object = equation_among(preds, 0, unifier->front().value);
    if (!object) continue;
    const Bf::t same_object = Bf::equi(bf_of(variable), bf_of(*object));
    const Bf::t agree = Bf::equi(bf_of(p), bf_of(q));
    s = Bf_set::map([&](const Heap& h) { return Bf::le(h, same_object) ? h & agree : h; }, s);
  }
  return s;
}

/// Keeps the object variables of one predicate apart from those of another.
Ident marked(Ident object_var) { return "$_" + object_var.str(); }

Form with_marked_vars(const PredDecl& p) {
  const auto mark = [](Ident v) { return Binding{v, mk_var(marked(v))}; };
  return subst(Util::map(p.pred_vars, mark), p.pred_form);
}

/// If `p` is `q` with terms for some of its object variables: `q`, and the equations for these.
std::optional<Bf::Numbers> as_instance(const Preds& preds, const PredDecl& p, const PredDecl& q) {
  const auto unifier = is_unifiable(q.pred_vars, with_marked_vars(p), q.pred_form);
  if (!unifier) return std::nullopt;
  Bf::Numbers witness{q.pred_index};
  for (const auto& [v, term] : *unifier) {
    if (skip_types(term) == mk_var(marked(v))) continue;
    if (contains_any_var(term, Util::map(p.pred_vars, marked))) return std::nullopt;
    const PredDecl* equation = equation_among(preds, *free_var_index(v), term);
    if (!equation) return std::nullopt;
    witness.push_back(equation->pred_index);
  }
  return witness;
}

/// Where `p` is an instance of `q` and holds, the tuple with the terms put in satisfies `q` and the
/// heap. It differs from the first tuple only in components of which `p` does not speak.
State require_witnesses(const Preds& preds, const PredDecl& p, State s) {
  const Bf::Numbers may_differ = numbers_where(
      [&](const PredDecl& q) { return !Util::difference(q.pred_vars, p.pred_vars).empty(); });
  for (const PredDecl& q : Util::reversed(preds)) {
    if (eq_preds(p, q)) continue;
    const std::optional<Bf::Numbers> witness = as_instance(preds, p, q);
    if (!witness) continue;
    const Bf::t cube = Bf::conj(Util::map(*witness, Bf::mk_var));
    const Bf::Numbers hidden = Util::concat(may_differ, *witness);
    s = Bf_set::map(
        [&](const Heap& h) { return h & Bf::impl(bf_of(p), Bf::exists(hidden, h & cube)); }, s);
  }
  return s;
}

}  // namespace

State congruence_closure(const Preds& preds, State s) {
  for (const PredDecl& variable : preds) {
    if (!is_variable(variable)) continue;
    for (const PredDecl& p : preds)
      if (!is_variable(p)) s = substitute_equals(preds, variable, p, std::move(s));
  }
  for (const PredDecl& p : preds) s = require_witnesses(preds, p, std::move(s));
  return s;
}

}  // namespace vanto::FenwaAbstraction
