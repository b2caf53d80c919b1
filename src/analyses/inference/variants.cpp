/*
 * Makes new formulas out of given ones by swapping a leaf or subformula for a member of its
 * equivalence class, by dropping a conjunct or by weakening a premise. `iterate_exprs` writes its
 * results back into the classes, so a later call can build on an earlier one. The other functions
 * that take the classes only read them and return lists.
 */
#include "analyses/inference/variants.h"

#include "analyses/inference/candidates.h"
#include "analyses/inference/canonical_form.h"
#include "analyses/inference/filters.h"
#include "form/match.h"
#include "form/simplifying_builders.h"
#include "form/walk.h"
#include "util/lists.h"

namespace vanto::LoopInvariantInference {

using namespace FormUtil;

namespace {

// Cleaning up comes first, so that two formulas that differ only before it count as duplicates.
Forms distinct_canonical_forms(const Forms& fs) {
  return Util::remove_dups(map_forms(fs, clean_up));
}

/// `f` with `child` for its direct subterm at `position`.
Form with_child(Form f, std::size_t position, Form child) {
  // The count relies on `map_children` visiting the children in the same order as the caller
  // numbered them.
  std::size_t i = 0;
  return map_children(f, [&](Form old) { return i++ == position ? child : old; });
}

}  // namespace

Exprs smart_replacement(const EquivClasses& classes, Form f) {
  const Forms for_variables = replace_variables(classes, is_simple_expr, f);
  const Forms all = Util::concat(replace_constants(classes, is_simple_expr, f), for_variables);
  return Util::map(Util::filter(Util::remove_dups(all), not_constant),
                   [](Form g) { return Expr{g}; });
}

void iterate_expr(EquivClasses& classes, const Expr& e) {
  if (!e.is_free() || is_simple_expr(e.form)) return;
  // The variants must be computed before the class is reopened and grows, so that they come from
  // the classes as they were.
  const Exprs variants = smart_replacement(classes, e.form);
  classes.reopen(e);
  for (const Expr& variant : variants) classes.add_to_equiv_class(variant);
}

void iterate_exprs(EquivClasses& classes) {
  // The loop runs over a copy because `iterate_expr` changes `classes`; expressions added
  // meanwhile wait for the next call.
  const EquivClasses before = classes;
  for (const Exprs& members : before.classes())
    for (const Expr& e : members) iterate_expr(classes, e);
}

Forms weaken_formula(Form f) {
  if (f.op() != And) return {f};
  Forms weaker;
  // From a & b & c come b & c, a & c and a & b, in that order.
  for (std::ptrdiff_t dropped = 0; dropped < std::ssize(f.args()); ++dropped) {
    Forms rest = f.args();
    rest.erase(rest.begin() + dropped);
    weaker.push_back(smk_and(rest));
  }
  return weaker;
}

Forms strengthen_formula(Form f) {
  if (f.is_binder())
    return map_forms(strengthen_formula(f.body()), [&](Form g) { return with_child(f, 0, g); });
  Form p, q;
  // For a & b --> c the result is a & b --> c itself, from the unchanged conclusion, then b --> c
  // and a --> c. Callers must expect the original among the results, possibly twice.
  if (!match(f, op(Impl, &p, &q))) return {f};
  return Util::concat(map_forms(strengthen_formula(q), [&](Form g) { return smk_impl(p, g); }),
                      map_forms(weaken_formula(p), [&](Form g) { return smk_impl(g, q); }));
}

Forms get_subst(const EquivClasses& classes, const Scope& scope, Form f) {
  Forms usable;
  for (const Expr& e : classes.get_equiv_class(expr_of_form(scope, f)))
    if (e.is_free() || Util::difference(*e.bindings, scope).empty()) usable.push_back(e.form);
  return distinct_canonical_forms(usable);
}

Forms subst_one_expr(const EquivClasses& classes, const Scope& scope, Form f) {
  Forms variants = get_subst(classes, scope, f);
  // Under a binder its own variables join the scope, so members that mention them become usable
  // there but not above it.
  const Scope inner = f.is_binder() ? current_scope(scope, f.vars()) : scope;
  std::size_t position = 0;
  for_each_child(f, [&](Form child) {
    for (Form variant : subst_one_expr(classes, inner, child))
      variants.push_back(with_child(f, position, variant));
    ++position;
  });
  return distinct_canonical_forms(variants);
}

}  // namespace vanto::LoopInvariantInference
