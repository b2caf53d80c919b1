/*
 * Rewrites a typed formula until its atoms are flat, then maps it onto MONA syntax. convert_form
 * runs two rewriting passes, hands the updated environment from one to the next, and ends in
 * convert_form_helper. There a Translator descends recursively: connectives and quantifiers stay
 * in formula, field reads and predicates go through call, and plain objects and sets through
 * first_order_term and second_order_term. The types in the environment decide which of these an
 * argument gets. Shapes outside the fragment end in a Failure thrown by raise_error.
 */
#include "mona/translation.h"

#include <array>

#include "form/builders.h"
#include "form/decorations.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/rewrite/rules.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "form/unlambda.h"
#include "form/variable_elimination.h"
#include "form/walk.h"
#include "mona/names.h"
#include "mona/quantifiers.h"
#include "mona/rules.h"
#include "util/debug.h"
#include "util/format.h"
#include "util/lists.h"

namespace vanto::MonaConvert {

using namespace MonaUtil;

namespace {

constexpr auto debug_id = Debug::register_debug_module("MonaConvert");

// Failures found by quantify carry the name convert_form_helper too, whoever called it.
[[noreturn]] void reject(std::string_view text) { raise_error("convert_form_helper", text); }

// Accepts a variable or null only, and null becomes the variable own::null. An application such as
// `f x` here means that a nested read was not flattened, hence the different error text.
Term1 first_order_term(Form term) {
  const Form t = skip_decorations(term);
  if (t.is_var()) return mk_var1(mona_name(t.name()));
  if (t.is_const(NullConst)) return mk_var1(own::null);
  reject(t.is_app() ? desugar_error(t) : type_error(t));
}

Term2 second_order_term(Form term) {
  const Form t = skip_decorations(term);
  if (t.is_var()) return mk_var2(mona_name(t.name()));
  if (t.is_const(EmptysetConst)) return mk_empty2();
  // Each element has to pass first_order_term, so `{x, null}` is accepted and `{x, f y}` is
  // rejected.
  if (Forms elements; match(t, app_args(through_types(constant(FiniteSetConst)), &elements))) {
    return elements.empty() ? mk_empty2() : mk_set(Util::map(elements, first_order_term));
  }
  reject(t.is_app() ? desugar_error(t) : type_error(t));
}

class Translator {
 public:
  Translator(const TypeEnv& env, Form whole) : env_(env), whole_(whole) {}

  // Binders, variables and calls are recognized before the operator is looked at. What is no
  // connective either is left to relation, whose operands are terms and not formulas.
  Formula formula(Form f) {
    const Form g = FormUtil::normalize(1, f);
    if (g.is_binder()) return quantifier(g);
    // A variable in the place of a formula is a Boolean variable, written as a call without
    // arguments.
    if (g.is_var()) return call(g.name(), {});
    if (g.is_const(BoolConst)) return mk_truth(g.bool_value());
    if (g.is_app() && g.head().is_var()) return call(g.head().name(), g.args());
    switch (g.op()) {
      case Or: return mk_or(operands(g));
      case And:
      case MetaAnd: return mk_and(operands(g));
      case Not: return mk_not(operands(g, 1)[0]);
      case Impl:
      case MetaImpl:
      case Iff: {
        const Formulas sides = operands(g, 2);
        return g.op() == Iff ? mk_iff(sides[0], sides[1]) : mk_impl(sides[0], sides[1]);
      }
      default: return relation(g);
    }
  }

 private:
  Formulas operands(Form f) {
    return Util::map(f.args(), [&](Form operand) { return formula(operand); });
  }

  // Checks the count first because the callers index the result: one operand for Not, two for Impl
  // and Iff.
  Formulas operands(Form f, std::size_t expected) {
    if (f.args().size() != expected) reject(type_error(f));
    return operands(f);
  }

  Formula quantifier(Form f) {
    if (!f.is_binder(Forall) && !f.is_binder(Exists)) reject(desugar_error(f));
    // The bound names stand in front of the environment while the body is translated and are then
    // removed by count, which relies on nested quantifiers having removed theirs. A throw skips
    // the removal, but the Translator is a temporary of convert_form_helper and ends with it.
    env_.insert(env_.begin(), f.vars().begin(), f.vars().end());
    const Formula body = formula(f.body());
    env_.erase(env_.begin(), env_.begin() + std::ssize(f.vars()));
    return quantify(f.binder_kind(), f.vars(), body);
  }

  Formula relation(Form f) {
    // The atoms handled here are all binary, and the check has to come before the two arguments
    // are read.
    if (f.op() == NoOp || f.args().size() != 2) reject(some_error(f));
    const Form a = f.args()[0], b = f.args()[1];
    switch (f.op()) {
      case Subseteq: return mk_sub(second_order_term(a), second_order_term(b));
      case Seteq: return set_equation(a, b);
      case Eq: return equation(a, b);
      case Elem: return mk_elem(first_order_term(a), second_order_term(b));
      case Disjoint: reject("disjoint unimplemented");
      default: reject(desugar_error(f));
    }
  }

  /// `f x = y` is the call `f(x, y)`.
  Formula equation(Form a, Form b) {
    Ident field;
    Forms args;
    const auto read = app_args(through_types(var(&field)), &args);
    // The left side is tried first: `f x = g y` becomes a call of `f` with the value `g y`, which
    // first_order_term rejects if it is an object. One of the two reads must have been given a
    // name before.
    if (match(a, read)) return call(field, args, b);
    if (match(b, read)) return call(field, args, a);
    return mk_eq1(first_order_term(a), first_order_term(b));
  }

  // An operator on either side turns the equation into a predicate with the result last: `A = B
  // cup C` and `B cup C = A` both give own::set_union(B, C, A). The operands have to pass
  // second_order_term, so nested operators are rejected.
  Formula set_equation(Form a, Form b) {
    Form op, x, y;
    const auto is_operator = [](Form head) { return head.is_const(); };
    const auto operation = app(through_types(both(&op, is_operator)), &x, &y);
    if (match(a, operation)) return set_operation(op.value(), {x, y, b});
    if (match(b, operation)) return set_operation(op.value(), {x, y, a});
    return mk_eq2(second_order_term(a), second_order_term(b));
  }

  /// `sets` are the two operands and the result.
  Formula set_operation(ConstValue op, const Forms& sets) {
    // The message shows the whole formula, since only the operator and its sets are at hand here.
    if (op != Cap && op != Cup && op != Diff) reject(desugar_error(whole_));
    const Ident name = op == Cap ? own::set_inter : op == Cup ? own::set_union : own::set_diff;
    return mk_pred(name, Util::map(sets, [](Form s) -> PredArg { return second_order_term(s); }));
  }

  /// The call of a predicate or, with a `value`, of the predicate of a function's graph.
  Formula call(Ident name, Forms args, std::optional<Form> value = {}) {
    const Type type = FormUtil::normalize_type(TermRewrite::get_type(name, env_));
    Types types = type.is(TypeKind::Fun) ? type.args() : Types{};
    // A type that is no function type is its own result and allows no arguments.
    const Type result = type.is(TypeKind::Fun) ? type.result() : type;
    // The value becomes the last argument and takes the result type: with `f :: obj => obj`, `f x
    // = y` has the arguments (x, y) of types (obj, obj) and gives `f(x, y)`. Without a value the
    // call itself is the formula, so its result must be Boolean.
    if (value) {
      args.push_back(*value);
      types.push_back(result);
    } else if (!FormUtil::is_bool_type(result)) {
      Util::voice().amsg(PrintForm::wr_type(result) + "\n");
      reject(type_error(Form::var(name)));
    }
    // Calls with too few or too many arguments stop here, before the loop pairs args[i] with
    // types[i].
    if (args.size() != types.size()) reject(type_error(FormUtil::mk_true()));
    std::vector<PredArg> translated;
    for (std::size_t i = 0; i < args.size(); ++i) translated.push_back(argument(args[i], types[i]));
    return mk_pred(mona_name(name), std::move(translated));
  }

  PredArg argument(Form arg, Type type) {
    // Orders 0, 1 and 2 are truth values, objects and sets. A type without a known order counts as
    // -1 and is rejected like the higher ones.
    switch (FormUtil::order_of_type(type).value_or(-1)) {
      case 0: return formula(arg);
      case 1: return first_order_term(arg);
      case 2: return second_order_term(arg);
      default: reject(order_error(type));
    }
  }

  // The types of the names in scope, those of the innermost quantifier first.
  TypeEnv env_;
  Form whole_;
};

/// `f` behind the empty premise `g x = g x` for each read of a derived field at a free variable. A
/// read under a quantifier is compared only with the reads that the rewriting has met before it.
Form with_ground_reads_first(const Idents& derived, Form f) {
  Forms premises;
  // The premises hold trivially, so the implication is equivalent to `f`; they only put these
  // reads in front. A read that occurs twice is added twice.
  for_each_subterm(f, [&](Form term) {
    Ident field, object;
    if (match(term, app(through_types(var(&field)), through_types(var(&object)))) &&
        Util::contains(derived, field) && f.free_names().contains(object)) {
      premises.push_back(FormUtil::mk_eq(term, term));
    }
  });
  return premises.empty() ? f : FormUtil::mk_impl(FormUtil::mk_and(premises), f);
}

std::string describe_input(const TypeEnv& env, Form f) {
  std::string text = "MonaConvert: environment: ";
  for (const auto& [name, type] : env)
    text += fmt::format(", {} :: {}", name, PrintForm::wr_type(type));
  return text + "MonaConvert: before rewriting:\n" + PrintForm::wr_form(f) + "\n";
}

}  // namespace

Translation convert_form(const TypeEnv& env, const Idents& derived, Form f) {
  using namespace TermRewrite;
  using TypeReconstruct::disambiguate;
  using TypeReconstruct::reconstruct_types;

  const auto input = reconstruct_types(env, f);
  const Form reduced = FormUtil::unlambda(disambiguate(input.form));
  Debug::debug_lmsg(debug_id, 0, [&] { return describe_input(input.env, reduced); });

  const Rules expansions = {
      empty_set_rule(), rewrite_sets(),     rewrite_tree(),      rewrite_function_eq(),
      rtrancl_rule(),   rewrite_pointsto(), non_mso_atom_rule(), rewrite_FieldRead_FieldWrite()};
  // This pass precedes the flattening one so that terms put in here are flattened too; the
  // Translator would reject them if they were nested.
  const auto [expanded, expanded_env] = rewrite(Polarity::Goal, expansions, input.env, reduced);

  // Types are reconstructed in the environment that the first pass returned, so that names it
  // introduced are known.
  const auto typed = reconstruct_types(expanded_env, expanded);
  // The ground reads are collected after elim_quants, hence from the formula that the second pass
  // really works on.
  const auto [flat, flat_env] =
      rewrite(Polarity::Goal, {rewrite_flatten(), rewrite_derived_fields(derived)}, typed.env,
              with_ground_reads_first(derived, FormUtil::elim_quants(typed.form)));

  const Form output = reconstruct_types(flat_env, flat).form;
  Debug::debug_lmsg(debug_id, 0, [&] {
    return "MonaConvert: after rewriting:\n" +
           PrintForm::wr_form(FormUtil::unnotate_types(-1, output)) + "\n";
  });
  // Names are looked up in flat_env and not in `env`, which lacks the symbols that the two passes
  // introduced.
  return {convert_form_helper(flat_env, disambiguate(output)), flat_env};
}

Formula convert_form_helper(const TypeEnv& env, Form f) { return Translator(env, f).formula(f); }

Formula quantify(BinderKind kind, const TypedIdents& vars, const Formula& body) {
  // Indexed by order, 0 to 2. Walking `vars` backwards leaves the names of each order reversed.
  std::array<Idents, 3> of_order;
  for (const auto& [name, type] : Util::reversed(vars)) {
    const std::optional<int> order = FormUtil::order_of_type(type);
    // Has to come before the order is used as an index.
    if (!order || *order > 2) reject(var_order_error(name, type));
    of_order[*order].push_back(mona_name(name));
  }
  // With x an object, S a set of objects and b a truth value, the nesting is S, then x, then b
  // next to the body. Quantifiers of one kind may change places, so grouping them by order keeps
  // the meaning.
  if (kind == Forall) return mk_all2(of_order[2], mk_all1(of_order[1], mk_all0(of_order[0], body)));
  // Any kind but Forall ends up here, so callers must pass Forall or Exists;
  // Translator::quantifier rejects the others beforehand.
  return mk_ex2(of_order[2], mk_ex1(of_order[1], mk_ex0(of_order[0], body)));
}

void raise_error(std::string_view function, std::string_view text) {
  throw Failure(fmt::format("MonaConvert.{}: {}", function, text));
}

std::string type_error(Form f) { return "type error in formula:\n" + PrintForm::wr_form(f); }

std::string order_error(Type t) { return "found higher-order type:\n" + PrintForm::wr_type(t); }

std::string var_order_error(Ident x, Type t) {
  return fmt::format("failed to quantify {} which might have higher-order type:\n{}", x,
                     PrintForm::wr_type(t));
}

std::string desugar_error(Form f) {
  return "formula should have been desugared:\n" + PrintForm::wr_form(f);
}

std::string some_error(Form f) { return "error in formula:\n" + PrintForm::wr_form(f); }

}  // namespace vanto::MonaConvert
