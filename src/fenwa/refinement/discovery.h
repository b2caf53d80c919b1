// New predicates from the atoms of a formula that the abstraction has failed to prove. The formulas
// here are fully typed, and a free variable that is not the program's stands for any value.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fenwa/predicates.h"
#include "form/sequent.h"

namespace vanto::FenwaRefine {

/// Folds reflexive atoms and truth values into the formula around them, also under labels.
Form simplify(Form f);

/// `f`, simplified, with the definitions of the predicates in place of their names. Only such a
/// formula keeps its meaning from one state to the next.
Form without_pred_names(Form f);

/// An equivalent formula in which tree declarations and reads of updated fields are spelt out.
Form expand_updates(const TypeEnv& env, Form f);
/// The same with membership in place of the operations on sets.
Form expand_sets(const TypeEnv& env, Form f);

/// Both of these, for `f` closed over the variables that `env` lacks.
Form simplify_form(const TypeEnv& env, Form f);

/// Replaces the universal variables of the conclusions of `f` by fresh free ones.
Form skolemize(Form f);

struct Extraction {
  /// The normal form of the formula.
  Form formula;
  /// Its free variables that are not the program's.
  TypedIdents universals;
  Forms atoms;
  /// Those of the atoms.
  TypedIdents vars;
};
Extraction extract_preds(const TypeEnv& env, Form f);

struct AtomScope {
  /// To which the predicates are handed down.
  std::vector<Ast::ProgramPoint> points;
  const SubstMap& vardefs;
  /// Names that mean the same in every state.
  Idents constants;
};

/// For each atom the set of those of `vars` that satisfy it, or a state predicate if it has none of
/// them. One that has any but objects gives nothing.
FenwaPred::Preds preds_from_atoms(const AtomScope& scope, const TypedIdents& vars,
                                  const Forms& atoms);

/// Drops the conclusion of `f`, and then each assumption, if it still passes the test without it.
Form minimize_antecedent(const std::function<bool(Form)>& test, Form f);

/// The conjuncts of `guard`, each under a guard label of its own.
Form label_guards(Form guard);
/// `f` with no labels but those.
Form keep_guard_labels(Form f);
/// The labels of the assumptions of `f`.
std::vector<std::string> guard_labels_of(Form f);
/// Drops the labelled assumptions of `f` whose labels are not among the `useful`.
Form extract_useful_guards(const std::vector<std::string>& useful, Form f);

/// Where an assumption equates a term that has one of the skolem constants with one that has none,
/// puts the second for the first in the rest of the sequent.
Sequent elim_skolem_consts(const Idents& skolems, const Sequent& s);

}  // namespace vanto::FenwaRefine
