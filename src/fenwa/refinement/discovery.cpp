/*
 * Turns a formula into predicate definitions in stages. `simplify_form` normalises it, `skolemize`
 * frees the universal variables of its conclusions, `AtomCollector` takes it apart into atoms, and
 * `preds_from_atoms` defines a set or state predicate from them. An `Extraction` carries the
 * result between the stages, and the collector reads its universals before adding variables and
 * atoms. The remaining functions work on sequents: they drop assumptions, follow guards by their
 * labels and replace skolem constants.
 */
#include "fenwa/refinement/discovery.h"

#include <algorithm>

#include "decision/cache_key.h"
#include "fenwa/formulas.h"
#include "fenwa/services.h"
#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/decorations.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/old_state.h"
#include "form/rewrite/rules.h"
#include "form/simplifying_builders.h"
#include "form/special_predicates.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "form/variable_elimination.h"
#include "form/walk.h"
#include "util/fresh_names.h"
#include "util/lists.h"

namespace vanto::FenwaRefine {

using namespace FormUtil;
using namespace FenwaPred;
using FenwaUtil::fully_typed;
using FenwaUtil::is_connective;
using FenwaUtil::is_quantifier;

namespace {

// Tells the labels made by `label_guards` from other labels; `is_guard` tests for nothing else.
constexpr std::string_view guard_prefix = "__guard_";

bool is_guard(Form f) {
  std::string label;
  return match(f, labelled(&label, _)) && label.starts_with(guard_prefix);
}

// Variables that `env` lacks get their types from `f` itself, so the rules see a type for them
// too.
Form rewrite(const TypeEnv& env, TermRewrite::Rule rule, Form f) {
  const TypeEnv types = Util::concat(FenwaUtil::vars_outside(env, f), env);
  return TermRewrite::rewrite(Polarity::Goal, {std::move(rule)}, types, f).first;
}

/// An innermost read of an updated field in `term`, outside its binders.
std::optional<Form> find_read_of_update(Form term) {
  // A read under a binder may mention the bound variable, so a case split outside the binder could
  // not express it. The `contains` test merely prunes the search.
  if (term.is_binder() || !term.contains(FieldWrite)) return std::nullopt;
  std::optional<Form> found;
  // The parts are tried before the term itself, which is what makes the result innermost. The
  // lambda both stores the find and reports it.
  if (any_child(term, [&](Form part) { return (found = find_read_of_update(part)).has_value(); }))
    return found;
  if (match(term, app(through_types(op(FieldWrite, _, _, _)), _))) return term;
  return std::nullopt;
}

/// Splits each atom that reads an updated field into the two cases of the read. Unlike a name for
/// the value, that leaves atoms with no more variables than they had.
Form split_reads_of_updates(Form f) {
  // With `f[a := b]` for the updated field, the atom `x = f[a := b] c` becomes `(a = c & x = b) |
  // (~(a = c) & x = f c)`.
  return transform(f, [](Form g, auto& recur) -> Form {
    if (!g.contains(FieldWrite)) return g;
    // Going down to the atoms first keeps the split inside the quantifiers, where the variables of
    // the read are bound.
    if (is_connective(g) || is_quantifier(g) || is_labelled(g)) return map_children(g, recur);
    const std::optional<Form> read = find_read_of_update(g);
    if (!read) return g;
    // The arguments of the update are the old field, the object written to and the value written,
    // in this order.
    const Forms& update = skip_types(read->head()).args();
    const Form object = read->args()[0];
    const Form written = ngsubst({{*read, update[2]}}, g);
    // If both objects are the same term, the read surely hits and the second case is not needed.
    if (equal(update[1], object)) return recur(written);
    const Form hit = mk_eq(update[1], object);
    const Form unchanged = ngsubst({{*read, Form::app(update[0], {object})}}, g);
    // Recurring handles the reads that are left, including one that the old field lays open: `f[a
    // := b][c := d] e` leaves `f[a := b] e` in the second case.
    return recur(mk_or({mk_and({hit, written}), mk_and({mk_not(hit), unchanged})}));
  });
}

// Collects atoms from a formula whose universals are already in `found`, since the constructor
// copies them into the variables. Both arguments are held by reference and must outlive the
// collector.
class AtomCollector {
 public:
  AtomCollector(const TypeEnv& env, Extraction& found) : env_(env), found_(found) {
    found_.vars = Util::concat(TypedIdents{any_}, found_.universals);
  }

  // Ground atoms about objects are recast as sets over the shared variable `any_`: `a = b` gives
  // `a = v` and `b = v`, and reachability from `a` to `b` gives the objects reachable from `a` and
  // the singleton of `b`. Atoms that already have a variable stay whole.
  void visit(Form f) {
    f = skip_decorations(f);
    Form relation, a, b, body;
    TypedIdent x;
    const Form v = mk_typedvar(any_.name, any_.type);
    if (is_connective(f)) {
      for (Form operand : f.args()) visit(operand);
    } else if (match(f, app(through_types(named(rtrancl_pt_name)), &relation, &a, &b)) &&
               is_ground(f)) {
      add(Form::app(f.head(), {relation, a, v}));
      add(mk_eq(b, v));
    } else if (match(f, op(Eq, &a, &b)) && is_object(a)) {
      // A singleton is recognised by the variable on its right.
      if (!is_ground(f)) return add(is_arbitrary(a) ? mk_eq(b, a) : f);
      // Not reached by an equation with a collected variable, which is added above as one atom,
      // turned round if the variable stands on the left.
      add(mk_eq(a, v));
      add(mk_eq(b, v));
    } else if (match(f, op(Elem, &a, &b)) && is_ground(f) && is_object(a)) {
      add(mk_eq(a, v));
      add(mk_elem(v, b));
    } else if (is_quantifier(f) && match(f, binder1(f.binder_kind(), &x, &body)) &&
               is_object_type(x.type)) {
      // The new variable must be listed before the body is visited, or `is_ground` would take
      // atoms about it for ground ones. Quantifiers over other types than objects are kept whole
      // as atoms.
      found_.vars.push_back({Util::fresh_name("v"), x.type});
      visit(subst({{x.name, mk_typedvar(found_.vars.back().name, x.type)}}, body));
    } else {
      add(f);
    }
  }

 private:
  // The answer depends on the variables listed so far, and the list grows with each object
  // quantifier entered.
  bool is_ground(Form f) const { return !contains_any_var(f, found_.vars); }
  bool is_arbitrary(Form term) const { return skip_types(term).is_var() && !is_ground(term); }
  bool is_object(Form term) const { return is_object_type(TypeReconstruct::get_type(env_, term)); }

  // Leaves out atoms that the built-in checker sees to be true or false, as they tell no states
  // apart, and atoms already collected.
  void add(Form atom) {
    const bool is_trivial =
        FenwaUtil::entails_synt(mk_true(), atom) || FenwaUtil::entails_synt(atom, mk_false());
    if (!is_trivial && std::ranges::none_of(found_.atoms, [&](Form f) { return equal(f, atom); }))
      found_.atoms.push_back(atom);
  }

  const TypeEnv& env_;
  Extraction& found_;
  /// The variable of the sets into which an atom about program variables is taken apart.
  const TypedIdent any_ = {Util::fresh_name("v"), mk_object_type()};
};

/// Is `atom` about the pre-state, and otherwise only about `vars` and constants?
bool is_about_prestate(const AtomScope& scope, const TypedIdents& vars, Form atom) {
  // One name of the current state, such as a program variable that is not old, is enough to make
  // the atom fail this test.
  const auto is_timeless = [&](Ident x) {
    return is_oldname(x) || is_interpreted_name(x) || lookup_type(vars, x) ||
           Util::contains(scope.constants, x);
  };
  return std::ranges::any_of(atom.free_names(), is_oldname) &&
         std::ranges::all_of(atom.free_names(), is_timeless);
}

Preds preds_from_atom(const AtomScope& scope, const TypedIdents& all_vars, Form atom) {
  // Free names missing from `all_vars` stay free in the definition.
  TypedIdents vars;
  for (Ident x : Util::reversed(fv(atom)))
    if (const auto type = lookup_type(all_vars, x)) vars.push_back({x, *type});
  if (!std::ranges::all_of(types_of(vars), is_object_type)) return {};

  // The atom `x = v` with variable `v` becomes the set `{v. x = v}`; without variables the body
  // itself is the definition.
  const auto define = [&](Form body, PredProps props) {
    props.inherit_to = scope.points;
    return add_pred_by_def(vars.empty() ? body : Form::binder(Comprehension, vars, body), props);
  };
  // Such an atom gives two predicates, one for the current state and a constant one for the old
  // state. The current one is defined first because the other refers to it by name.
  if (is_about_prestate(scope, vars, atom)) {
    const PredDecl current = define(FenwaUtil::tidy(subst(scope.vardefs, remove_old(atom))), {});
    return {current, define(atom, {.is_const = true, .old_of = current.pred_name})};
  }
  // A closed atom may be an instance of a predicate applied to arguments. Then that predicate and
  // those of its arguments are used instead of a new definition.
  const std::optional<Match> instance = vars.empty() ? form_to_preds({}, atom) : std::nullopt;
  if (!instance) return {define(atom, {})};
  Preds preds = union_preds({instance->pred}, instance->arguments);
  // These did not pass through `define`, so their points are set here.
  for (PredDecl& pred : preds) pred.pred_props.inherit_to = scope.points;
  return preds;
}

}  // namespace

Form simplify(Form f) {
  return transform_bottom_up(f, [](Form g) {
    // A label or type around a truth value would hide the constant from the enclosing connective,
    // so it is dropped. Around anything else it stays.
    if (Form truth; match(g, either(labelled(nullptr, &truth), typed(&truth))))
      return truth.is_const(BoolConst) ? truth : g;
    return PersistentCache::simplify(g, PersistentCache::IntEquations::Evaluate);
  });
}

Form without_pred_names(Form f) { return simplify(FenwaUtil::tidy(unfold_preds(f))); }

// Reachability over updated fields is rewritten before the remaining reads are split into cases.
// Labels other than guard labels are removed on the way, and types are restored last.
Form expand_updates(const TypeEnv& env, Form f) {
  f = keep_guard_labels(rewrite(env, TermRewrite::rewrite_tree(), f));
  f = split_reads_of_updates(FenwaUtil::rewrite_upd_rtrancl(f));
  return fully_typed(env, simplify(elim_quants(f)));
}

Form expand_sets(const TypeEnv& env, Form f) {
  return fully_typed(env, simplify(elim_quants(rewrite(env, TermRewrite::rewrite_sets(), f))));
}

// Gathers the assumptions into one conjunction before the goal, and closes the formula so that
// `elim_quants` can work on the outer variables too. Sets are expanded first, then updates.
Form simplify_form(const TypeEnv& env, Form f) {
  const Sequent s = sequent_of_form(f);
  const Form flat = smk_impl(smk_and(s.assumptions), s.goal);
  return expand_updates(env, expand_sets(env, smk_foralls(FenwaUtil::vars_outside(env, f), flat)));
}

// Only the second argument of a label or implication is entered. A universal variable in an
// assumption may not be freed this way, since the assumption would then speak of a single value.
Form skolemize(Form f) {
  Form a, b;
  if (match(f, either(op(Comment, &a, &b), op(Impl, &a, &b), op(MetaImpl, &a, &b))))
    return Form::app(f.op(), {a, skolemize(b)});
  if (f.op() == And) return map_args(f, skolemize);
  if (!f.is_binder(Forall)) return f;
  const auto constant = [](const TypedIdent& x) {
    return Binding{x.name, mk_typedvar(Util::fresh_name("v"), x.type)};
  };
  return skolemize(subst(Util::map(f.vars(), constant), f.body()));
}

// The order matters: the universals are read off the finished formula, and the collector starts
// from them.
Extraction extract_preds(const TypeEnv& env, Form f) {
  Extraction found = {.formula = fully_typed(env, skolemize(simplify_form(env, f)))};
  found.universals = FenwaUtil::vars_outside(env, found.formula);
  AtomCollector(env, found).visit(found.formula);
  return found;
}

Preds preds_from_atoms(const AtomScope& scope, const TypedIdents& vars, const Forms& atoms) {
  Preds preds;
  for (Form atom : atoms) preds = union_preds(preds_from_atom(scope, vars, atom), preds);
  return preds;
}

// Assumptions are dropped one after another, each test using what the earlier ones left. If `A & B
// --> G` passes without `A`, the next question is whether `G` alone passes.
Form minimize_antecedent(const std::function<bool(Form)>& test, Form f) {
  auto [kept, goal] = sequent_of_form(f);
  if (!kept.empty() && test(smk_impl(smk_and(kept), mk_false()))) goal = mk_false();
  // The loop runs over a copy because `kept` is replaced inside it.
  for (Form assumption : Forms(kept)) {
    const Forms others = Util::set_remove(assumption, kept);
    if (test(smk_impl(smk_and(others), goal))) kept = others;
  }
  return smk_impl(smk_and(kept), goal);
}

Form label_guards(Form guard) {
  // The counter lives as long as the program, so labels from different calls differ. Two conjuncts
  // in the first call get `__guard_1` and `__guard_2`.
  static int last_label = 0;
  return smk_and(Util::map(FenwaUtil::split_conjuncts(remove_comments(guard)), [](Form conjunct) {
    return mk_comment(std::string(guard_prefix) + std::to_string(++last_label), conjunct);
  }));
}

Form keep_guard_labels(Form f) {
  return transform_bottom_up(
      f, [](Form g) { return is_labelled(g) && !is_guard(g) ? g.args()[1] : g; });
}

std::vector<std::string> guard_labels_of(Form f) {
  return Util::map(Util::filter(sequent_of_form(f).assumptions, is_guard),
                   [](Form guard) { return guard.args()[0].string_value(); });
}

Form extract_useful_guards(const std::vector<std::string>& useful, Form f) {
  auto [assumptions, goal] = sequent_of_form(f);
  // Assumptions without a label are kept whatever `useful` says.
  std::erase_if(assumptions, [&](Form a) {
    return is_labelled(a) && !Util::contains(useful, a.args()[0].string_value());
  });
  return smk_impl(smk_and(assumptions), goal);
}

Sequent elim_skolem_consts(const Idents& skolems, const Sequent& s) {
  const auto has_skolem = [&](Form term) { return contains_any_var(term, skolems); };
  Replacements replacements;
  Forms equations, others;
  for (Form assumption : s.assumptions) {
    Form x, y;
    // An equation counts only if exactly one side has a skolem constant; with one on both sides or
    // on neither there is nothing to eliminate.
    const bool defines =
        match(normalize(2, assumption), either(op(Eq, &x, &y), op(Seteq, &x, &y))) &&
        has_skolem(x) != has_skolem(y);
    if (defines) replacements.push_back(has_skolem(x) ? std::pair(x, y) : std::pair(y, x));
    (defines ? equations : others).push_back(assumption);
  }
  // The equations are left out of the replacement. With `c` replaced by `x`, the equation `c = x`
  // would turn into `x = x` and its content would be lost.
  const Sequent rest =
      map_sequent({others, s.goal}, [&](Form f) { return ngsubst(replacements, f); });
  return {Util::concat(equations, rest.assumptions), rest.goal};
}

}  // namespace vanto::FenwaRefine
