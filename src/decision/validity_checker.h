// The built-in validity checker. It is syntactic: after the variables that the assumptions define
// have been replaced, one assumption by itself must entail the goal.
#pragma once

#include <optional>

#include "form/sequent.h"
#include "form/substitution.h"
#include "form/verdict.h"
#include "form/walk.h"

namespace vanto::Decider {

/// `Valid` or `Unknown`.
Verdict test_valid(const Sequent& s);

/// Is the goal one of the assumptions, up to labels, annotations and the names of bound variables?
bool trivially_true(const Sequent& s);

/// The checker for many goals under the same assumptions, which it prepares only once.
class ValidityChecker {
 public:
  explicit ValidityChecker(const Forms& assumptions = {});

  /// The checker with `more` in front of these assumptions.
  ValidityChecker assuming(const Forms& more) const;

  bool proves(Form goal);
  bool is_assumed(Form goal) const;

 private:
  void eliminate_definitions();
  bool follows(Form fact, Form goal);
  Form normal_goal(Form goal);

  Forms assumptions_;  ///< without decorations

  // Together these two say the same as the assumptions; no defined variable occurs in the rest.
  SubstMap definitions_;
  Forms rest_;

  /// The rest in normal form, once it defines nothing more.
  std::optional<Form> antecedent_;
  FormMap<Form> normal_goals_;
};

}  // namespace vanto::Decider
