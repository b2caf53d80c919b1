/*
 * Proves a sequent by translating it into a MONA program and reading the verdict of a run.
 * `analyze_fields` splits the assumptions into backbone, constraints and a rest, and variables
 * with definitions are then eliminated from that rest. The same definitions have to reach the
 * constraints before the goal becomes one implication. A formula that is not found valid, an
 * `InvalidArgument` and an `EndOfFile` all end as `Unknown`.
 */
#include "mona/mona.h"

#include "form/builders.h"
#include "form/decorations.h"
#include "form/free_variables.h"
#include "form/simplifying_builders.h"
#include "form/tree_size.h"
#include "form/type_builders.h"
#include "form/variable_elimination.h"
#include "mona/builders.h"
#include "mona/field_analysis.h"
#include "mona/instantiation.h"
#include "mona/program.h"
#include "mona/run.h"
#include "util/debug.h"
#include "util/lists.h"
#include "util/settings.h"

namespace vanto::Mona {

using namespace FormUtil;
using MonaConvert::Problem;

namespace {

constexpr auto debug_id = Debug::register_debug_module("Mona");
constexpr auto sequent_debug_id = Debug::register_debug_module("FormUtil");

void trace(const char* title, const Sequent& s) {
  Debug::debug_lmsg(sequent_debug_id, 4, [&] { return title + string_of_sequent(s) + "\n"; });
}

/// Substitutes the eliminated variables in the constraints too. A definition that reads the
/// constrained field itself would make the constraint circular; those are given back as equations.
Forms substitute_in_constraints(const SubstMap& definitions, Problem& problem) {
  Forms equations;
  for (auto& [field, constraint] : problem.constraints) {
    SubstMap applicable;
    for (const auto& [name, value] : definitions) {
      if (!contains_var(constraint, name)) continue;
      // If `y` is defined as `f x` and the constraint of `f` mentions `y`, substitution would
      // explain `f` by itself. So `y` stays in the constraint, and `y = f x` is returned.
      if (contains_var(value, field)) {
        const Type type = lookup_type(problem.env, name).value_or(Type::universe());
        equations.push_back(mk_eq(mk_typedvar(name, type), mk_typedform(value, type)));
      } else {
        applicable.push_back({name, value});
      }
    }
    constraint = subst(applicable, constraint);
  }
  return equations;
}

Problem problem_of(const Common::Options& options, const TypeEnv& env, const Sequent& sequent) {
  FieldAnalysis fields = analyze_fields(env, sequent.assumptions);
  Sequent rest = {fields.assumptions, sequent.goal};
  if (Common::flag_positive(options, "QuantInst"))
    rest = instantiate_quantifiers(env, fields.trivial_fields, rest);

  ElimOptions elimination;
  if (Common::flag_positive(options, "KeepSpecVars"))
    elimination.blocking_vars = fields.trivial_fields;
  const auto [reduced, definitions] = elim_free_vars(rest, elimination);
  trace("sequent after elimination of free variables:\n", reduced);

  Problem problem = {env, std::move(fields.constraints), std::move(fields.backbone), {}};
  // The equations must become assumptions of the goal, or the variables left in the constraints
  // would lose their definitions, which `reduced` no longer states.
  const Forms equations = substitute_in_constraints(definitions, problem);
  problem.goal = smk_impl(smk_and(Util::concat(reduced.assumptions, equations)), reduced.goal);
  return problem;
}

bool valid(const Common::Options& options, const Problem& problem) {
  const int seconds = Common::int_option(options, "TimeOut");
  Debug::debug_lmsg(debug_id, 4, "Converting MONA formula...");
  auto [program, formula] = MonaConvert::convert(problem);
  // The conversion may already settle the formula; MONA is not started then.
  if (MonaUtil::is_true(formula)) return true;
  if (MonaUtil::is_false(formula)) return false;
  // The formula to decide goes last, after the declarations of the names it uses.
  program.declarations.push_back(MonaForm::FormulaDecl{formula});
  return run_and_parse(seconds, program) == Verdict::Valid;
}

}  // namespace

// The timeout is read anew at each call, so a later change of the setting takes effect.
Common::Options default_opts() {
  return {
      {"TimeOut", std::to_string(CmdLine::timeout)}, {"QuantInst", "no"}, {"KeepSpecVars", "yes"}};
}

Verdict prove_sequent(const Common::Options& options, const TypeEnv& env, const Sequent& sequent) {
  const Common::Options merged = Common::merge_opts(default_opts(), options);
  // This stands outside the `try`, so an exception from the size check reaches the caller, while
  // an `InvalidArgument` from the field analysis becomes a message and `Unknown`.
  check_size(sequent);
  const Sequent plain = map_sequent(sequent, remove_comments);
  trace("Mona proving sequent:\n", plain);
  try {
    if (valid(merged, problem_of(merged, env, plain))) return Verdict::Valid;
  } catch (const InvalidArgument& error) {
    Util::voice().msg("Failed to prove sequent:\n" + error.message());
  } catch (const EndOfFile&) {
    Util::voice().msg([&] {
      return "Failed to complete proof of sequent in given time:\n" + string_of_sequent(plain);
    });
  }
  return Verdict::Unknown;
}

}  // namespace vanto::Mona
