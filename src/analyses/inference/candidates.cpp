/*
 * Makes guesses at loop invariants out of formulas that the procedure states itself.
 * `get_templates` collects the conjuncts of those formulas; `generate_candidates` varies each of
 * them through `simple_replacement`, which swaps one variable or constant for another member of
 * its equivalence class. Each variant goes through `clean_up`, so that different spellings of a
 * guess can be recognized as one. Nothing here shows that a guess holds.
 */
#include "analyses/inference/candidates.h"

#include "analyses/inference/canonical_form.h"
#include "analyses/inference/filters.h"
#include "analyses/inference/steps.h"
#include "form/builders.h"
#include "form/connectives.h"
#include "form/free_variables.h"
#include "form/substitution.h"
#include "form/walk.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::LoopInvariantInference {

using namespace Ast;
using namespace FormUtil;

namespace {

/// The other free expressions in the class of `e`.
Forms free_equivalents(const EquivClasses& classes, const Expr& e) {
  return Util::map(Util::filter(classes.get_equivalent(e), std::mem_fn(&Expr::is_free)),
                   std::mem_fn(&Expr::form));
}

/// The literals, `null` and the empty set, as far as they occur in `f`; the last found first.
Forms replaceable_constants(Form f) {
  // Operators are constants too, so the kinds that may be replaced have to be listed.
  static constexpr ConstValue kinds[] = {IntConst, BoolConst, StringConst, NullConst,
                                         EmptysetConst};
  return Util::filter(consts(f), [](Form c) { return Util::contains(kinds, c.value()); });
}

/// Binders of `f` may capture variables of `value`: any formula will do for a guess.
Form subst_const(Form constant, Form value, Form f) {
  return transform_bottom_up(f, [&](Form g) { return g == constant ? value : g; });
}

}  // namespace

Forms get_templates(const ProcDef& proc) {
  Forms templates;
  // A stated conjunction is split, so that `p & q` gives two templates and each can be varied
  // without the other.
  for (const Command* step : steps_of(proc.body, LoopTest::First, "get_templates_rec"))
    if (const std::optional<Form> stated = stated_formula(*step))
      templates = Util::union_of(templates, get_conjuncts(*stated));
  return templates;
}

Idents fvs_of_cmd(const Command& c) {
  Idents names;
  for (const Command* step : steps_of(c, LoopTest::First, "fvs_of_cmd_rec")) {
    // The target of an assignment is a name and not a formula, so it has to be added apart from
    // `formulas_of`.
    if (const auto* assign = step->as<VarAssign>())
      names = Util::set_add(assign->target.name, std::move(names));
    for (Form f : formulas_of(*step)) names = Util::union_of(names, fv(f));
  }
  return names;
}

Idents compute_fvs(const ProcDef& proc, const Definitions& definitions, Form pre, Form post) {
  Idents names = fvs_of_cmd(proc.body);
  // The name of a definition is added as well, since its formula need not mention it.
  for (const Definition& def : definitions)
    names = Util::union_of(Util::set_add(def.name, names), fv(def.formula));
  for (Form f : {pre, post}) names = Util::union_of(names, fv(f));
  Util::voice().amsg("FVS: " + Util::join("", names, [](Ident x) { return " " + x.str(); }) + "\n");
  return names;
}

Forms form_of_svs(const Definitions& definitions) {
  return Util::map(definitions, [](const Definition& d) { return mk_def(d.name, d.formula); });
}

// One variable is replaced at a time, the others stay. If n is in the class of x, and y has no
// other equivalents, `x < y` gives just `n < y`. `admitted` judges the value that is put in, not
// the resulting formula.
Forms replace_variables(const EquivClasses& classes, const FormPredicate& admitted, Form f) {
  Forms results;
  for (Ident x : fv(f))
    for (Form value : free_equivalents(classes, {mk_var(x)}))
      if (admitted(value)) results.push_back(clean_up(subst({{x, value}}, f)));
  return results;
}

// All occurrences of the constant change together: with n in the class of 1, `i + 1 < j + 1`
// becomes `i + n < j + n`, and there is no variant that changes one side only.
Forms replace_constants(const EquivClasses& classes, const FormPredicate& admitted, Form f) {
  Forms results;
  for (Form constant : replaceable_constants(f))
    for (Form value : free_equivalents(classes, {constant}))
      if (admitted(value)) results.push_back(clean_up(subst_const(constant, value, f)));
  return results;
}

Forms simple_replacement(const EquivClasses& classes, Form f) {
  const auto any = [](Form) { return true; };
  const Forms for_variables = replace_variables(classes, any, f);
  // The two lists can overlap, and cleaning can make different replacements equal, so repetitions
  // are removed at the end.
  return Util::remove_dups(Util::concat(for_variables, replace_constants(classes, any, f)));
}

Forms instantiate_template(const EquivClasses& classes, Form f) {
  // Other formulas, and a quantifier that binds nothing, have no instances.
  if (!f.is_binder(Forall) || f.vars().empty()) return {};
  const Ident x = f.vars().front().name;
  return map_forms(free_equivalents(classes, {mk_var(x), TypedIdents{}}), [&](Form value) {
    return subst({{x, value}}, f.body());
  });
}

// Unlike the replacements, these instances are neither cleaned nor freed of repetitions.
Forms heuristically_generate(const EquivClasses& classes, const Forms& templates) {
  Forms instances;
  for (Form f : templates) Util::append(instances, instantiate_template(classes, f));
  return instances;
}

Forms generate_candidates(const Vocabulary& vocabulary, const LoopState& state,
                          const EquivClasses& classes, const Forms& templates) {
  // Starts with all formulas already decided on, so none of them is proposed again. Membership is
  // tested on cleaned candidates, so the formulas in `state` have to be in the same form to be
  // recognized.
  FormSet seen(state.accepted.begin(), state.accepted.end());
  seen.insert(state.rejected.begin(), state.rejected.end());
  Forms backwards;
  for (Form f : templates)
    for (Form candidate : Util::reversed(simple_replacement(classes, f)))
      if (seen.insert(candidate).second) backwards.push_back(candidate);
  return filter_candidates(vocabulary, Util::reversed(backwards));
}

}  // namespace vanto::LoopInvariantInference
