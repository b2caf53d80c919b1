// Predicates in formulas: their definitions, and formulas as instances of them.
#include <fmt/core.h>

#include "fenwa/predicates.h"
#include "fenwa/services.h"
#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "form/unification.h"
#include "util/lists.h"

namespace vanto::FenwaPred {
namespace {

using namespace FormUtil;

Form typed_name(const PredDecl& p) { return mk_typedvar(p.pred_name, pred_type(p)); }

// Such a predicate stands for a program variable of the same name; get_pred_defs leaves it out, as
// its equation would only say `b = b`.
bool is_own_definition(const PredDecl& p) { return equal(p.pred_def, mk_var(p.pred_name)); }

/// The matches, still without their arguments.
std::vector<Match> unify_with_each(const Preds& preds, const Idents& bound, Form f) {
  std::vector<Match> matches;
  // Later entries of `preds` are tried first, so the matches come out in reverse order of the
  // list.
  for (const PredDecl& p : Util::reversed(preds)) {
    if (auto unifier = is_unifiable(Util::concat(get_pred_free_vars(p), bound), p.pred_form, f))
      matches.push_back({p, std::move(*unifier)});
  }
  return matches;
}

// Bindings that need a predicate of their own: those to anything but an allowed variable. With x
// allowed, v0 := x is dropped, while v0 := null is kept.
SubstMap proper_bindings(const Idents& allowed, const Match& m) {
  return Util::filter(m.unifier, [&](const Binding& binding) {
    const Form term = skip_types(binding.value);
    return !term.is_var() || !Util::contains(allowed, term.name());
  });
}

Match with_arguments(const Idents& allowed, Match m) {
  for (const auto& [x, term] : proper_bindings(allowed, m)) {
    // For v0 bound to a term t this is {v0. t = v0}; for v1 it is {v0 v1. t = v1}. Looking up the
    // definition may add a new predicate to the global table.
    const Form def = set_of(1, mk_eq(term, mk_typedvar(x, mk_object_type())));
    m.arguments.insert(m.arguments.begin(), add_pred_by_def(def));
  }
  return m;
}

std::string flag(bool holds, std::string_view name) {
  return fmt::format("{}{}, ", holds ? "" : "~", name);
}

template <class List, class Show>
std::string listing(std::string_view title, const List& items, Show show) {
  if (items.empty()) return "";
  std::string text;
  for (const auto& item : items) text += fmt::format("{}, ", show(item));
  return fmt::format("{}: {{{}}}, ", title, text);
}

}  // namespace

Type pred_type(const PredDecl& p) {
  // State predicates are plain truth values; the others are sets of objects, or of tuples from
  // arity 2 on.
  if (is_state_pred(p)) return mk_bool_type();
  if (p.pred_arity == 1) return mk_objset_type();
  return mk_set_type(mk_product_type(Types(p.pred_arity, mk_object_type())));
}

Form pred_formula(const PredDecl& p) {
  // A singleton is expressed as membership of v0 in the named set, which keeps its defining term
  // out of the formula.
  return is_singleton(p) ? mk_elem(free_var(0), typed_name(p)) : p.pred_form;
}

Form get_pred_def(const PredDecl& p) { return mk_eq(typed_name(p), p.pred_def); }

Forms get_pred_defs(const Preds& preds) {
  Forms defs;
  for (const PredDecl& p : preds)
    if (!is_own_definition(p)) defs.push_back(get_pred_def(p));
  return Util::reversed(defs);
}

Forms get_all_defs() { return get_pred_defs(get_all_preds()); }

// Keeps the predicate names in `f` and puts the definitions of the whole table before it as
// assumptions; unfold_preds replaces the names instead.
Form concretize_preds(Form f) { return smk_impl(smk_and(get_all_defs()), f); }

Form unfold_preds(Form f) {
  SubstMap defs;
  // Definitions are gathered for the names in `f` itself, so a predicate that is mentioned only
  // inside one of those definitions is not unfolded.
  for (Ident name : f.free_names())
    if (const PredDecl* p = search(name)) defs.push_back({name, p->pred_def});
  return subst(defs, f);
}

std::vector<Match> match_form(const Preds& preds, const Idents& bound, const Idents& allowed,
                              Form f) {
  return Util::map(unify_with_each(preds, bound, f),
                   [&](const Match& m) { return with_arguments(allowed, m); });
}

std::optional<Match> form_to_preds(const Idents& allowed, Form f) {
  const std::vector<Match> matches = unify_with_each(get_all_preds(), {}, f);
  if (matches.empty()) return std::nullopt;
  // A match that needs no arguments is preferred, since with_arguments can enlarge the table.
  // Failing that, the match with the newest predicate is taken.
  for (const Match& m : matches)
    if (proper_bindings(allowed, m).empty()) return m;
  return with_arguments(allowed, matches.front());
}

// Records combinations of `p` with other predicates that cannot hold together. If p entails q,
// then p & ~q is empty; if ~p entails q, then ~p & ~q is. The cubes are joined to the shared set,
// so earlier ones remain, and an entailment that the syntactic test misses merely adds nothing.
void compute_empty_cubes(const PredDecl& p) {
  using FenwaUtil::entails_synt;
  for (const PredDecl& q : get_all_preds()) {
    if (eq_preds(p, q)) continue;
    if (entails_synt(p.pred_form, q.pred_form)) {
      empty_cubes() |= bf_of(p) & ~bf_of(q);
    } else if (entails_synt(q.pred_form, p.pred_form)) {
      empty_cubes() |= ~bf_of(p) & bf_of(q);
    } else if (entails_synt(smk_not(p.pred_form), q.pred_form)) {
      empty_cubes() |= ~bf_of(p) & ~bf_of(q);
    } else if (entails_synt(q.pred_form, smk_not(p.pred_form))) {
      empty_cubes() |= bf_of(p) & bf_of(q);
    }
  }
}

std::string print_pred_decl(const PredDecl& p) {
  // get_ident throws for a predicate that is not a variable, hence the test; a singleton given by
  // another term is shown with `_`.
  const std::string object = is_variable(p) ? get_ident(p).name.str() : "_";
  return fmt::format(
      "{}\n\t [{}{}{}{}{}index: {}]\n", PrintForm::wr_form(mk_def(p.pred_name, p.pred_def)),
      flag(is_const(p), "isConst"),
      flag(is_singleton(p), is_singleton(p) ? "isSingleton " + object : "isSingleton"),
      flag(is_old(p), "isOld"),
      listing("inherit to", p.pred_props.inherit_to, [](ProgramPoint pp) { return pp.number; }),
      listing("depends on", get_deps(p), [](Ident name) { return name.str(); }), p.pred_index);
}

}  // namespace vanto::FenwaPred
