/*
 * Decides a sequent about object sets and cardinalities by a chain of reductions that ends in an
 * arithmetic question for CVC. `decide_sq` runs the chain: it hides foreign universes, substitutes
 * defined variables, names counted comprehensions, rewrites field terms, abstracts what is outside
 * the theory, then slices and translates the rest. A type environment goes along with the formula,
 * since later steps need the types of variables whose annotations are gone. `decide` then picks
 * the quantifier-free or the full procedure, and both put their arithmetic questions through
 * `decide_pa_formula`.
 */
#include "bapa/bapa.h"

#include "bapa/comprehension_facts.h"
#include "bapa/defined_variables.h"
#include "bapa/from_form.h"
#include "bapa/normal_forms.h"
#include "bapa/qfbapa.h"
#include "bapa/quantifier_elimination.h"
#include "bapa/slicing.h"
#include "bapa/to_form.h"
#include "form/annotations.h"
#include "form/builders.h"
#include "form/decorations.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/rewrite/rules.h"
#include "form/tree_size.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "form/unlambda.h"
#include "form/variable_elimination.h"
#include "form/walk.h"
#include "smtlib/solvers.h"
#include "util/debug.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/settings.h"

namespace vanto::Bapa {

using namespace FormUtil;
using CardSetComp::TypedSequent;
using Common::flag_positive, Common::Options;
using TypeReconstruct::TypedFormula;

namespace {

void debug(LazyText text) { Debug::debug_msg(Debug::register_debug_module("Bapa"), text); }

// Types are normalized before the comparison, so different spellings of a set of objects count as
// one.
bool is_bapa_type(Type t) {
  const Types types = {mk_int_type(), mk_bool_type(), mk_object_type(), mk_objset_type()};
  return Util::contains(types, normalize_type(t));
}

// Together with `is_bapa_type`, this tells the abstraction which parts of a formula belong to the
// theory.
bool is_bapa_const(Form c) {
  constexpr ConstValue constants[] = {
      // clang-format off
      IntConst, BoolConst, NullConst, EmptysetConst, FiniteSetConst, UniversalSetConst,
      Eq, Elem, Lt, Gt, LtEq, GtEq, Subseteq, Seteq, Card, Cardeq, Cardleq, Cardgeq,
      Cap, Cup, Diff, UMinus, Plus, Minus, Mult, Div, Mod, Old,
      // clang-format on
  };
  return Util::contains(constants, c.value());
}

/// Once the annotations are gone, every `UNIV` stands for the set of all objects. So the universe
/// of each other type becomes a variable.
TypedSequent hide_other_universes(const TypeEnv& env, const Sequent& s) {
  LargeFormUtils::mapVarType types = LargeFormUtils::mapVarType_of_list(env);
  // The goal goes last, so that `firsts_last` can split it off again. The plain constructor keeps
  // one argument per formula; a simplifying one could merge or drop some and lose the goal's
  // place.
  const Form all = Form::app(And, Util::concat(s.assumptions, Forms{s.goal}));
  if (!all.contains(UniversalSetConst)) return {s, types};
  // Gives each `UNIV` an annotation that type reconstruction can fill in, from which the next pass
  // reads its type.
  const Form marked = transform_bottom_up(
      all, [](Form f) { return f == mk_universe() ? Form::typed(f, Type::universe()) : f; });
  std::unordered_map<Type, Ident> names;
  const Form hidden =
      transform_bottom_up(TypeReconstruct::reconstruct_types(env, marked).form, [&](Form f) {
        Type type;
        // `UNIV` as a set of integers is not among the four BAPA types and gets a variable; as a
        // set of objects it stays. It also stays if its element type is still a type variable,
        // because then nothing tells which universe is meant.
        if (!match(f, typed(mk_universe(), &type)) || is_bapa_type(type) ||
            type.args()[0].is(TypeKind::Var))
          return f;
        // One name per type, so that two universes of the same type remain equal.
        if (!names.contains(type)) names[type] = Util::fresh_name("univ");
        return mk_typedvar(names[type], type);
      });
  // The new variables have to be in the environment, or the later steps would not know their
  // types.
  for (const auto& [type, name] : names) types[name] = type;
  const auto [assumptions, goal] = Util::firsts_last(hidden.args());
  return {{assumptions, goal}, types};
}

TypedSequent eliminate_definitions(const TypedSequent& given) {
  TypedSequent result = CardSetComp::elim_fv_in_seq_for_bapa(given).value_or(given);
  debug([&] {
    return fmt::format("After eliminating free vars:\n{}\nin the environment: {}.\n",
                       string_of_sequent(result.sequent),
                       LargeFormUtils::string_of_mapVarType(result.env));
  });
  return result;
}

/// One formula, without lambdas and overloaded operators.
TypedFormula join_and_type(const Sequent& s, const LargeFormUtils::mapVarType& known) {
  const Form f = LargeFormUtils::attach_type_if_not_attached(form_of_sequent(s), mk_bool_type());
  // The only annotation of a variable may have gone with a definition.
  const TypeEnv declared =
      Util::filter(LargeFormUtils::list_of_mapVarType(known), [&](const TypedIdent& x) {
        // Variables that no longer occur are left out, and so are those with a polymorphic type,
        // whose type is left to reconstruction.
        return contains_var(f, x.name) && TypeReconstruct::is_monomorphic(x.type);
      });
  const auto [typed, env] =
      TypeReconstruct::reconstruct_types(Util::concat(declared, get_annotated_types(f)), f);
  return {TypeReconstruct::disambiguate(unlambda(typed)), env};
}

/// What these rules cannot take is left to the abstraction.
TypedFormula rewrite_fields(const TypedFormula& f) {
  using namespace TermRewrite;
  // An error gives back `f` as a whole, so no half-rewritten formula gets out.
  try {
    const Rules rules = {rewrite_function_eq(), rewrite_pointsto(), rewrite_FieldRead_FieldWrite()};
    const auto [rewritten, env] = rewrite(Polarity::Goal, rules, f.env, f.form);
    return {rewritten, env};
  } catch (const Error&) {
    return f;
  }
}

TypedFormula abstract_other_theories(const TypedFormula& f) {
  debug([&] { return "After rewriting:\n" + PrintForm::wr_form(elim_quants(f.form)) + "\n"; });
  // Type annotations are stripped before this rewriting, so the types are reconstructed afterwards
  // from the environment that it returns.
  const auto [abstracted, env] = TermRewrite::rewrite(
      Polarity::Goal, {TermRewrite::rewrite_non_theory_atoms(is_bapa_type, is_bapa_const)}, f.env,
      elim_quants(remove_comments_and_typedform(f.form)));
  return TypeReconstruct::reconstruct_types(env, abstracted);
}

Alpha::form slice_and_translate(const TypedFormula& typed, const Options& options) {
  Sequent s = sequent_of_form(typed.form);
  // Dropping an assumption can cost a proof, but it cannot make an invalid sequent valid.
  if (flag_positive(options, "SliceQuantAssms")) s = slice_quant_asms(s);
  const Form f = form_of_sequent(elim_fv_in_seq(slice_cone(s)));
  // Filtered only after slicing and elimination, when it is settled which variables are left.
  const TypeEnv env =
      Util::filter(typed.env, [&](const TypedIdent& x) { return contains_var(f, x.name); });
  return Alpha::rename_apart(Formbapa::form_to_bapa(Polarity::Goal, env, remove_typedform(f)));
}

Verdict decide(const Options& options, const Alpha::form& f) {
  // In negation normal form no quantifier stands under a negation, so a universal one cannot be an
  // existential in disguise.
  const Alpha::form normal = Alpha::negation_normal_form(f);
  if (const auto quantifier_free = Alpha::get_quantifier_free(normal)) {
    debug("\nObtained QFBAPA formula.");
    // `fullbapa` matters only if a quantifier-free form exists, and `qfbapa` only if none does.
    // With both set, the first kind of formula still gets the full procedure and the second kind
    // the approximation.
    if (!flag_positive(options, "fullbapa")) {
      debug("Using QFBAPA procedure.\n");
      return decide_qfbapa(options, *quantifier_free);
    }
    debug("\nNevertheless, due to fullbapa option using full BAPA.\n");
  } else if (flag_positive(options, "qfbapa")) {
    debug("Due to 'qfbapa' command line option approximating BAPA with QFBAPA.");
    return decide_qfbapa(options, Alpha::approximate_quantifier_free(normal));
  } else {
    debug("\nUsing full BAPA decision procedure.\n");
  }
  return decide_pa_formula(options, Alpha::alpha(f));
}

}  // namespace

Verdict decide_sq(const TypeEnv& env, const Sequent& sequent, const Options& given) {
  // Comes first, before any of the costly reductions.
  check_size(sequent);
  const Options options = Common::merge_opts(default_opts(), given);
  const auto [reduced, types] = eliminate_definitions(hide_other_universes(env, sequent));
  // Only a sequent comes back, so `types` lacks the set variables introduced here. `join_and_type`
  // makes up for this by collecting the annotations in the formula.
  const Sequent named =
      CardSetComp::remove_toplevel_cardinalities_of_finite_comprehensions(reduced, types, options);
  const TypedFormula f = abstract_other_theories(rewrite_fields(join_and_type(named, types)));
  return decide(options, slice_and_translate(f, options));
}

// Only the goal counts; a cardinality in the assumptions alone gives false.
bool is_useful_dp(const Sequent& sequent) {
  const Form goal = sequent.goal;
  return goal.contains(Card) || goal.contains(Cardeq) || goal.contains(Cardleq) ||
         goal.contains(Cardgeq);
}

Options default_opts() {
  return {{"TimeOut", std::to_string(CmdLine::timeout)}, {"SliceQuantAssms", "no"}};
}

// The question is one of validity, in which free variables are read as universal. Opening the
// outer universal quantifiers therefore keeps the answer.
Verdict decide_pa_formula(const Options& options, const Alpha::form& f) {
  debug([&] { return fmt::format("\n Deciding formula with {} nodes.\n", formula_size(f)); });
  // The SMT translation would go through the whole formula once for each of these variables.
  const Form goal = Bapaform::bapa_to_form(Alpha::open_universals(f));
  debug([&] { return "\nBAPA output in form:\n" + PrintForm::wr_form(goal) + "\n"; });
  return SmtCvcl::cvcl_prove(SmtCvcl::Quiet::No, {{}, goal}, options);
}

Verdict decide_qfbapa(const Options& options, const Alpha::form& f) {
  // Without the option, 0 regions are requested, which stands for no bound given on trust.
  const int regions = options.contains("sparse") ? Common::int_option(options, "sparse") : 0;
  if (regions > 0) debug(fmt::format("\n sparse={}\n", regions));
  // Anything but `Valid` counts as not proved, so a question that CVC gives up on is treated like
  // a false one.
  const auto check = [&](const Alpha::form& presburger) {
    return decide_pa_formula(options, presburger) == Verdict::Valid;
  };
  return Qfbapa::check_qfbapa(
      {.requested = regions, .iterative = flag_positive(options, "iterative")}, check, f);
}

}  // namespace vanto::Bapa
