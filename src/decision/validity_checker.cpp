#include "decision/validity_checker.h"

#include <algorithm>

#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/match.h"
#include "form/negation_normal_form.h"
#include "form/print_form.h"
#include "form/special_predicates.h"
#include "form/type_builders.h"
#include "form/unlambda.h"
#include "form/variable_elimination.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/settings.h"

namespace vanto::Decider {
namespace {

using namespace FormUtil;

/// New assumptions have the first say in how a variable is defined, so the elimination starts
/// afresh with them. On a long chain of calls that takes cubic time, and earlier definitions stand
/// instead.
constexpr std::size_t max_redone_definitions = 24;

// The splitter asks about every part of a verification condition under ever more assumptions, so
// the two normal forms below are remembered for the whole run.

/// `f` without labels and annotations. Bound variables keep their types, for `ALL x y z. x = y |
/// y = z | x = z` holds of truth values only; but type variables differ by accident, and go.
Form bare(Form f) {
  static MemoisedWalk walk([](Form g, auto& recur) -> Form {
    if (g.is_typed() && is_set_type(g.type()) && g.contains(UniversalSetConst)) {
      // The size of a universe depends on a type that nothing else may show.
      const Form marker = mk_var("::" + PrintForm::wr_type(erase_type_vars(g.type())));
      return Form::app(marker, {recur(skip_types(g))});
    }
    if (g.is_typed() || is_labelled(g)) return recur(g.is_typed() ? g.inner() : g.args()[1]);
    if (!g.has_annotation() && !g.contains(Comment) && !g.has_open_type()) return g;
    if (!g.is_binder()) return map_children(g, recur);
    TypedIdents vars = g.vars();
    for (TypedIdent& x : vars) x.type = erase_type_vars(x.type);
    return Form::binder(g.binder_kind(), vars, recur(g.body()));
  });
  return walk(f);
}

/// Without annotations, `~(A <= B)` of sets becomes `B < A`. That is harmless here: all that the
/// rules below conclude from `B < A` also follows from `~(A <= B)`.
Form normal(Form f) {
  static FormMap<Form> known;
  if (const auto found = known.find(f); found != known.end()) return found->second;
  return known[f] = negation_normal_form(unlambda(f));
}

/// The body of a binder over one variable, with a fresh name for that variable.
Form refresh(Form binder) {
  const Ident x = binder.vars()[0].name;
  return nsubst({{x, mk_var(Util::fresh_name(x))}}, binder.body());
}

auto reaches(Form* relation, Form* from, Form* to) {
  return app(named(rtrancl_pt_name), relation, from, to);
}

bool entails(Form a, Form b);

/// The verdict on a goal that does not depend on the assumption.
std::optional<bool> evaluate(Form b) {
  Form r, x, y;
  std::int64_t m, n;
  if (b == mk_true()) return true;
  if (match(b, op(Eq, int_const(&m), int_const(&n)))) return m == n;
  if (match(b, op(Not, op(Eq, int_const(&m), int_const(&n))))) return m != n;
  if (match(b, either(op(Eq, &x, &y), op(LtEq, &x, &y), reaches(&r, &x, &y))) && equal(x, y)) {
    return true;
  }
  return std::nullopt;
}

bool same_pair(Form a, Form b, Form c, Form d) {
  return (equal(a, c) && equal(b, d)) || (equal(a, d) && equal(b, c));
}

/// Does `a` entail that `relation`, if it is written out, leads in one step from `from` to `to`?
bool entails_step(Form a, Form relation, Form from, Form to) {
  if (!relation.is_binder(Lambda) || relation.vars().size() != 2) return false;
  const TypedIdents& vars = relation.vars();
  return entails(a, subst({{vars[1].name, to}, {vars[0].name, from}}, relation.body()));
}

/// The verdict on `b`, a goal of reachability, if `a` is an equation or a path itself.
std::optional<bool> entails_path(Form a, Form b) {
  Form relation, from, to, r, x, y;
  if (!match(b, reaches(&relation, &from, &to))) return std::nullopt;
  if (match(a, op(Eq, &x, &y))) {
    return same_pair(x, y, from, to) || entails_step(a, relation, from, to);
  }
  if (!match(a, reaches(&r, &x, &y))) return std::nullopt;
  if (!equal(r, relation) || !equal(y, to)) return false;
  if (equal(x, from)) return true;
  // One step to the start of the known path. `next` stands for that start and for nothing else.
  const Form next = mk_var(Util::fresh_name("next"));
  return entails_step(mk_eq(x, next), relation, from, next);
}

bool binds_one(Form f) { return f.is_binder() && f.vars().size() == 1; }

bool bind_alike(Form a, Form b) {
  return binds_one(a) && binds_one(b) && a.binder_kind() == b.binder_kind() &&
         a.vars()[0].name == b.vars()[0].name && equal_types(a.vars()[0].type, b.vars()[0].type);
}

/// A sufficient test, for formulas in negation normal form.
bool entails(Form a, Form b) {
  using std::ranges::all_of, std::ranges::any_of;
  if (a == mk_false()) return true;
  if (const auto verdict = evaluate(b)) return *verdict;
  if (const auto verdict = entails_path(a, b)) return *verdict;

  Form p, q, c, d;
  if (match(a, op(Lt, &p, &q)) && match(b, op(Not, &c)) && c.op() == Eq) {
    return entails(c, mk_eq(p, q));
  }
  if (a.op() == And) return any_of(a.args(), [&](Form part) { return entails(part, b); });
  if (match(a, op(Eq, &p, &q)) &&
      match(b, either(op(Eq, &c, &d), op(LtEq, &c, &d), op(Not, op(Lt, &c, &d))))) {
    return equal(c, d) || same_pair(p, q, c, d);
  }

  if (b.op() == Or) return any_of(b.args(), [&](Form part) { return entails(a, part); });
  if (b.op() == And) return all_of(b.args(), [&](Form part) { return entails(a, part); });
  if (match(b, op(Not, &c)) && c.op() == And) {
    return any_of(c.args(), [&](Form part) { return entails(a, mk_not(part)); });
  }

  if (a.is_binder(Exists) && binds_one(a)) return entails(refresh(a), b);
  if (match(a, op(Not, &p)) && match(b, op(Not, &c))) return entails(c, p);
  if (b.is_binder(Forall) && binds_one(b)) return entails(a, refresh(b));
  if (bind_alike(a, b)) return entails(a.body(), b.body());
  return equal(a, b);
}

}  // namespace

ValidityChecker::ValidityChecker(const Forms& assumptions)
    : assumptions_(map_forms(assumptions, bare)), rest_(assumptions_) {}

ValidityChecker ValidityChecker::assuming(const Forms& more) const {
  ValidityChecker longer(more);
  Util::append(longer.assumptions_, assumptions_);
  if (definitions_.size() <= max_redone_definitions) {
    longer.rest_ = longer.assumptions_;
  } else {
    longer.definitions_ = definitions_;
    longer.rest_ = Util::concat(subst_all(definitions_, longer.rest_), rest_);
  }
  return longer;
}

void ValidityChecker::eliminate_definitions() {
  auto [remainder, found] = elim_free_vars({rest_, mk_true()});
  const Forms values = subst_all(found, Util::map(definitions_, [](Binding b) { return b.value; }));
  for (std::size_t i = 0; i < values.size(); ++i) definitions_[i].value = values[i];
  Util::append(definitions_, found);
  rest_ = std::move(remainder.assumptions);
  antecedent_ = mk_and(map_forms(rest_, normal));
}

bool ValidityChecker::is_assumed(Form goal) const {
  goal = bare(goal);
  return std::ranges::any_of(assumptions_, [&](Form a) { return equal(a, goal); });
}

bool ValidityChecker::proves(Form goal) {
  if (is_assumed(goal)) {
    if (!CmdLine::fenwa) Util::voice().msg("Trivially true.\n");
    return true;
  }
  if (!antecedent_) eliminate_definitions();
  return follows(*antecedent_, bare(goal));
}

/// `entails(fact, normal_goal(goal))`, but it normalises only the parts of the goal that it visits.
/// The goal may be all the rest of a method, and mostly fails at its first conjunct.
bool ValidityChecker::follows(Form fact, Form goal) {
  Form premise, conclusion;
  const bool is_implication = match(goal, op(Impl, &premise, &conclusion));
  if (!is_implication && goal.op() != And) return entails(fact, normal_goal(goal));
  if (fact.op() == And) {
    return std::ranges::any_of(fact.args(), [&](Form part) { return follows(part, goal); });
  }
  if (is_implication) {
    return entails(fact, normal_goal(mk_not(premise))) || follows(fact, conclusion);
  }
  return std::ranges::all_of(goal.args(), [&](Form part) { return follows(fact, part); });
}

Form ValidityChecker::normal_goal(Form goal) {
  if (const auto found = normal_goals_.find(goal); found != normal_goals_.end()) {
    return found->second;
  }
  return normal_goals_[goal] = normal(subst(definitions_, goal));
}

Verdict test_valid(const Sequent& s) {
  return ValidityChecker(s.assumptions).proves(s.goal) ? Verdict::Valid : Verdict::Unknown;
}

bool trivially_true(const Sequent& s) { return ValidityChecker(s.assumptions).is_assumed(s.goal); }

}  // namespace vanto::Decider
