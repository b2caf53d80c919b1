/*
 * Leaves out assumptions that seem to have no bearing on the goal, so that a prover gets a smaller
 * sequent. The slicers choose by free names and their types; slice applies several in a chain,
 * while slice_and_prove keeps each stage and tries the smallest first. A proof from fewer
 * assumptions holds for the full sequent too, but a counter-model does not carry over.
 */
#include "decision/slice.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "form/builders.h"
#include "form/decorations.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/substitution.h"
#include "form/type_builders.h"
#include "util/debug.h"
#include "util/lists.h"

namespace vanto::Slice {
namespace {

using namespace FormUtil;

using Names = std::unordered_set<Ident>;

bool meets(const auto& xs, const Names& names) {
  return std::ranges::any_of(xs, [&](Ident x) { return names.contains(x); });
}

void add_all(Names& names, const auto& xs) { names.insert(xs.begin(), xs.end()); }

// Reads `x : S`, `x = S` or `S = x` as a definition of the variable x. An equation counts only if
// x has a set type, and an x without a type in `env` throws NotFound.
std::optional<Binding> get_def(const TypeEnv& env, Form f) {
  Ident x;
  Form term;
  f = normalize(1, f);
  if (match(f, op(Elem, var(&x), &term))) return Binding{x, term};
  if (!match(f, op_commuted(Eq, var(&x), &term))) return std::nullopt;
  const std::optional<Type> type = lookup_type(env, x);
  if (!type) throw NotFound();
  return is_set_type(*type) ? std::optional(Binding{x, term}) : std::nullopt;
}

/// Repeats `pass`, which moves some of the assumptions out of `pending` and returns them, until it
/// takes none. Those taken later come first, and `kept` last.
Forms take_in_passes(Forms pending, Forms kept, const auto& pass) {
  for (Forms taken; !(taken = pass(pending)).empty();) kept = Util::concat(taken, kept);
  return kept;
}

/// Moves out of `fs` those that `wanted` picks, asking about each once and in order.
Forms take_if(Forms& fs, const auto& wanted) {
  Forms taken, left;
  for (Form f : fs) (wanted(f) ? taken : left).push_back(f);
  fs = std::move(left);
  return taken;
}

Idents objects_of(const TypeEnv& env, Form f) { return fv_by_type(env, {mk_object_type()}, f); }

}  // namespace

// Formulas that are not definitions are all kept. With a goal about A, `A = B` stays because A is
// relevant and `B = E` because B is used, while `C = D` goes if nothing else mentions C.
Forms slice_default(const TypeEnv& env, const Sequent& s) {
  Names relevant;
  add_all(relevant, s.goal.free_names());
  return take_in_passes(Util::reversed(s.assumptions), {}, [&](Forms& pending) {
    Names used;
    for (Form f : pending) {
      const std::optional<Binding> def = get_def(env, f);
      add_all(used, (def ? def->value : f).free_names());
    }
    // The assumptions are asked from last to first, and this turns those taken back into their
    // original order.
    return Util::reversed(take_if(pending, [&](Form f) {
      const std::optional<Binding> def = get_def(env, f);
      if (!def) return true;
      // This happens while the pass runs, so definitions asked later in the same pass already see
      // the new name.
      if (meets(def->value.free_names(), relevant)) relevant.insert(def->name);
      return relevant.contains(def->name) || used.contains(def->name);
    }));
  });
}

// Relevance spreads: with x in the goal, an assumption about x and y makes y significant, and then
// one about y and z is taken too. Assumptions without object variables are kept.
Forms slice_obj_vars(const TypeEnv& env, const Sequent& s) {
  Names significant;
  add_all(significant, objects_of(env, s.goal));
  Forms about_objects = s.assumptions;
  const Forms others = take_if(about_objects, [&](Form f) { return objects_of(env, f).empty(); });
  return take_in_passes(about_objects, others, [&](Forms& pending) {
    return Util::reversed(take_if(pending, [&](Form f) {
      const Idents objects = objects_of(env, f);
      if (!meets(objects, significant)) return false;
      add_all(significant, objects);
      return true;
    }));
  });
}

// Here relevance does not spread: an assumption about y and z is dropped if the goal mentions only
// x.
Forms slice_obj_vars2(const TypeEnv& env, const Sequent& s) {
  const Idents significant = objects_of(env, s.goal);
  Forms about_objects = s.assumptions;
  const Forms others = take_if(about_objects, [&](Form f) { return objects_of(env, f).empty(); });
  std::erase_if(about_objects, [&](Form f) { return !contains_any_var(f, significant); });
  return Util::concat(Util::reversed(others), about_objects);
}

Forms slice_obj_sets(const TypeEnv& env, const Sequent& s) {
  return Util::filter(s.assumptions, [&](Form f) {
    const Idents sets = fv_by_type(env, {mk_objset_type()}, f);
    return sets.empty() || contains_any_var(s.goal, sets);
  });
}

Sequent slice(const std::vector<Slicer>& slicers, const TypeEnv& env, Sequent s) {
  // A goal of False has no names to choose by, so the assumptions stay whole.
  if (s.goal == mk_false()) return s;
  for (Slicer slicer : slicers) s.assumptions = slicer(env, s);
  return s;
}

Verdict slice_and_prove(const std::vector<Slicer>& slicers, const TypeEnv& env,
                        const std::function<Verdict(const Sequent&)>& prover, const Sequent& s) {
  std::vector<Sequent> slices;
  for (Slicer slicer : slicers) {
    // Each slicer starts from the slice before it, so the last slice is the smallest. `s` itself
    // is tried only if the first slicer leaves it unchanged.
    const Sequent next{slicer(env, slices.empty() ? s : slices.back()), s.goal};
    if (slices.empty() || next != slices.back()) slices.push_back(next);
  }
  for (const Sequent& part : Util::reversed(slices)) {
    Debug::lmsg(4, "Trying another slice...\n");
    if (part.assumptions.size() < s.assumptions.size()) {
      Debug::msg("\n");
      Debug::msg([&] { return "Trying to prove:\n" + string_of_sequent(part) + "\n"; });
    }
    // Any other verdict just leads on to the next larger slice.
    if (prover(part) == Verdict::Valid) return Verdict::Valid;
  }
  return Verdict::Unknown;
}

}  // namespace vanto::Slice
