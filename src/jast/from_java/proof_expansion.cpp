#include "jast/from_java/proof_expansion.h"

#include <span>

#include "form/builders.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/substitution.h"
#include "form/type_builders.h"
#include "form/walk.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::Javajast {
namespace {

using namespace FormUtil;

/// The checks of `reasons`, then `goal`. The checks are made from the goal, so they are told at its
/// place, where a mistake in the goal is told once for all of them.
Jast::Stmts conclude(const Specs::AnnotForm& goal, const Specs::Hints& from, const Forms& reasons) {
  Jast::Stmts stmts;
  for (Form reason : reasons)
    stmts.push_back(Specs::Assert{{{reason, goal.place}, goal.label}, from});
  stmts.push_back(Specs::Assume{goal});
  return stmts;
}

/// The members of a chain `a | b | c`, which the parser groups to the left.
Forms written_disjuncts(Form f) {
  if (f.op() != Or || f.args().empty()) return {f};
  return Util::concat(written_disjuncts(f.args().front()), std::span(f.args()).subspan(1));
}

/// Case 0 is the second disjunct. After a warning, the whole goal has to be shown.
Form extract_case(std::int64_t number, const Specs::Written& goal) {
  const Form disjunction = skip_decorations(goal.formula);
  const Forms disjuncts = written_disjuncts(disjunction);
  if (disjunction.op() != Or)
    Util::voice().warn(goal.place, "Showedcase has incorrect form: {}",
                       Util::Quote(PrintForm::wr_form(disjunction)));
  else if (number >= std::ssize(disjuncts) - 1)
    Util::voice().warn(goal.place, "Showedcase has incorrect index: {}", number);
  else
    return disjuncts[number + 1];
  return disjunction;
}

bool occurs_under_old(Ident x, Form f) {
  return any_subterm(f, [&](Form g) { return g.op() == Old && g.free_names().contains(x); });
}

bool binds_this(Form f) {
  return any_subterm(
      f, [](Form g) { return g.is_binder() && Util::contains(names_of(g.vars()), this_ident); });
}

/// The existential `goal` with `terms` for its outermost variables, as far as both go.
Form evidence(std::span<const Form> terms, Form goal) {
  if (terms.empty() || !goal.is_binder(Exists) || goal.vars().empty()) return goal;
  const auto [x, type] = goal.vars().front();
  const Form rest = smk_exists({goal.vars().begin() + 1, goal.vars().end()}, goal.body());
  const auto instance = [&, x = x](Form t) {
    return evidence(terms.subspan(1), subst({{x, t}}, rest));
  };

  // `old` would move a substituted term to the pre-state, though it leaves a bound variable alone.
  if (occurs_under_old(x, rest)) {
    const Ident y = Util::fresh_name(x);
    return Form::app(Form::binder(Lambda, {{y, type}}, instance(mk_var(y))), {terms[0]});
  }
  // The declared type goes with the term, or three integers would be three different booleans.
  const bool has_type = !type.has_vars() && !type.has_universe();
  return instance(has_type ? mk_typedform(terms[0], type) : terms[0]);
}

}  // namespace

Jast::Stmts expand(const Specs::Cases& item) {
  Forms reasons{smk_or(item.cases)};
  for (Form condition : item.cases) reasons.push_back(smk_impl(condition, item.form.formula));
  return conclude(item.form, item.from, reasons);
}

Jast::Stmts expand(const Specs::ShowedCase& item) {
  return conclude(item.form, item.from, {extract_case(item.number, item.form)});
}

Jast::Stmts expand(const Specs::Witness& item) {
  // Fields are read at `this` only later, so substitution here cannot see those occurrences.
  if (binds_this(item.form.formula))
    Util::voice().warn(item.form.place, "Witness for a formula that binds 'this': {}",
                       Util::Quote(PrintForm::wr_form(item.form.formula)));
  return conclude(item.form, item.from, {evidence(item.terms, item.form.formula)});
}

Jast::Stmts expand(const Specs::FalseIntro& item) {
  const Specs::AnnotForm& fact = item.form;
  return {Specs::Assert{fact}, Specs::Assert{{{mk_not(fact.formula), fact.place}, fact.label}},
          Specs::Assume{{mk_false()}}};
}

}  // namespace vanto::Javajast
