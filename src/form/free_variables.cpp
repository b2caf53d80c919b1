/*
 * Collects names and constants by walking a formula, and uses what a form reports of itself
 * (`free_names`, `has_binder`, `contains`) to stop early or skip subterms. The collectors gather
 * in order of visit and reverse at the end, so callers depend on the order of traversal.
 * `ids_in_use` feeds the result of `fv` into `bound_variables`.
 */
#include "form/free_variables.h"

#include <algorithm>
#include <unordered_set>

#include "form/match.h"
#include "form/scoped_memo.h"
#include "form/type_builders.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::FormUtil {

Idents fv(Form f) {
  const std::size_t count = f.free_names().size();
  Idents found;
  std::unordered_set<Ident> seen;
  // Each step answers whether all have been found.
  transform_scoped<bool>(f, [&](Form g, auto& walk) -> bool {
    // A true answer ends the search through `any_of` and `||`. For `g x y` the walk meets x, y, g,
    // so the result is g, y, x.
    if (g.is_binder()) return walk.enter(g);
    if (g.is_typed()) return walk(g.inner());
    if (g.is_app()) return std::ranges::any_of(g.args(), std::ref(walk)) || walk(g.head());
    if (g.is_var() && !walk.is_bound(g.name()) && seen.insert(g.name()).second)
      found.push_back(g.name());
    return found.size() == count;
  });
  return Util::reversed(found);
}

Idents fv_by_type(const TypeEnv& env, const Types& types, Form f) {
  return Util::filter(fv(f), [&](Ident x) {
    if (const auto type = lookup_type(env, x)) return Util::contains(types, *type);
    Util::voice().warn_unplaced("missing type for variable {}", x);
    return true;
  });
}

bool contains_any_var(Form f, const Idents& xs) {
  return std::ranges::any_of(xs, [&](Ident x) { return contains_var(f, x); });
}

bool contains_any_var(Form f, const TypedIdents& xs) { return contains_any_var(f, names_of(xs)); }

// For names x, z and `ALL x y. EX x. p` the backward walk meets x, then y; x leaves `names`, and
// the result is z, y, x.
Idents bound_variables(Idents names, Form f) {
  // Going backwards, the last binding of a name is met first, and a shared subterm adds nothing.
  Idents backwards;
  std::unordered_set<Ident> bound;
  FormSet visited;
  const auto visit = [&](const auto& self, Form g) -> void {
    if (!g.has_binder() || !visited.insert(g).second) return;
    for_each_child_backwards(g, [&](Form child) { self(self, child); });
    if (!g.is_binder()) return;
    for (const TypedIdent& v : Util::reversed(g.vars()))
      if (bound.insert(v.name).second) backwards.push_back(v.name);
  };
  visit(visit, f);
  std::erase_if(names, [&](Ident x) { return bound.contains(x); });
  return Util::concat(names, Util::reversed(backwards));
}

Idents ids_in_use(Form f) { return bound_variables(fv(f), f); }

// Nothing here drops duplicates; that each constant comes once rests on `for_each_subterm`.
Forms consts(Form f) {
  Forms found;
  for_each_subterm(f, [&](Form g) {
    if (g.is_const()) found.push_back(g);
  });
  return Util::reversed(found);
}

bool has_const(Form constant, Form f) {
  // The first test compares only the kind of constant, so another integer passes it; the walk then
  // compares the whole constant.
  return f.contains(constant.value()) && any_subterm(f, [&](Form g) { return g == constant; });
}

bool is_binder_free(const Forms& fs) { return std::ranges::none_of(fs, &Form::has_binder); }

// An annotation around a lambda is not skipped, so such a formula yields false.
bool lambda_or_no_binder(Form f) { return skip_labels(f).is_binder(Lambda) || is_binder_free(f); }

}  // namespace vanto::FormUtil
