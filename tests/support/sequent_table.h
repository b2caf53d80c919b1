// One table of false and true sequents for all provers. A back end joins with two tests:
//
//     TEST(Z3, ProvesNothingFalse) { test::expect_no_false_sequent_proved(z3); }
//     TEST(Z3, ProvesItsTheories) { test::expect_true_sequents_proved(z3, Sets | Arithmetic); }
//
// Give the prover a short time limit: it may use all of it on a false sequent.
#pragma once

#include <functional>
#include <string_view>

#include "form/sequent.h"
#include "form/verdict.h"

namespace vanto::test {

/// What a true sequent needs beyond connectives, equality and fields of objects. Combine with `|`.
enum Theory : unsigned {
  Equality = 0,
  Quantifiers = 1 << 0,
  Predicates = 1 << 1,  ///< uninterpreted predicates and functions of several arguments
  Updates = 1 << 2,     ///< `fieldWrite`, and equations between fields
  Conditionals = 1 << 3,
  Arithmetic = 1 << 4,  ///< linear
  Division = 1 << 5,
  Arrays = 1 << 6,
  Sets = 1 << 7,
  Tuples = 1 << 8,
  Cardinalities = 1 << 9,
  Reachability = 1 << 10,
  Trees = 1 << 11,
};

/// Gets a sequent as the dispatcher hands it over: annotated, with the types of its variables.
using Prover = std::function<Verdict(const TypeEnv& env, const Sequent& sequent)>;

/// A sequent written as text, as the dispatcher hands it over.
struct DispatchedSequent {
  TypeEnv env;
  Sequent sequent;
};

DispatchedSequent dispatched_sequent(std::string_view text);

/// Every false sequent, whatever it needs. The prover may warn or fail on it.
void expect_no_false_sequent_proved(const Prover& prover);

/// The true sequents that need nothing but the `theories`. A specialist that is no general prover
/// gets only those that need its `speciality`.
void expect_true_sequents_proved(const Prover& prover, unsigned theories,
                                 unsigned speciality = Equality);

}  // namespace vanto::test
