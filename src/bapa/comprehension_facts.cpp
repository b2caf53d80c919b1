/*
 * Replaces counted set comprehensions by set variables and recovers facts about them by asking SMT
 * solvers. The comprehensions are first extracted from the sequent; an approximation of the
 * sequent then serves as the context for all queries. For each pair of sets, and for each free
 * variable and set of fitting type, a helper states what inclusion or membership would mean
 * without the comprehensions. Statements proved from the context come back as assumptions about
 * the set variables. An unproved one is left out, which loses precision but adds nothing wrong.
 */
#include "bapa/comprehension_facts.h"

#include "bapa/simplifier.h"
#include "form/builders.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "smtlib/solvers.h"
#include "util/errors.h"
#include "util/format.h"
#include "util/fresh_names.h"
#include "util/lists.h"

namespace vanto::CardSetComp {

using namespace FormUtil;
using LargeFormUtils::ComprehensionMap;
using LargeFormUtils::mapVarType;
using PrintForm::wr_form;

namespace {

Form annotated(const TypedIdent& x) { return mk_typedvar(x.name, x.type); }

// Each call runs at least one solver. An `Unknown` counts as no.
bool follows(const Forms& context, Form statement, const Common::Options& options) {
  return simplify_sequent_wo_set_compr({context, statement}, options) == Verdict::Valid;
}

/// One list of variables for two binders, and the renamings of their bodies to it.
struct Alignment {
  // The renamings list only variables whose name changes; an empty one means that the body fits as
  // it is.
  TypedIdents vars;
  SubstMap first, second;
};

/// Could `name` not be bound in place of the `i`th variable of `binder`?
bool is_taken(Ident name, Form binder, std::size_t i) {
  // Binding a name that the body already uses would capture it, and a later variable of the same
  // binder would clash with it.
  return contains_var(binder.body(), name) ||
         std::any_of(binder.vars().begin() + i + 1, binder.vars().end(),
                     [&](const TypedIdent& var) { return var.name == name; });
}

std::optional<Alignment> gen_new_varlist(Form first, Form second) {
  if (first.vars().size() != second.vars().size()) return std::nullopt;
  Alignment alignment;
  for (std::size_t i = 0; i < first.vars().size(); ++i) {
    const TypedIdent x = first.vars()[i], y = second.vars()[i];
    if (!equal_types(x.type, y.type)) return std::nullopt;
    // Keeps a name of either side if the other can take it. For `(x, y)` against `(y, x)`, the
    // first position can use neither: `x` is bound later in the second binder and `y` later in the
    // first. Both then get a fresh name made from `xy`.
    const Ident common = x.name == y.name || !is_taken(x.name, second, i) ? x.name
                         : !is_taken(y.name, first, i)
                             ? y.name
                             : Util::fresh_name(x.name.str() + y.name.str());
    alignment.vars.push_back({common, x.type});
    if (common != x.name) alignment.first.push_back({x.name, mk_var(common)});
    if (common != y.name) alignment.second.push_back({y.name, mk_var(common)});
  }
  return alignment;
}

}  // namespace

Sequent remove_toplevel_cardinalities_of_finite_comprehensions(const Sequent& s,
                                                               const mapVarType& env,
                                                               const Common::Options& options) {
  const auto extracted = LargeFormUtils::extract_cardinalities_of_comprehensions_of_sequent(s);
  if (!extracted) return s;
  // The context holds in every counter-model of `s`, and so does whatever follows from it.
  const Sequent& rough = extracted->approximation;
  // The negated goal may serve as a hypothesis although the facts found end up as plain
  // assumptions: where the goal holds, the sequent holds anyway.
  const Forms context =
      Util::concat(Forms{simplify_form_for_bapa(mk_not(rough.goal))}, rough.assumptions);
  const Forms memberships =
      membership_relations_between_freevars_and_freshsymb(context, env, extracted->sets, options);
  const Forms inclusions =
      subset_relations_between_fresh_setsymb(context, extracted->sets, options);
  const Sequent& named = extracted->with_variables;
  // The membership facts come back with the last one first, so reversing restores the order of
  // discovery; the inclusions keep theirs reversed. The negated goal itself is not added.
  return {Util::concat(Util::reversed(memberships), inclusions, named.assumptions), named.goal};
}

Verdict simplify_sequent_wo_set_compr(const Sequent& s, const Common::Options& options) {
  // Z3 runs only if CVC has not proved the sequent.
  const bool proved = SmtCvcl::cvcl_prove(SmtCvcl::Quiet::No, s, options) == Verdict::Valid ||
                      SmtCvcl::z3_prove(s, options) == Verdict::Valid;
  return proved ? Verdict::Valid : Verdict::Unknown;
}

Forms subset_relations_between_fresh_setsymb(const Forms& context, const ComprehensionMap& sets,
                                             const Common::Options& options) {
  Forms facts;
  for (auto first = sets.begin(); first != sets.end(); ++first) {
    // Each unordered pair is visited once, with up to two queries. Four sets of one type make 6
    // pairs and at most 12 queries, each of which may run both solvers.
    for (auto second = std::next(first); second != sets.end(); ++second) {
      if (!equal_types(first->second.type, second->second.type)) continue;
      const auto statements =
          subset_relations_between_two_comprehensions(first->first, second->first);
      if (!statements) continue;
      // Both directions are asked even if the first succeeds, since only the two together give
      // equality.
      const bool forth = follows(context, statements->first, options);
      const bool back = follows(context, statements->second, options);
      const Form a = annotated(first->second), b = annotated(second->second);
      if (forth || back)
        facts.push_back(forth && back ? mk_seteq(a, b)
                        : forth       ? mk_subseteq(a, b)
                                      : mk_subseteq(b, a));
    }
  }
  return Util::reversed(facts);
}

Forms membership_relations_between_freevars_and_freshsymb(const Forms& context,
                                                          const mapVarType& env,
                                                          const ComprehensionMap& sets,
                                                          const Common::Options& options) {
  // Candidates for membership are the free variables of the context, with their types.
  const TypeEnv vars =
      LargeFormUtils::list_of_mapVarType(LargeFormUtils::typed_fv_set_of_formlist(context, env));
  Forms facts;
  for (const auto& [comprehension, set] : sets) {
    for (const TypedIdent& x : vars) {
      if (!LargeFormUtils::is_type_a_set_of(set.type, x.type)) continue;
      const auto statements =
          membership_relations_between_a_freevar_and_a_freshsetsymb(x, comprehension);
      if (!statements) continue;
      const Form membership = mk_elem(annotated(x), annotated(set));
      // Non-membership is asked only if membership was not proved, so a contradictory context,
      // from which both follow, yields just one fact.
      if (follows(context, statements->first, options)) {
        facts.push_back(membership);
      } else if (follows(context, statements->second, options)) {
        facts.push_back(mk_not(membership));
      }
    }
  }
  return Util::reversed(facts);
}

std::optional<std::pair<Form, Form>> subset_relations_between_two_comprehensions(Form first,
                                                                                 Form second) {
  if (!first.is_binder(Comprehension) || !second.is_binder(Comprehension)) {
    throw Failure(
        fmt::format("subset_relations_between_two_comprehensions has to receive a pair of "
                    "comprehensions, but it has received ({}\n,{}.\n",
                    wr_form(first), wr_form(second)));
  }
  // A comprehension without variables is treated as the empty set, as in the membership test
  // below, so two of them include each other.
  if (first.vars().empty() && second.vars().empty()) return std::pair{mk_true(), mk_true()};
  // Repeated names have to go before the alignment, which renames by name and could not tell two
  // equal ones apart.
  first = remove_equals(first);
  second = remove_equals(second);
  const std::optional<Alignment> alignment = gen_new_varlist(first, second);
  if (!alignment) return std::nullopt;
  const Form p = subst(alignment->first, first.body());
  const Form q = subst(alignment->second, second.body());
  // For `{x. x : A}` and `{y. y : A & y : B}` the common variable is `x`. The second statement, `x
  // : A & x : B --> x : A`, is provable, so the caller records that the second set is included in
  // the first.
  return std::pair{mk_foralls(alignment->vars, mk_impl(p, q)),
                   mk_foralls(alignment->vars, mk_impl(q, p))};
}

std::optional<std::pair<Form, Form>> membership_relations_between_a_freevar_and_a_freshsetsymb(
    TypedIdent x, Form comprehension) {
  if (!comprehension.is_binder(Comprehension)) {
    throw Failure(
        "membership_relations_between_a_freevar_and_a_freshsymb: expected a set formula, but "
        "received " +
        wr_form(comprehension));
  }
  const TypedIdents& vars = comprehension.vars();
  // Nothing is a member of a comprehension without variables: membership is false and its negation
  // true.
  if (vars.empty()) return std::pair{mk_false(), mk_true()};
  // A comprehension over several variables contains tuples, to which a single variable is not
  // compared.
  if (vars.size() > 1 || !equal_types(vars.front().type, x.type)) return std::nullopt;
  // For `{y. y : A}` this gives `x : A`, and its negation for non-membership.
  const Form condition = subst({{vars.front().name, annotated(x)}}, comprehension.body());
  return std::pair{condition, smk_not(condition)};
}

Form remove_equals(Form comprehension) {
  TypedIdents vars;
  Forms conjuncts = {comprehension.body()};
  for (const TypedIdent& var : comprehension.vars()) {
    const std::optional<Type> earlier = lookup_type(vars, var.name);
    // The first occurrence keeps its name, so the body needs no renaming. `{(x, x). p}` becomes
    // `{(x, x1). p & x = x1}` for a fresh `x1`; a third `x` would be equated with the first one as
    // well.
    if (!earlier) {
      vars.push_back(var);
      continue;
    }
    // Equal names with different types could not be equated, so this fails.
    if (!equal_types(*earlier, var.type)) {
      throw Failure(
          fmt::format("remove_equals_aux: in the variable list {}, the variable  {} occurs with "
                      "different types {} and {}.\n",
                      PrintForm::wr_tuple(comprehension.vars()), var.name,
                      PrintForm::wr_type(*earlier), PrintForm::wr_type(var.type)));
    }
    vars.push_back({Util::fresh_name(var.name), var.type});
    conjuncts.push_back(
        Form::app(is_set_type(var.type) ? Seteq : Eq, {annotated(var), annotated(vars.back())}));
  }
  return Form::binder(Comprehension, vars, smk_and(conjuncts));
}

}  // namespace vanto::CardSetComp
