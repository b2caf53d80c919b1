/*
 * Turns a sequent into a refutation problem for an SMT solver by passing a formula and its type
 * environment through a fixed chain of stages. `process_sequent` runs the chain: preparation, the
 * optional encoding of reachability, then the removal of function values, of sets and tuples, and
 * of updates, and finally the negation of the goal. Several stages drop the type annotations or
 * add symbols, so the environment must travel with the formula, and types are reconstructed from
 * it where a later step needs them.
 */
#include "smtlib/translate.h"

#include "form/abstraction.h"
#include "form/builders.h"
#include "form/connectives.h"
#include "form/decorations.h"
#include "form/fol/translation.h"
#include "form/free_variables.h"
#include "form/print_form.h"
#include "form/reach/fields.h"
#include "form/reach/pure_lists.h"
#include "form/reach/trees.h"
#include "form/rewrite/first_order_shapes.h"
#include "form/rewrite/rules.h"
#include "form/special_predicates.h"
#include "form/substitution.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "form/unlambda.h"
#include "form/variable_elimination.h"
#include "smtlib/skolemize.h"
#include "smtlib/transformations.h"
#include "util/debug.h"
#include "util/errors.h"
#include "util/fresh_names.h"
#include "util/lists.h"

namespace vanto::SmtTranslate {

using namespace FormUtil;
using FolTranslation::remove_rtrancl_card;
using RtranclTranslation::Triggers;
using TypeReconstruct::disambiguate;
using TypeReconstruct::reconstruct_types;
using TypeReconstruct::TypedFormula;

namespace {

constexpr auto debug_id = Debug::register_debug_module("SmtTranslate");

constexpr const char* smt_keywords[] = {"assumption", "extrafuns", "extrapreds", "extrasorts",
                                        "formula",    "logic",     "notes",      "status",
                                        "store",      "select"};

void trace(const char* stage, Form f) {
  Debug::debug_msg(debug_id,
                   [&] { return "\n\n" + std::string(stage) + "...\n" + PrintForm::wr_form(f); });
}

// Rules may introduce new symbols. Callers must continue with the returned environment, because
// the old one lacks their types.
TypedFormula rewrite_goal(const TermRewrite::Rules& rules, const TypeEnv& env, Form f) {
  auto [form, extended] = TermRewrite::rewrite(Polarity::Goal, rules, env, f);
  return {form, std::move(extended)};
}

/// The sequent as one formula without applied lambdas and overloaded operators. The environment
/// has every free variable, because the annotations are dropped on the way.
TypedFormula prepare(const Common::Options& options, Sequent sequent) {
  // Without the option, reachability is removed here at once. With it, the atoms survive until
  // `encode_reachability`, and `remove_function_values` removes what is left afterwards.
  if (!Common::flag_positive(options, "KeepRtrancl")) sequent = remove_rtrancl_card(sequent);
  if (!Common::flag_positive(options, "KeepPointstos")) sequent = remove_pointsto(sequent);
  // Names are sanitized before the types are reconstructed, so that the environment is built with
  // the final names.
  const Form f = sanitize_keywords(sanitize_booleans(form_of_sequent(elim_fv_in_seq(sequent))));
  // The annotation at the top tells the type reconstruction that the whole is a formula.
  TypedFormula typed = reconstruct_types({}, f.is_typed() ? f : Form::typed(f, mk_bool_type()));
  typed.form = disambiguate(unlambda(typed.form, Membership::Expand));
  return typed;
}

/// Nothing if the sequent declares no tree that the encoding can use.
std::optional<TypedFormula> encode_trees(const Common::Options& options,
                                         const TypedFormula& typed) {
  const Sequent sequent = sequent_of_form(typed.form);
  // Only the goal is rewritten here, whereas `encode_fields` rewrites the whole formula. The
  // assumptions are put back as they were, so what they declare still reaches the encoding.
  const auto [goal, env] = rewrite_goal({TermRewrite::rewrite_tree()}, typed.env, sequent.goal);
  const auto triggers = Common::flag_positive(options, "NoTriggers") ? Triggers::Off : Triggers::On;
  try {
    const Form f = remove_comments(form_of_sequent({sequent.assumptions, goal}));
    return TypedFormula{RtranclTreesTranslation::rewrite_rtrancl(f, triggers), env};
  } catch (const InvalidArgument& reason) {
    // This failure is not fatal: the reason is reported, and the empty result makes
    // `encode_reachability` fall back to `encode_fields`. Other exceptions pass through.
    Util::voice().msg(reason.message() + "\n");
    return std::nullopt;
  }
}

TypedFormula encode_fields(const Common::Options& options, const TypedFormula& typed) {
  const auto [f, env] = rewrite_goal({TermRewrite::rewrite_tree()}, typed.env, typed.form);
  // Triggers stay on for both encodings; "NoTriggers" affects only the encoding of trees.
  const auto encode = Common::flag_positive(options, "PureList")
                          ? PureListTranslation::rewrite_rtrancl
                          : RtranclTranslation::rewrite_rtrancl;
  return {encode(remove_comments(f), Triggers::On), env};
}

TypedFormula encode_reachability(const Common::Options& options, const TypedFormula& typed) {
  auto encoded =
      Common::flag_positive(options, "Tree") ? encode_trees(options, typed) : std::nullopt;
  if (!encoded) encoded = encode_fields(options, typed);
  return reconstruct_types(encoded->env, encoded->form);
}

TypedFormula remove_function_values(const TypedFormula& typed) {
  // Runs even when reachability has been encoded, to remove the atoms that the encoding left.
  const Form f = form_of_sequent(remove_rtrancl_card(sequent_of_form(typed.form)));
  trace("Applying rewrite rules", f);
  const auto [pointwise, env] =
      rewrite_goal({TermRewrite::rewrite_function_eq(), TermRewrite::rewrite_pointsto(),
                    TermRewrite::rewrite_FieldRead_FieldWrite()},
                   typed.env, f);
  trace("Rewriting lambdas", pointwise);
  // Lambdas are rewritten on the bare formula. The types are then rebuilt from `env`, which
  // includes the symbols that the rules above have added.
  return reconstruct_types(env, rewriteLambdas(remove_typedform(pointwise)));
}

TypedFormula remove_sets_and_tuples(TypedFormula typed) {
  // These are references into `typed`, so each assignment to `typed` below also updates `f` and
  // `env` for the next step.
  auto& [f, env] = typed;
  trace("Rewriting ite", f);
  f = disambiguate(f);
  if (f.contains(Ite)) {
    // Naming the conditionals extends the environment, so the types are reconstructed before the
    // set rules run.
    typed = rewrite_goal({ite_rule()}, env, f);
    typed = reconstruct_types(env, f);
  }
  trace("Rewriting sets", f);
  typed = rewrite_goal({TermRewrite::rewrite_sets()}, env, elim_quants(f));
  trace("Rewriting set elements", f);
  std::tie(f, env) = TermRewrite::rewrite_elems(f, env);
  trace("Rewriting tuples", f);
  TermRewrite::TupleComponents components;
  std::tie(f, env) = TermRewrite::rewrite_tuples(components, f, env);
  return typed;
}

TypedFormula remove_updates(TypedFormula typed) {
  auto& [f, env] = typed;
  trace("Rewriting into SMT", f);
  // Annotations must go first, because `simple_array_rewrite` throws on them. Running it before
  // `transform` avoids needless case splits: a read at index 5 after a write at index 3 is settled
  // here and never becomes a conditional.
  f = transform(fixed_point_rewrite(simple_array_rewrite, remove_typedform(f)));
  f = form_of_sequent(sequent_of_form(unify_array_reads(f)));
  // `transform` turns the remaining reads of updates into new conditionals, so the rule is needed
  // a second time although `remove_sets_and_tuples` has already applied it.
  if (f.contains(Ite)) typed = rewrite_goal({ite_rule()}, env, f);
  typed = reconstruct_types(env, f);
  // `disambiguate` needs the types that were just reconstructed. Afterwards the annotations are
  // dropped again, and only `env` keeps the types.
  f = remove_typedform(disambiguate(f));
  return typed;
}

Problem refutation_of(const TypedFormula& typed) {
  const Sequent sequent = sequent_of_form(typed.form);
  trace("Processing goal", sequent.goal);
  TypeEnv env;
  // `process_goal` receives the still empty environment, and the types of the earlier stages are
  // appended after it. The assumptions are skolemized with the combined environment.
  const Form negated_goal = process_goal(sequent.goal, env);
  Util::append(env, typed.env);
  trace("Skolemizing assumptions", negated_goal);
  const auto [assumptions, formula] =
      simplify(Sequent{skolemize_assumptions(sequent.assumptions, env), negated_goal});

  const Form all = mk_list(Util::concat(assumptions, Forms{formula}));
  // Earlier stages and `simplify` can eliminate symbols altogether. Those that occur in neither
  // the assumptions nor the formula are dropped, so that they are not declared.
  std::erase_if(env, [&](const TypedIdent& v) { return !contains_var(all, v.name); });
  // The environment is threaded through the assumptions first and the formula last. The order
  // counts, because the array operators take their element type from the last state they were
  // applied to.
  return {process_formula(process_assumptions(env, assumptions), formula), assumptions, formula};
}

}  // namespace

Sequent remove_pointsto(const Sequent& sequent) {
  const Form f = form_of_sequent(sequent);
  // Without points-to atoms the sequent still goes through a formula and back, so both paths
  // return a sequent rebuilt by `sequent_of_form`.
  if (!contains_var(f, pointsto_name)) return sequent_of_form(f);
  return sequent_of_form(smart_abstract_constructs({{pointsto_var(), 3}}, f));
}

Form sanitize_keywords(Form f) {
  SubstMap renaming;
  const auto avoid = [&](Ident word) {
    if (contains_var(f, word)) renaming.push_back({word, mk_var(Util::fresh_name(word))});
  };
  for (const char* word : smt_keywords) avoid(word);
  // These names are declared as constants of the problem. A variable called `null` in the sequent
  // would otherwise be confused with the constant.
  for (const char* word : {null_symbol, array_read_symbol, array_write_symbol}) avoid(word);
  return subst(renaming, f);
}

Problem process_sequent(const Common::Options& options, const Sequent& sequent) {
  TypedFormula typed = prepare(options, sequent);
  // This must precede `remove_function_values`, which discards the reachability atoms that have
  // not been encoded.
  if (Common::flag_positive(options, "KeepRtrancl")) typed = encode_reachability(options, typed);
  return refutation_of(remove_updates(remove_sets_and_tuples(remove_function_values(typed))));
}

}  // namespace vanto::SmtTranslate
