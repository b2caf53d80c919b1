/*
 * Turns the sets of objects that a formula mentions into predicate declarations. `get_candidates`
 * picks the terms; a `Collector` then translates each one, reads its arity off its type and
 * recurses into its definition or its current counterpart, so one candidate can yield several
 * predicates. Candidates stay untranslated until then, because translation substitutes away the
 * defined names by which they are recognised. The pre-state predicates of a postcondition take
 * another path, through the atoms that the refinement's extraction finds in it.
 */
#include "fenwa/setup/specvar_predicates.h"

#include <algorithm>

#include "fenwa/formulas.h"
#include "fenwa/refinement/discovery.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/match.h"
#include "form/old_state.h"
#include "form/special_predicates.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "form/walk.h"
#include "util/format.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::FenwaInterface {

using namespace FormUtil;
using namespace FenwaPred;

namespace {

bool is_candidate(const Vocabulary& vocabulary, Ident x) {
  // A pre-state copy is looked up under its current name, since the definitions are listed by
  // that.
  return lookup_type(vocabulary.env, x) == mk_objset_type() &&
         (vocabulary.is_defined(x) || (is_oldname(x) && vocabulary.is_defined(unoldname(x))));
}

/// Is `set` a compound set, all of whose variables are current ones of the formula around it?
bool needs_own_predicate(Form set, Form around) {
  // Without this, a type annotation would hide that the set is a plain variable or a field read.
  const Form bare = skip_types(set);
  const bool is_read = bare.op() == FieldRead || (bare.is_app() && !bare.head().is_const());
  // A variable bound inside `around` is free in `set` but not in `around`. Such a set has no
  // meaning outside its binder, so it is refused.
  return !bare.is_var() && !is_read && std::ranges::all_of(set.free_names(), [&](Ident x) {
    return contains_var(around, x) && !is_oldname(x);
  });
}

/// The number of objects of which a predicate for a term of this type speaks, if it can have one.
std::optional<int> arity_of(Type type) {
  // A set of objects gives 1 and a set of object pairs gives 2, but a set of pairs with an integer
  // component gives none.
  if (is_bool_type(type) || is_object_type(type)) return 0;
  if (!is_set_type(type) || type.args().size() != 1) return std::nullopt;
  const Type element = type.args()[0];
  const Types components = element.is(TypeKind::Prod) ? element.args() : Types{element};
  if (!std::ranges::all_of(components, is_object_type)) return std::nullopt;
  return std::ssize(components);
}

class Collector {
 public:
  explicit Collector(Vocabulary& vocabulary) : vocabulary_(vocabulary) {}

  /// The name under which the candidate's predicate is known, if it has one.
  std::optional<Ident> add(const Candidate& candidate) {
    const Form term = vocabulary_.translate(candidate.term);
    const auto arity = arity_of(normalize_type(TypeReconstruct::get_type({}, term)));
    if (!arity) return std::nullopt;

    PredProps props;
    // The name without its old marker sends the inner call to the other branch, so the current
    // counterpart is declared first and `old_of` can refer to it.
    if (is_oldname(candidate.name)) {
      props.is_const = true;
      props.old_of = add({remove_old(candidate.term), unoldname(candidate.name)});
    } else if (const auto definition = lookup_binding(vocabulary_.definitions, candidate.name)) {
      // This reads the definition as written, not its expansion in `vardefs`, so the sets it names
      // can still be found. Skipping the name itself keeps a definition that mentions its own
      // variable from recursing without end.
      for (const Candidate& part : get_candidates(vocabulary_, *definition))
        if (part.name != candidate.name)
          if (const auto name = add(part)) props.depends_on.push_back(*name);
    }
    const Forms objects = mk_vars(typed_free_var_list(*arity));
    // For arity 2 this is the set of pairs (x, y) with (x, y) in the term; for arity 0 the term is
    // its own definition.
    const Form def =
        *arity == 0 ? term
                    : set_of(*arity, mk_elem(*arity == 1 ? objects[0] : mk_tuple(objects), term));
    // Candidates whose tidied definitions agree share one declaration. The earlier one keeps its
    // name and properties, and `props` is dropped, so callers must use the returned name and not
    // `candidate.name`.
    const PredDecl* known = get_pred_by_def(FenwaUtil::tidy(def));
    const PredDecl pred =
        known ? *known : add_pred_decl(candidate.name, FenwaUtil::tidy(def), props);
    preds = union_preds({pred}, preds);
    return pred.pred_name;
  }

  Preds preds;

 private:
  Vocabulary& vocabulary_;
};

}  // namespace

std::vector<Candidate> get_candidates(const Vocabulary& vocabulary, Form f) {
  std::vector<Candidate> candidates;
  for (Ident x : fv(f))
    if (is_candidate(vocabulary, x)) candidates.push_back({mk_var(x), x});
  if (!f.contains(Card)) return candidates;
  for_each_subterm(f, [&](Form g) {
    Form set;
    if (!match(g, op(Card, &set)) || !needs_own_predicate(set, f)) return;
    const Form old_set = make_old_and_transform(set, Util::filter(fv(set), is_interpreted_name));
    // The old marker on the name makes `Collector::add` treat the set as a constant and track its
    // current value as well.
    candidates.push_back({old_set, oldname(Util::fresh_name("cardpred"))});
  });
  return candidates;
}

Preds collect_preds(Vocabulary& vocabulary, const std::vector<Candidate>& candidates) {
  Collector collector(vocabulary);
  for (const Candidate& candidate : candidates) collector.add(candidate);
  return collector.preds;
}

Preds tracked_preds(Vocabulary& vocabulary, Ident x, const Util::Place& where) {
  if (vocabulary.is_defined(x)) return collect_preds(vocabulary, {{mk_var(x), x}});
  Util::voice().warn(where, "Tracked unknown specvar '{}'", x);
  return {};
}

Preds collect_old_preds(const Vocabulary& vocabulary, const Idents& skolems, Form post) {
  const FenwaRefine::Extraction found = FenwaRefine::extract_preds(vocabulary.env, post);
  const Idents arbitrary = Util::concat(skolems, names_of(found.vars));
  // An atom over nothing but skolem constants and the extraction's own variables is dropped, as it
  // mentions no part of the pre-state.
  const Forms atoms = Util::filter(found.atoms, [&](Form atom) {
    return FenwaUtil::is_oldform(arbitrary, atom) && !Util::difference(fv(atom), arbitrary).empty();
  });
  return FenwaRefine::preds_from_atoms({.vardefs = vocabulary.vardefs, .constants = skolems},
                                       found.vars, atoms);
}

}  // namespace vanto::FenwaInterface
