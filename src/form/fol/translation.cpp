/*
 * A sequent is turned into one formula, simplified and retyped step by step, given unique bound
 * names and split into a sequent again. One `Translator` then handles the goal, the assumptions
 * and at last the integer axioms, and its symbol table and tuple component names are shared by all
 * of them. `fol_of_form` runs this and replaces any standard exception by a `Failure`.
 * `awful_hack` converts the outcome back into the specification logic.
 */
#include "form/fol/translation.h"

#include <algorithm>

#include "form/abstraction.h"
#include "form/builders.h"
#include "form/decorations.h"
#include "form/fol/axioms.h"
#include "form/fol/conversion.h"
#include "form/fol/flattening.h"
#include "form/fol/normal_forms.h"
#include "form/fol/set_elimination.h"
#include "form/fol/tuples.h"
#include "form/free_variables.h"
#include "form/negation_normal_form.h"
#include "form/renaming.h"
#include "form/rewrite/rules.h"
#include "form/special_predicates.h"
#include "form/substitution.h"
#include "form/tree_size.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "form/unlambda.h"
#include "form/variable_elimination.h"
#include "form/walk.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto::FolTranslation {

using namespace FormUtil;
using TypeReconstruct::TypedFormula;

namespace {

constexpr const char* own_symbols[] = {
    null_symbol, lteq_symbol, plus_symbol, minus_symbol, uminus_symbol, times_symbol, div_symbol,
    mod_symbol,  "Object",    "Integer",   "Boolean",    "Float",       "Unknown"};

bool is_own_symbol(Ident x) {
  // The name of a tuple sort joins its component names with `_x_`, as in `Integer_x_Object`. There
  // is no end of such names, so they are known by this substring and not from the list.
  const bool may_name_tuple_sort = Util::substring("_x_", x.str());
  return may_name_tuple_sort || Util::contains(own_symbols, x);
}

/// Renames the free variables that a prover would take for symbols of the translation.
Form avoid_own_symbols(Form f) {
  SubstMap renaming;
  for (Ident x : FormUtil::fv(f))
    if (is_own_symbol(x)) renaming.push_back({x, mk_var(fresh_ident(x.str()))});
  return FormUtil::subst(renaming, f);
}

TranslationMode mode_of(const Common::Options& options) {
  const std::string& mode = Common::get_option(options, "TranslationMode");
  if (mode == "FunctionSymbols") return TranslationMode::FunctionSymbols;
  if (mode == "Predicates") return TranslationMode::Predicates;
  throw Failure("bad translation mode");
}

/// `f` with fresh annotations and without overloaded operators. The environment is carried from
/// step to step, since the annotations that gave the types of the free variables are not.
TypedFormula retyped(const TypeEnv& env, Form f) {
  TypedFormula typed = TypeReconstruct::reconstruct_types(env, Form::typed(f, mk_bool_type()));
  // `inner()` takes off the boolean annotation that was put around the formula for the
  // reconstruction.
  typed.form = TypeReconstruct::disambiguate(typed.form.inner());
  return typed;
}

TypedFormula rewritten(const TermRewrite::Rule& rule, const TypeEnv& env, Form f) {
  check_size(f.size());
  // Retyping starts from the environment that the rewrite returns, not from `env`, so that types
  // recorded during the rewrite are kept.
  const auto [result, extended] = TermRewrite::rewrite(Polarity::Goal, {rule}, env, f);
  return retyped(extended, result);
}

TypedFormula without_conditionals(const TypedFormula& typed) {
  if (!typed.form.contains(Ite)) return typed;
  return rewritten(TermRewrite::rewrite_ite(), typed.env, remove_typedform(typed.form));
}

/// The sequent as one formula without defined variables, lambdas, conditionals and equations
/// between functions, as far as they can be removed.
TypedFormula prepare(const Sequent& given) {
  check_size(given);
  TypedFormula typed = retyped({}, avoid_own_symbols(form_of_sequent(given)));
  typed = retyped(typed.env, form_of_sequent(remove_rtrancl_card(sequent_of_form(typed.form))));

  // Variables are eliminated twice: the inner call runs first and keeps equivalences, the outer
  // one works on its result with the default settings.
  const Sequent reduced =
      elim_fv_in_seq(elim_fv_in_seq(sequent_of_form(typed.form), {.keep_equivalences = true}));
  typed =
      rewritten(TermRewrite::rewrite_lambda_apps(), typed.env, unlambda(form_of_sequent(reduced)));
  typed = without_conditionals(typed);
  // The rewritten function equations are searched for conditionals once more, so those that this
  // step leaves behind are removed as well.
  return without_conditionals(rewritten(TermRewrite::rewrite_function_eq(), typed.env, typed.form));
}

std::set<std::int64_t> find_ints(Form f) {
  // A set, so a literal that occurs several times is passed to the axioms once.
  std::set<std::int64_t> literals;
  for_each_subterm(f, [&](Form g) {
    if (g.is_const(IntConst)) literals.insert(g.int_value());
  });
  return literals;
}

/// Translates the formulas of one sequent.
class Translator {
 public:
  // `options` and `env` are held by reference and must outlive the translator.
  Translator(const Common::Options& options, const TypeEnv& env, const Idents& in_use)
      : options_(options), mode_(mode_of(options)), env_(env), components_(in_use) {}

  Translated process_formula(Polarity polarity, Form source) {
    // Stands in for what cannot be translated. False makes the goal harder to prove and true makes
    // an assumption weaker, so a proof of the translation still proves the sequent.
    const Formula fallback = polarity == Polarity::Goal ? Formula(False{}) : True{};
    // Negations are pushed down to the atoms first, so one fallback suits the whole formula. Under
    // a negation the same constant would err in the wrong direction.
    const Form normal = negation_normal_form(source);
    // Checked again after `prepare`, since a normal form can be larger than its source: an
    // equivalence, for one, repeats both sides.
    check_size(normal.size());
    Formula f = finish(polarity, form(fallback, {env_}, normal));
    f = remove_symbol_quantifiers(polarity, f);
    if (Common::flag_positive(options_, "Simplifications")) f = peephole_optimisations(f);
    // Guards come last, so the optimisations above do not see them.
    if (Common::flag_positive(options_, "SortGuards")) f = add_guard(f);
    return {source, f};
  }

  /// From the intermediate to the final form.
  Formula finish(Polarity polarity, const Formula& f) {
    const Naming naming = polarity == Polarity::Goal ? Naming::Universal : Naming::Existential;
    // The order matters: `fol_detupling` needs a flat formula, so sets and then nested field terms
    // are dealt with before it.
    const Formula flat = rewrite_fieldeq(naming, eliminate_sets(f));
    return fol_of_unnested(mode_, symbols, fol_detupling(components_, flat));
  }

  // One table for all formulas of the sequent. `translate` hands it to `int_axioms` and moves it
  // into the result at the end.
  SymbolSorts symbols;

 private:
  const Common::Options& options_;
  const TranslationMode mode_;
  const TypeEnv& env_;
  // Kept across formulas, so that a free tuple variable `p` is split into the same `p_0` and `p_1`
  // in the goal and in the hypotheses.
  TupleComponents components_;
};

Translation translate(const Common::Options& options, const Sequent& given) {
  const auto [prepared, env] = prepare(given);
  Idents taken = Util::concat(FormUtil::fv(prepared), own_symbols);
  Util::append(taken, Idents{pointsto_name, "intless", "intplus"});
  // Bound variables get names that differ from each other and from `taken`. Later steps rely on
  // this: the substitution into a comprehension throws on a clash instead of renaming.
  const Form f = unique_variables(unlambda(prepared), taken).first;
  const Sequent sequent = sequent_of_form(f);

  // The names are collected after the renaming, so tuple components stay clear of the names that
  // the formulas really use.
  Translator translator(options, env, ids_in_use(f));
  Translation result{.goal = translator.process_formula(Polarity::Goal, sequent.goal)};
  for (Form assumption : sequent.assumptions)
    result.hypotheses.push_back(translator.process_formula(Polarity::Assumption, assumption));
  // Axioms are made last, when the symbols of the goal and the hypotheses have been through the
  // translator. They start in the intermediate form and so need `finish` alone.
  for (const Formula& axiom : int_axioms(find_ints(f), translator.symbols))
    result.axioms.push_back(translator.finish(Polarity::Assumption, axiom));
  result.symbols = std::move(translator.symbols);
  return result;
}

}  // namespace

Translation fol_of_form(const Common::Options& options, const Sequent& sequent) {
  try {
    return translate(options, sequent);
  } catch (const std::exception& error) {
    Util::voice().amsg("exception caught in FolTranslation : " + printed_form(error));
    // The new exception has a fixed text; the cause is found in the message printed above it.
    throw Failure("no. it's not working");
  }
}

Sequent awful_hack(const Sequent& sequent, const Common::Options& options) {
  const Translation translation = fol_of_form(options, sequent);
  Forms assumptions = Util::map(translation.axioms, backward_conversion_f);
  for (const Translated& hypothesis : translation.hypotheses)
    assumptions.push_back(backward_conversion_f(hypothesis.formula));
  return {assumptions, backward_conversion_f(translation.goal.formula)};
}

Sequent remove_rtrancl_card(const Sequent& sequent) {
  const std::vector<Construct> constructs = {
      {mk_var(rtrancl_pt_name), 1}, {mk_var(tree_name), 1},      {mk_var(ptree_name), 1},
      {Form::constant(Card), 1},    {Form::constant(Cardeq), 1}, {Form::constant(Cardleq), 1},
      {Form::constant(Cardgeq), 1}, {Form::constant(Rimage), -1}};
  const Form f = form_of_sequent(sequent);
  // A construct is headed either by a variable, sought by name, or by a constant, sought by value.
  const auto occurs = [&](const Construct& c) {
    return c.head.is_var() ? contains_var(f, c.head.name()) : f.contains(c.head.value());
  };
  // Without such a construct the type reconstruction is skipped and the sequent gets no new
  // annotations.
  if (std::ranges::none_of(constructs, occurs)) return sequent_of_form(f);
  // The annotations keep the types that only a hidden construct determines.
  return sequent_of_form(
      smart_abstract_constructs(constructs, TypeReconstruct::reconstruct_types({}, f).form));
}

}  // namespace vanto::FolTranslation
