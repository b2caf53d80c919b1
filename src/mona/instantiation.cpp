/*
 * Finds values for the bound variables of universal assumptions by unifying parts of their bodies
 * with terms of the goal. The candidates are the goal's field reads and then the goal itself, and
 * the first unifier found decides the instance. An instance is kept only if it binds at least one
 * quantified variable and can be typed. The original assumptions stay in the sequent, after the
 * instances.
 */
#include "mona/instantiation.h"

#include "form/free_variables.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/simplifying_builders.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "form/unification.h"
#include "form/variable_elimination.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::Mona {

using namespace FormUtil;

namespace {

/// A term of the goal, and the variables that may be instantiated to match it.
struct Candidate {
  Form term;
  Idents vars;
};

/// Adds the field reads of variables in `f` to the front of `candidates`.
void collect_reads(Form f, const Idents& vars, std::vector<Candidate>& candidates) {
  const Form term = skip_types(f);
  Ident object;
  const auto field = through_types(var());
  const auto receiver = through_types(var(&object));
  if (match(term, either(app(field, receiver), op(FieldRead, field, receiver)))) {
    // Each read goes in front and the arguments are visited from last to first, so the leftmost
    // read is tried first and the goal itself last. The receiver may be instantiated too.
    candidates.insert(candidates.begin(), {term, Util::set_add(object, vars)});
  } else if (term.is_app()) {
    for (Form arg : Util::reversed(term.args())) collect_reads(arg, vars, candidates);
  }
}

/// The unifier of the first part of `f` that unifies with a candidate.
std::optional<SubstMap> match_rhs(Form f, const std::vector<Candidate>& candidates) {
  // A bare variable could unify with a candidate without telling which instance is useful.
  if (skip_types(f).is_var()) return std::nullopt;
  for (const auto& [term, vars] : candidates) {
    if (auto unifier = is_unifiable(vars, term, f)) return unifier;
  }
  if (const Form term = skip_types(f); term.is_app()) {
    for (Form arg : Util::reversed(term.args())) {
      if (auto unifier = match_rhs(arg, candidates)) return unifier;
    }
  }
  return std::nullopt;
}

std::optional<Form> instantiate(const TypeEnv& env, const SubstMap& definitions, Form universal,
                                Form goal) {
  const auto unifiable_vars = [&](Form f) {
    return Util::filter(fv(f), [&](Ident x) { return lookup_binding(definitions, x).has_value(); });
  };
  // Variables with a definition count as unifiable too, but only the bindings of the quantified
  // variables are used below.
  const Idents vars = Util::union_of(names_of(universal.vars()), unifiable_vars(universal.body()));
  std::vector<Candidate> candidates = {{goal, Util::union_of(unifiable_vars(goal), vars)}};
  collect_reads(goal, vars, candidates);

  Util::Voice& voice = Util::voice();
  voice.amsg("\nform:\n");
  PrintForm::print_form(universal.body());
  voice.amsg("candidates:\n");
  for (const Candidate& candidate : candidates) PrintForm::print_form(candidate.term);
  voice.amsg("instantiations:\n");

  const SubstMap unifier = match_rhs(universal.body(), candidates).value_or(SubstMap{});
  SubstMap values;
  TypedIdents remaining;
  for (const TypedIdent& var : universal.vars()) {
    if (const std::optional<Form> value = lookup_binding(unifier, var.name)) {
      values.push_back({var.name, *value});
    } else {
      remaining.push_back(var);
    }
  }
  if (values.empty()) return std::nullopt;
  // Variables without a value stay quantified: if only x of `ALL x y. P` is bound, to a, the
  // instance is `ALL y. P` with a for x.
  const Form instance = smk_foralls(remaining, subst(values, universal.body()));
  if (!TypeReconstruct::is_typable(env, instance)) return std::nullopt;
  PrintForm::print_form(instance);
  return instance;
}

}  // namespace

Sequent instantiate_quantifiers(const TypeEnv& env, const Idents& trivial_fields,
                                const Sequent& s) {
  const SubstMap definitions = elim_free_vars(s).second;
  Forms instances;
  for (Form assumption : Util::reversed(s.assumptions)) {
    // The definitions are substituted for this test only, so a field that is read through a
    // defined variable counts as well. The instance is built from the assumption as it stands.
    if (!assumption.is_binder(Forall) ||
        !contains_any_var(subst(definitions, assumption), trivial_fields))
      continue;
    if (const auto instance = instantiate(env, definitions, assumption, s.goal))
      instances.push_back(*instance);
  }
  return {Util::concat(instances, s.assumptions), s.goal};
}

}  // namespace vanto::Mona
