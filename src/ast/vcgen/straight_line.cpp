/*
 * Turns a run of branch-free statements into one formula in two passes. The statement methods,
 * called in execution order, keep the current values in `values_` and append facts, already
 * evaluated, to `steps_`. `precondition` then wraps its goal in those steps from last to first,
 * with no further substitution into them.
 */
#include "ast/vcgen/straight_line.h"

#include "ast/lookup.h"
#include "form/builders.h"
#include "form/match.h"
#include "form/simplifying_builders.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/overloaded.h"

namespace vanto::Vcgen {

using namespace FormUtil;

void StraightLine::assign(Ident x, Form e) {
  // `e` is read in the state before the assignment: after `x := x + 1` twice, `x` stands for `(x +
  // 1) + 1`.
  values_.insert_or_assign(x, evaluate(e));
  // `x` itself is taken out, because a fresh name would overwrite the value just stored.
  if (!definitions_.empty()) rename(Util::difference(defined_affected_by({x}, definitions_), {x}));
}

SubstMap StraightLine::havoc(const Idents& vars) {
  return rename(defined_affected_by(vars, definitions_));
}

void StraightLine::check(Form f) {
  if (reachable_) steps_.emplace_back(Check{evaluate(f)});
}

void StraightLine::assume(Form f) {
  // Later checks are dropped and the goal becomes true, but steps recorded earlier still count.
  if (skip_labels(f) == mk_false()) reachable_ = false;
  if (reachable_) steps_.emplace_back(Assumption{evaluate(f), std::nullopt});
}

void StraightLine::assume_about(Ident x, Form f) {
  if (!reachable_) return;
  const Form value = evaluate(mk_var(x));
  steps_.emplace_back(
      Assumption{evaluate(f), value.is_var() ? std::optional(value.name()) : std::nullopt});
}

Form StraightLine::precondition(Form post) const {
  Form f = reachable_ ? evaluate(post) : mk_true();
  const Overloaded before = {
      [&](const Check& c) {
        return conjoin_goals({c.fact, f});
      },
      [&](const Assumption& a) {
        return a.about ? smk_impl_if_relevant(*a.about, a.fact, f) : smk_impl(a.fact, f);
      },
      [&](const Redefinition& premises) { return assume_needed(premises, f); },
  };
  for (auto step = steps_.rbegin(); step != steps_.rend(); ++step) f = std::visit(before, *step);
  return f;
}

Form StraightLine::evaluate(Form f) const {
  if (values_.empty()) return f;
  SubstMap changed;
  for (Ident x : f.free_names())
    if (const auto it = values_.find(x); it != values_.end()) changed.push_back({x, it->second});
  return subst(changed, f);
}

SubstMap StraightLine::rename(const Idents& vars) {
  SubstMap renaming;
  // Every fresh name is stored before any definition is evaluated, so that the premises relate the
  // new names to each other.
  for (Ident x : Util::remove_dups(vars)) {
    renaming.push_back({x, mk_var(Util::fresh_name(x))});
    values_.insert_or_assign(x, renaming.back().value);
  }
  Redefinition premises;
  for (const auto& [x, fresh] : renaming)
    if (const Ast::Definition* definition = AstUtil::find_definition(x, definitions_))
      premises.push_back({fresh.name(), evaluate(form_of_def(*definition))});
  if (!premises.empty()) steps_.emplace_back(std::move(premises));
  return renaming;
}

Form conjoin_goals(const Forms& goals) {
  // One `False` decides the conjunction, so the first such goal is returned alone with its label.
  const auto hopeless = std::ranges::find(goals, mk_false(), skip_labels);
  return hopeless != goals.end() ? *hopeless : smk_and(goals);
}

Chosen choose_with_deps(const Ast::Definitions& definitions, const Idents& vars, Form f) {
  StraightLine line(definitions);
  SubstMap renaming = line.havoc(vars);
  return {line.precondition(f), std::move(renaming)};
}

Form choose_assign(const Ast::Definitions& definitions, Ident x, Form e, Form f) {
  StraightLine line(definitions);
  line.assign(x, e);
  return line.precondition(f);
}

}  // namespace vanto::Vcgen
