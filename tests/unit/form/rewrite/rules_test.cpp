/*
 * Runs term rewriting rules on small parsed formulas and compares the results with expected
 * formulas, ignoring bound names, types and the nesting of connectives. Most cases go through
 * `rewritten`, which turns names that the rules add to the environment into a leading lambda, so
 * an expected text such as "% v. ..." shows which names became global and in what order. The
 * engine tests cover where such names are quantified and which errors are reported, and the rule
 * tests take the rules one or two at a time. The last tests call the first-order shape passes
 * directly, without the engine.
 */
#include "form/rewrite/rules.h"

#include <gmock/gmock.h>

#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/connectives.h"
#include "form/decorations.h"
#include "form/print_form.h"
#include "form/rewrite/first_order_shapes.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "support/formulas.h"
#include "support/output.h"
#include "util/errors.h"

namespace vanto::TermRewrite {
namespace {

using namespace FormUtil;
using test::formula;

/// The rewritten goal, with the new global constants bound by a lambda in front.
Form rewritten(const Rules& rules, Form f, const TypeEnv& env, Polarity pos = Polarity::Goal) {
  // New globals are expected in front of the given environment, so the prefix left after removing
  // `env.size()` entries from the end holds exactly the new ones: 5 entries from an `env` of 2
  // give 3 globals.
  const auto [result, extended] = rewrite(pos, rules, env, f);
  const TypedIdents globals(extended.begin(), extended.end() - std::ssize(env));
  return globals.empty() ? result : Form::binder(Lambda, globals, result);
}

Form rewritten(const Rules& rules, std::string_view text) {
  // Reconstruction starts from an empty environment, so the one passed on holds the types inferred
  // for the free names of the text. Tests that pass `{}` themselves skip this step.
  const auto [f, env] = TypeReconstruct::reconstruct_types({}, formula(text));
  return rewritten(rules, TypeReconstruct::disambiguate(f), env);
}

/// Up to bound names, types and the nesting of connectives as the parser builds it.
void expect_like(Form actual, std::string_view expected) {
  EXPECT_TRUE(equal(flatten(strip_types(actual)), flatten(strip_types(formula(expected)))))
      << "expected " << expected << "\n but got " << PrintForm::wr_form(actual);
}

void expect_rewrites(const Rules& rules,
                     const std::vector<std::pair<const char*, const char*>>& cases) {
  for (const auto& [before, after] : cases) expect_like(rewritten(rules, before), after);
}

void expect_failure(const Rules& rules, Form f, const TypeEnv& env, const char* message) {
  std::string thrown;
  // The capture keeps what the rewriting prints out of the test log. If no `Failure` is thrown,
  // `thrown` stays empty and the search for a nonempty message fails.
  test::output_of([&] {
    try {
      rewrite(Polarity::Goal, rules, env, f);
    } catch (const Failure& failure) {
      thrown = failure.message();
    }
  });
  EXPECT_THAT(thrown, testing::HasSubstr(message));
}

/// Keeps objects, sets, fields and truth values.
Rule without_integers() {
  // Types are normalized before the test, and integers are not among those kept, so an atom like
  // `0 < n` is replaced by a boolean name.
  return rewrite_non_theory_atoms(
      [](Type t) {
        const Type n = normalize_type(t);
        return n.is(TypeObject) || n.is(TypeBool) || n.is(TypeSet) || n == test::type("obj => obj");
      },
      [](Form c) { return c.is_const(Eq) || c.is_const(Elem) || c.is_const(FieldRead); });
}

TEST(Engine, QuantifiesANameWhereItsTermAllows) {
  // With a free condition the name can be global, and both uses of the same conditional share it.
  // If the term uses a bound `x`, the name is quantified below that binder: ALL with an
  // implication in a goal, EX with a conjunction under a negation.
  expect_rewrites({rewrite_ite()},
                  {{"0 < (if c then 1 else 2) & (ALL x. x < (if c then 1 else 2))",
                    "% v. (c --> v = 1) & (~c --> v = 2) --> 0 < v & (ALL x. x < v)"},
                   {"EX x. 0 < (if p x then 1 else 2)",
                    "EX x. ALL v. (p x --> v = 1) & (~ p x --> v = 2) --> 0 < v"},
                   {"~ (ALL x. 0 < (if p x then 1 else 2))",
                    "~ (ALL x. EX v. (p x --> v = 1) & (~ p x --> v = 2) & 0 < v)"}});
}

TEST(Engine, MakesDefinitionsConjunctsOfAnAssumption) {
  expect_like(
      rewritten({rewrite_ite()}, formula("0 < (if c then 1 else 2)"), {}, Polarity::Assumption),
      "% v. 0 < v & (c --> v = 1) & (~c --> v = 2)");
}

TEST(Engine, KeepsANameInsideTheScopeOfThoseItsDefinitionUses) {
  const Form f = rewritten({rewrite_ite()},
                           "EX x. 0 < (if q then (if p x then 1 else 2) else f (if r then (if p x "
                           "then 1 else 2) else 3))");
  // The four are q, p, f and r. A definition moved out of the scope of `x` would leave `x` free as
  // a fifth.
  EXPECT_EQ(f.free_names().size(), 4) << PrintForm::wr_form(f);
}

TEST(Engine, DoesNotConfuseABoundVariableWithAFreeOneThatTheEnvironmentLacks) {
  // The two conditionals look the same, but one is about the free `x` and the other about the
  // bound one, so they need separate names `v` and `w`.
  expect_like(
      rewritten({rewrite_mod(), rewrite_ite()},
                formula("0 < (if x then 1 else 2) --> (ALL x. 0 < (if x then 1 else 2))"), {}),
      "% v. (x --> v = 1) & (~x --> v = 2) & 0 < v -->"
      "     (ALL y w. (y --> w = 1) & (~y --> w = 2) --> 0 < w)");
}

TEST(Engine, RenamesTheVariablesOfALambdaArgument) {
  // The name for `d y` depends on the lambda's variable, so it is quantified inside the lambda,
  // whose variable is kept apart from the free `x` of `q x`.
  expect_rewrites({rewrite_derived_fields({"d"})},
                  {{"q x & p (% x. x..e = d x)", "q x & p (% y. ALL c. d y = c --> y..e = c)"}});
}

TEST(Engine, SplitsAnEquivalenceOnlyIfThePolarityMatters) {
  // A global name serves both directions, so the first equivalence stays whole. In the second the
  // name sits under a quantifier and needs ALL where the formula is a goal and EX where it is an
  // assumption, which takes two implications.
  expect_rewrites({without_integers()},
                  {{"p <-> 0 < n", "% b. p <-> b"},
                   {"p <-> (ALL (x :: obj). 0 < x..n)", "(p --> (ALL b. b)) & ((EX b. b) --> p)"}});
}

TEST(Engine, ReportsWhatARuleOnTermsCannotTake) {
  const Rules rules = {rewrite_flatten()};
  expect_failure(rules, formula("a == b"), {}, "TermRewrite.rewrite_atom: failure in rewriting");
  // Here `p` is an integer that is applied to an argument; in the next case it is a function of
  // one argument that gets two.
  expect_failure(rules, formula("p a"), {{"p", mk_int_type()}}, "type error (1)");
  expect_failure(rules, formula("p a b"), {{"p", test::type("obj => bool")}}, "type error (2)");
  expect_failure({rewrite_FieldRead_FieldWrite()}, formula("g = fieldWrite f x v"), {}, "upd_args");
  expect_failure({rewrite_derived_fields({})}, formula("g = (% x. x)"), {},
                 "rewrite_derived_fields");
  // A set type of two parameters, which no text writes.
  const Type malformed = Type::app(TypeSet, {mk_object_type(), Type::app(TypeSet)});
  expect_failure({rewrite_sets()}, mk_eq(Form::typed(formula("a"), malformed), formula("b")),
                 {{"a", malformed}}, "rewrite_sets encountered unexpected type");
}

TEST(Rules, NameLambdasAndRemainders) {
  // The lambdas `% x y. x < y` and `% a b. a < b` differ only in bound names and share one `v`.
  // The one that mentions the bound `z` is named below that quantifier.
  expect_rewrites(
      {rewrite_lambda_apps()},
      {{"f = (% x y. x < y) | g = (% a b. a < b)", "% v. v = (% x y. x < y) --> f = v | g = v"},
       {"EX z. f = (% x. x + z)", "EX z. ALL v. v = (% x. x + z) --> f = v"}});
  expect_rewrites({rewrite_mod()}, {{"a mod b < 1", "% r. (EX q. a = b * q + r) --> r < 1"}});
}

TEST(Rules, SplitRelationsOnConditionals) {
  const auto split = [](const char* text) { return rewritten({rewrite_ite()}, formula(text), {}); };
  // The whole relation is copied into both branches, so no new name appears, unlike for the
  // conditional below `<` in the engine tests.
  expect_like(split("x = (if c then y else z)"), "(c --> x = y) & (~c --> x = z)");
  expect_like(split("x : A Un (if c then B else C)"), "(c --> x : A Un B) & (~c --> x : A Un C)");
}

TEST(Rules, CompareFunctionsPointwise) {
  // One variable is introduced per argument, and functions with truth values are compared by an
  // equivalence.
  expect_rewrites({rewrite_function_eq()},
                  {{"(f :: obj => int => obj) = g", "ALL i x. f x i = g x i"},
                   {"f = (% (x :: obj). 0 < x..n)", "ALL x. f x <-> 0 < n x"}});
}

TEST(Rules, TurnSetsIntoElements) {
  expect_rewrites(
      {rewrite_sets()},
      {{"(A :: objset) <= B Un {c}", "ALL v. v : A --> v : B | v = c"},
       {"(A :: objset) - B = {}", "ALL v. (v : A & v ~: B) <-> False"},
       {"(A :: objset) \\<subset> UNIV Int B", "(ALL v. v : A --> v : B) & (EX v. v : B & v ~: A)"},
       {"((a :: obj), (b :: obj)) : {p. r p}", "r (a, b)"},
       {"(z :: obj * obj) : S", "z : S"},
       {"(z :: obj * obj) : S Int {p. r p}", "EX u w. z = (u, w) & z : S & r (u, w)"},
       {"(x :: obj) : (if c then {} else B)", "if c then False else x : B"},
       {"(x :: obj) : {y. y : A Int B}", "x : A & x : B"}});
}

TEST(Rules, AbstractAComprehensionOnlyAfterItsElementAndPolarityAreKnown) {
  // Unfolding the memberships first gives 0 < a..n and 0 < c..n, two atoms with two names, though
  // the comprehensions are equal. In the second case the comprehension is on the left of `<=`, a
  // negative position, so its ALL turns into EX b.
  expect_rewrites({rewrite_sets(), without_integers()},
                  {{"(a :: obj) : {y. 0 < y..n} --> c : {y. 0 < y..n}", "% b2 b1. b1 --> b2"},
                   {"{x. ALL y. x..n < y..n} <= (B :: objset)", "ALL v. (EX b. b) --> v : B"}});
}

TEST(Rules, ReadUpdatedFieldsByCases) {
  // A read at the written object itself needs no cases. With two writes at the same `x` the outer
  // one wins, so `v` is absent from the last result.
  expect_rewrites(
      {rewrite_FieldRead_FieldWrite()},
      {{"p (x..(fieldWrite f x v))", "p v"},
       {"p ((fieldWrite f x v) a)", "EX r. (p r & x = a & v = r) | (p r & x ~= a & f a = r)"},
       {"p ((fieldWrite (fieldWrite f x v) x w) a)",
        "EX r. (p r & x = a & w = r) | (p r & x ~= a & f a = r)"}});
}

TEST(Rules, FlattenTermsAndNameDerivedFields) {
  expect_rewrites({rewrite_flatten()},
                  {{"p (f (g x))", "EX v2. g x = v2 & (EX v1. f v2 = v1 & p v1)"}});
  // Both uses of `d x` share c1, and the added implication keeps d a function: equal arguments
  // give equal names. `e x` stays, as only `d` is listed.
  expect_rewrites({rewrite_derived_fields({"d"})},
                  {{"p (d x) (d y) (d x) (e x)",
                    "% c2 c1. d x = c1 & d y = c2 & (y = x --> c2 = c1) --> p c1 c2 c1 (e x)"}});
}

TEST(Rules, AbstractTheSmallestPartThatHasATheoryType) {
  // In `g 1` the term has an object type and only its argument is an integer, so the term gets the
  // name and the equation around it survives. With the integer `k` as a direct argument the whole
  // atom has to be named.
  expect_rewrites(
      {without_integers()},
      {{"(x :: obj) : A", "x : A"},
       {"g 1 = (a :: obj) | g 1 : A", "% b. b = a | b : A"},
       // The name of `g 1` is dropped with the attempt to keep the first atom.
       {"(h :: int => obj => bool) k (g 1) | g 1 : A", "% b2 b1. b1 | b2 : A"},
       {"(k :: int) = (if g 1 : (A :: objset) then 1 else 2) | g 1 : A", "% b2 b1. b1 | b2 : A"}});
}

TEST(Rules, ExpandTreesAndPointsTo) {
  const auto expanded = [](const char* text) {
    return remove_comments(rewritten({rewrite_tree(), rewrite_pointsto()}, formula(text), {}));
  };
  // The first conjunct says that every object reaches null along `n`, the second that a non-null
  // object has at most one predecessor.
  expect_like(expanded("tree [n]"),
              "(ALL x. rtrancl_pt (% u v. n u = v) x null) &"
              "(ALL z y x. n z = x & n y = x & null ~= x --> y = z)");
  // Two child fields add a condition that one cannot have: if left and right of an object are
  // equal, they are null. The search is in printed text, so it relies on the bound name `bv_0`.
  const std::string binary = PrintForm::wr_form(reduce(expanded("tree [l, r]")));
  EXPECT_THAT(binary, testing::HasSubstr("((l bv_0) = (r bv_0)) --> ((l bv_0) = null)"));
  EXPECT_THAT(extract_comments(mk_tree(mk_var("p"), {mk_var("l")})),
              "acyclicity; no sharing; parent");
  expect_like(expanded("pointsto A f B"), "ALL x. x : A --> x..f : B");
  // The argument is a plain name and no list of fields, so there is nothing to expand.
  expect_like(expanded("tree fields"), "tree fields");
}

TEST(FirstOrderShapes, SetsBecomePredicates) {
  // The type of `S` in the environment has to change along with its uses, from a set to a
  // predicate. Set operators such as `Int` are refused, as the last line shows.
  const auto [f, env] = rewrite_elems(formula("x : S | x : {}"), {{"S", mk_objset_type()}});
  expect_like(f, "S x | False");
  EXPECT_TRUE(equal_types(env[0].type, test::type("obj => bool")));
  EXPECT_THROW(rewrite_elems(formula("x : A Int B"), {}), Failure);
}

TEST(FirstOrderShapes, EveryOccurrenceOfATupleVariableIsSplit) {
  // In the third case the quantified `p` is an object that hides the tuple of the same name, so it
  // remains a single variable.
  const std::pair<const char*, const char*> cases[] = {
      {"(p :: obj * int) = (a, b)", "% p1 p2. p1 = a & p2 = b"},
      {"(EX (q :: obj * int). q ~= p & f q c)",
       "% p1 p2. EX q1 q2. ~ (q1 = p1 & q2 = p2) & f q1 q2 c"},
      {"f p c & (ALL (p :: obj). g p)", "% p1 p2. f p1 p2 c & (ALL x. g x)"}};
  for (const auto& [before, after] : cases) {
    // Each case gets a fresh table, so no components carry over from the previous formula.
    TupleComponents table;
    const auto [f, env] = rewrite_tuples(table, formula(before), {{"p", test::type("obj * int")}});
    expect_like(Form::binder(Lambda, env, f), after);
  }
}

}  // namespace
}  // namespace vanto::TermRewrite
