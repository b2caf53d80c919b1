/*
 * Turns Boolean heaps, which are decision diagrams over predicates, into formulas and set
 * expressions. `fold_decisions` walks a diagram, and its callers tell it what to build at a node.
 * The `gamma` functions quantify the resulting formula over the object variables, while the stack
 * context puts the terms of variables in instead. The invariants combine these with equations and
 * facts that inclusion tests read off the heap.
 */
#include "fenwa/abstraction/concretization.h"

#include <unordered_map>

#include "fenwa/options.h"
#include "form/builders.h"
#include "form/simplifying_builders.h"
#include "util/lists.h"

namespace vanto::FenwaAbstraction {
namespace {

using namespace FenwaPred;
using namespace FormUtil;

/// Folds the decision diagram of `h`: `branch` gets a predicate and the results for where it is
/// true and where it is false.
template <class Branch>
Form fold_decisions(const Heap& h, Form everywhere, Form nowhere, Branch branch) {
  using namespace TavikBdd;
  // Results are kept by node number, so a shared subdiagram is converted once. The terminals are
  // entered beforehand, which is what ends the recursion.
  std::unordered_map<int, Form> done{{Bf::top().node(), everywhere},
                                     {Bf::bottom().node(), nowhere}};
  const auto convert = [&](const auto& self, const Heap& g) -> Form {
    if (const auto it = done.find(g.node()); it != done.end()) return it->second;
    const Form yes = self(self, tavik_bddThen(g));
    const Form no = self(self, tavik_bddElse(g));
    return done[g.node()] = branch(get_pred_decl(Bf::index_var(tavik_bddIndex(g))), yes, no);
  };
  return convert(convert, h);
}

Form for_all_objects(Form f) { return smk_foralls(typed_free_var_list(object_arity(f)), f); }

Form at_object(Form object, Form f) { return subst({{free_var_name(0), object}}, f); }

/// Functions of the other `preds` that cover where `p` holds in `h` and where it does not, with as
/// few predicates as greed can make them.
Update get_opt_invs(const Preds& preds, const Heap& h, const PredDecl& p) {
  const auto cover = [&](const Bf::t& literal) {
    // Starts from all that `h` says of the other predicates where the literal holds. Dropping a
    // predicate can only enlarge `f`, and later ones are tested against what is left, so the order
    // of `preds` affects the outcome.
    Bf::t f = Bf::exists({p.pred_index}, project_unknown(preds, h & literal));
    for (const PredDecl& q : Util::reversed(preds)) {
      const Bf::t without_q = Bf::exists({q.pred_index}, f);
      // A set expression has no place for a predicate of another arity.
      if (q.pred_arity != p.pred_arity || Bf::le(h & without_q, literal)) f = without_q;
    }
    return f;
  };
  return {cover(bf_of(p)), cover(~bf_of(p))};
}

Form equation_for(const Preds& preds, const Heap& h, const PredDecl& p) {
  if (is_state_pred(p)) return mk_true();
  const auto [inside, outside] = get_opt_invs(preds, h, p);
  // Within `h`, `p` implies `inside` and its negation implies `outside`, so `p` equals `inside` if
  // the two are disjoint. For the heap `p <-> q` they are `q` and `~q`, which gives `p = q`. For
  // `p --> q` they are `q` and everything, so no equation follows.
  if (!Bf::le(inside, ~outside)) return mk_true();
  return smk_eq(mk_var(p.pred_name), cubes_to_setexp(preds, inside));
}

Form null_facts(const Preds& preds, const Heap& h) {
  // Takes the literals that hold wherever `h` meets null. The one for null itself is dropped, as
  // it would merely say that null is null.
  const Heap literals = Bf::exists({null_index}, Bf::upper_cube(h & bf_of(null_decl())));
  return for_all_objects(at_object(mk_null(), cubes_to_form(OldPreds::Keep, preds, literals)));
}

Form fixed_value(const Heap& h, const PredDecl& p) {
  for (const Bf::t& literal : {bf_of(p), ~bf_of(p)})
    if (Bf::le(h, literal)) return gamma_state(OldPreds::Keep, {p}, literal);
  return mk_true();
}

}  // namespace

Form create_cube(const Preds& preds, const Bf::Cube& cube) {
  Forms literals;
  for (const PredDecl& p : preds) {
    switch (Bf::index_of_cube(cube, Bf::var_index(p.pred_index))) {
      case Bf::Literal::Negative: literals.push_back(smk_not(pred_formula(p))); break;
      case Bf::Literal::Positive: literals.push_back(pred_formula(p)); break;
      case Bf::Literal::Absent: break;
    }
  }
  return mk_and(Util::reversed(literals));
}

Form cubes_to_dnf(OldPreds old, const Preds& preds, const Heap& h) {
  const Preds shown = old == OldPreds::Drop ? Util::filter(preds, std::not_fn(is_old)) : preds;
  Forms cubes;
  // No projection is needed: to leave a literal out of a cube is to quantify its predicate away,
  // and that distributes over the disjunction.
  Bf::foreach_cube(h, [&](const Bf::Cube& cube) { cubes.push_back(create_cube(shown, cube)); });
  return smk_or(Util::reversed(cubes));
}

Form cubes_to_form(OldPreds old, const Preds& preds, const Heap& h) {
  const auto branch = [](const PredDecl& p, Form yes, Form no) {
    const Form holds = pred_formula(p);
    return smk_or({smk_and({holds, yes}), smk_and({smk_not(holds), no})});
  };
  return fold_decisions(restrict_preds(old, preds, h), mk_true(), mk_false(), branch);
}

Form cubes_to_setexp(const Preds& preds, const Heap& h) {
  const auto branch = [](const PredDecl& p, Form yes, Form no) {
    const Form set = mk_var(p.pred_name);
    return smk_cup({smk_cap({set, yes}), smk_cap({mk_setdiff(mk_universe(), set), no})});
  };
  return fold_decisions(project_unknown(preds, h), mk_universe(), mk_emptyset(), branch);
}

Form gamma_state(OldPreds old, const Preds& preds, const Heap& h) {
  return for_all_objects(cubes_to_form(old, preds, h));
}

// The negation stands under the quantifiers, so this is not the negation of `gamma_state`.
// Forgetting predicates enlarges `h`, which makes this claim stronger but `gamma_state` weaker.
Form gamma_not_state(OldPreds old, const Preds& preds, const Heap& h) {
  return for_all_objects(smk_not(cubes_to_form(old, preds, h)));
}

// The quantifiers stay inside the disjuncts: a single heap of `s` has to cover all objects.
Form gamma(OldPreds old, const Preds& preds, const State& s) {
  return smk_or(
      Util::map(Util::reversed(s), [&](const Heap& h) { return gamma_state(old, preds, h); }));
}

Form stack_context(const Preds& preds, const Heap& h) {
  if (!FenwaOptions::instantiation) return gamma_state(OldPreds::Drop, get_all_preds(), h);
  Forms instances;
  for (const PredDecl& p : preds) {
    if (!is_variable(p)) continue;
    // `h` is first narrowed to where the variable's predicate holds, so that the formula, with the
    // variable's term put in, tells what `h` says of that one object.
    instances.push_back(
        at_object(*p.singleton_term, cubes_to_form(OldPreds::Drop, preds, h & bf_of(p))));
  }
  return smk_and(Util::reversed(instances));
}

Context mk_stack_context(const Preds& preds, const Heap& h) {
  // `preds` is captured by value, so the function does not depend on the lifetime of the argument.
  return {h, [preds](const Heap& heap) { return stack_context(preds, heap); }};
}

Forms concretize_old_invariant(const Preds& preds, const Heap& h) {
  Forms equations;
  for (const PredDecl& p : Util::reversed(preds)) {
    if (!is_old(p) || is_singleton(p)) continue;
    equations.push_back(equation_for(preds, h, p));
    equations.push_back(equation_for(preds, h, unold_pred(p)));
  }
  return equations;
}

Form concretize_state_invariant(const Preds& preds, const Heap& h) {
  const Forms fixed =
      Util::map(Util::reversed(preds), [&](const PredDecl& p) { return fixed_value(h, p); });
  return smk_and(Util::concat(Forms{smk_and(fixed), null_facts(preds, h)}, get_pred_defs(preds)));
}

// The fixed values also follow from the second part, but there they are buried in case
// distinctions.
Form concretize_invariant(const Preds& preds, const Heap& h) {
  return smk_and({concretize_state_invariant(preds, h), gamma_state(OldPreds::Keep, preds, h)});
}

}  // namespace vanto::FenwaAbstraction
