// Brings a sequent into the fragment that the SMT solvers read: first-order formulas over integers
// and uninterpreted sorts, functions and predicates.
#pragma once

#include "form/sequent.h"
#include "util/common.h"

namespace vanto::SmtTranslate {

/// The sequent is valid if the assumptions and the formula together are unsatisfiable.
struct Problem {
  /// Every free symbol with its type, and the three symbols below if they are used.
  TypeEnv env;
  Forms assumptions;
  /// The negated goal.
  Form formula;
};

/// The names under which these constants are declared. No variable of a `Problem` has one of them.
inline constexpr const char* null_symbol = "null";
inline constexpr const char* array_read_symbol = "arrayRead";
inline constexpr const char* array_write_symbol = "arrayWrite";

/// The sequent must have no labels. Reads the options "KeepRtrancl", "KeepPointstos", "Tree",
/// "PureList" and "NoTriggers". Throws `Failure` on what lies outside the fragment.
Problem process_sequent(const Common::Options& options, const Sequent& sequent);

/// Likewise the points-to atoms.
Sequent remove_pointsto(const Sequent& sequent);
/// Renames the free variables that are spelled like a word of the benchmark format.
Form sanitize_keywords(Form f);

/// `env` with the constants that `f` uses. An array state becomes an object of a sort of its own,
/// and the array operators get the element type of the last state that they were applied to.
TypeEnv process_formula(TypeEnv env, Form f);
TypeEnv process_assumptions(TypeEnv env, const Forms& fs);

}  // namespace vanto::SmtTranslate
