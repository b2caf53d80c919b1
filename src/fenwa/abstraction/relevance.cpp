/*
 * Judges relevance by shared variable names alone, without asking a prover. `is_relevant` computes
 * the cone of a formula once and captures it in the test it returns, which can then be applied to
 * many predicates. `project_irrelevant` negates that test to pick the predicates it quantifies
 * away, while `is_relevant4ec` compares typed variables instead of a cone.
 */
#include "fenwa/abstraction/relevance.h"

#include "fenwa/options.h"
#include "form/annotations.h"
#include "form/free_variables.h"
#include "form/sequent.h"
#include "form/type_builders.h"
#include "util/lists.h"

namespace vanto::FenwaAbstraction {
namespace {

using namespace FenwaPred;
using namespace FormUtil;

Idents names_with_type(Type type, const TypeEnv& env) {
  return names_of(Util::filter(env, [&](const TypedIdent& x) { return x.type == type; }));
}

}  // namespace

Idents cone_of_influence(Form f) {
  const auto [assumptions, goal] = sequent_of_form(f);
  Idents cone = fv(goal);
  if (cone.empty()) return fv(f);
  const std::vector<Idents> groups = Util::map(assumptions, fv);
  // Repeats until a pass adds nothing, because a group passed over early may meet the cone later.
  // From the goal variable x and the groups {y, z} and {x, y}, the first pass adds y, the second
  // z, and the third ends the loop.
  for (std::size_t size = 0; size != cone.size();) {
    size = cone.size();
    for (const Idents& group : groups)
      if (group.size() == 1 || !Util::disjoint(group, cone)) cone = Util::union_of(group, cone);
  }
  return cone;
}

PredTest is_relevant(Form f) {
  return [cone = cone_of_influence(f)](const PredDecl& p) {
    if (!FenwaOptions::shortcuts) return true;
    if (is_old(p)) return false;
    return cone.empty() || p.pred_env.empty() || !Util::disjoint(cone, names_of(p.pred_env));
  };
}

PredTest is_relevant4ec(Form f) {
  const Form query = concretize_preds(f);
  const Idents objects = names_with_type(mk_object_type(), get_annotated_types(query));
  const Idents sets =
      names_with_type(mk_objset_type(), get_annotated_types(sequent_of_form(query).goal));
  return [=](const PredDecl& p) {
    if (is_old(p)) return false;
    const Idents its_objects = names_with_type(mk_object_type(), p.pred_env);
    // Objects settle the question alone when both sides have some; the sets count only otherwise.
    if (!objects.empty() && !its_objects.empty()) return !Util::disjoint(objects, its_objects);
    const Idents its_sets = names_with_type(mk_objset_type(), p.pred_env);
    return its_sets.empty() || !Util::disjoint(sets, its_sets);
  };
}

Heap project_irrelevant(const Preds& preds, Form f, const Heap& h) {
  return Bf::exists(numbers_of(Util::filter(preds, std::not_fn(is_relevant(f)))), h);
}

}  // namespace vanto::FenwaAbstraction
