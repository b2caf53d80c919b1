// The parts of the dispatcher that need no prover: checker, splitter, cases, slices, cardinalities.
#include <gmock/gmock.h>

#include "decision/cardinality.h"
#include "decision/case_split.h"
#include "decision/slice.h"
#include "decision/splitter.h"
#include "decision/statistics.h"
#include "decision/validity_checker.h"
#include "form/builders.h"
#include "form/hints.h"
#include "form/type_reconstruct.h"
#include "support/formulas.h"
#include "support/sequent_table.h"
#include "util/errors.h"
#include "util/lists.h"

namespace vanto {
namespace {

using namespace FormUtil;
using test::formula, test::formulas, test::sequent, test::type;
using testing::ElementsAre, testing::IsEmpty;

// The table mixes ways to reach a verdict: evaluating numerals, reflexivity, symmetry, a false
// premise, renaming bound variables, and ignoring comment labels. In the last two rows a single
// step extends a path: from a..n = b..n the relation u..n = v leads from a to b..n, and a path
// from a..n to b becomes one from a.
TEST(Checker, ProvesWhatOneAssumptionEntails) {
  for (const char* text : {
           "3 ~= 4",
           "x <= x",
           "S = (UNIV :: objset) ==> (UNIV :: objset) = S",
           "rtrancl_pt r a a",
           "False ==> p x",
           "comment ''a'' (ALL (x :: obj). p x) ==> (ALL (y :: obj). p (y :: obj))",
           "(ALL (x :: 'a) y. r x y) ==> (ALL (u :: 'b) (v :: 'c). r u v)",
           "[| x = f y; p x |] ==> p (f y)",
           "[| b; c |] ==> b & c",
           "f a = g b ==> g b = f a & f a <= g b & f a >= g b",
           "a < b ==> b ~= a",
           "~ (a <= b) ==> a > b",
           "~ (f a = f b) ==> ~ (f b = f a)",
           "p a ==> (q a --> (p a | r a))",
           "p a ==> (~ p a --> q a)",
           "p a ==> (ALL x. q x | p a)",
           "(EX x. q x & p a) ==> p a",
           "p a ==> (% x. p x) a & p a",
           "a..n = b..n ==> rtrancl_pt (% u v. u..n = v) a (b..n)",
           "rtrancl_pt (% u v. u..n = v) (a..n) b ==> rtrancl_pt (% u v. u..n = v) a b",
       }) {
    EXPECT_EQ(Decider::test_valid(sequent(text)), Verdict::Valid) << text;
  }
}

// Unknown is no refutation: even the false 3 = 4 gets it, not Invalid. Several rows differ from a
// provable one only in types or binding. Three values of which two must be equal exist for bool
// but not for int, so dropping types while matching would prove a falsehood. A path from a to b
// gives none from a..n, since a may equal b in zero steps.
TEST(Checker, GivesNoVerdictOnTheRest) {
  for (const char* text : {
           "3 = 4",
           "[| p a; q a |] ==> p a & q a",
           "p a | q a ==> p a",
           "p a ==> (q a --> (p a & r a))",
           "(EX x. p x) ==> p x",
           "p x ==> (ALL x. p x)",
           "f a <= f b ==> f a ~= f b",
           "card (UNIV :: bool set) = 2 ==> card (UNIV :: int set) = 2",
           "[| S = (UNIV :: bool set); T = (UNIV :: int set); card S = 2 |] ==> card T = 2",
           "(ALL (x :: bool) y z. x = y | y = z | x = z) ==> (ALL (x :: int) y z. x = y | y = z | "
           "x = z)",
           "rtrancl_pt (% u w. f w = w) (f w) (f w) ==> rtrancl_pt (% u w. f w = w) a (f w)",
           "rtrancl_pt (% u v. u..n = v) a b ==> rtrancl_pt (% u v. u..n = v) (a..n) b",
           "f a = g a ==> rtrancl_pt (% u u. f u = g u) a b",
       }) {
    EXPECT_EQ(Decider::test_valid(sequent(text)), Verdict::Unknown) << text;
  }
  // Rows chosen by hand cannot show soundness, so the checker also runs over the shared table of
  // sequents. The environment is ignored because test_valid takes the sequent alone.
  test::expect_no_false_sequent_proved(
      [](const TypeEnv&, const Sequent& s) { return Decider::test_valid(s); });
}

// Splits under an empty environment and drops the environment of each part, so a test that cares
// about fresh variables must call generate_sequents itself.
std::vector<Sequent> split(Form f) {
  return Util::map(Decider::generate_sequents({}, f), [](const auto& s) { return s.sequent; });
}

// Nested labels are joined from the inside out: q under p becomes qp for an assumption, and B
// under A becomes B_A for a goal. The premise c x stands inside the goal labelled A, so it takes
// that label when it turns into an assumption.
TEST(Splitter, CarriesAssumptionsAndLabelsToEachGoal) {
  EXPECT_THAT(
      split(formula("comment ''p'' (a x & comment ''q'' (b x)) --> "
                    "comment ''A'' (comment ''B'' (g x) & (c x --> h x))")),
      ElementsAre(sequent("[| comment ''p'' (a x); comment ''qp'' (b x) |] ==> "
                          "comment ''B_A'' (g x)"),
                  sequent("[| comment ''p'' (a x); comment ''qp'' (b x); comment ''A'' (c x) |]"
                          " ==> comment ''A'' (h x)")));
}

TEST(Splitter, LeavesOutAndCountsWhatTheCheckerProves) {
  // The count is shared by the whole process, so proofs from earlier splits would otherwise be
  // added to it.
  Decider::clear_stats();
  EXPECT_THAT(split(formula("p x --> (p x & q x & (~ p x --> (r x & s x)))")),
              ElementsAre(sequent("p x ==> q x")));
  // One proof is p x, the other the implication from ~ p x as a whole. Splitting r x & s x before
  // asking the checker would count three.
  EXPECT_EQ(Decider::prover_stat(Decider::checker_during_splitting).proofs, 2);
}

TEST(Splitter, FollowsALongChainOfDefinitions) {
  // x1 = f x0 --> x2 = f x1 --> ... --> x0 = a --> x100 = f (... (f a)) & x100 = x99
  const auto x = [](int i) { return mk_var("x" + std::to_string(i)); };
  const auto f = [](Form t) { return Form::app(mk_var("f"), {t}); };
  Form value = mk_var("a");
  // After the loop, value is f applied 100 times to a, the closed form of x100.
  for (int i = 0; i < 100; ++i) value = f(value);
  // Nothing makes f the identity, so this conjunct does not follow and must survive as the only
  // goal.
  const Form wrong = mk_eq(x(100), x(99));
  Form chain = mk_impl(formula("x0 = a"), mk_and({mk_eq(x(100), value), wrong}));
  // Counting down puts x1 = f x0 outermost and x0 = a innermost, so each definition is met before
  // the value it rests on is known. Proving x100 = value takes all 101 equations.
  for (int i = 100; i > 0; --i) chain = mk_impl(mk_eq(x(i), f(x(i - 1))), chain);
  // Only the goal is compared; the form of the remaining assumptions is left open.
  EXPECT_THAT(split(chain), ElementsAre(testing::Field(&Sequent::goal, wrong)));
}

// Three variables share the name x: the free obj, the bound bool and the bound int. The goal q x
// means the innermost one, while p x must go on meaning the free one.
TEST(Splitter, GivesQuantifiedVariablesFreshNames) {
  const auto parts = Decider::generate_sequents(
      {{"x", type("obj")}}, formula("p x --> (ALL (x :: bool) (x :: int). q x)"));
  ASSERT_EQ(parts.size(), 1u);
  // New variables are put at the front, so env[0] is the int. The expected goal is built from its
  // name, which leaves the choice of fresh name to the splitter.
  const auto& [s, env] = parts[0];
  ASSERT_EQ(env.size(), 3u);
  EXPECT_NE(env[0].name, "x");
  EXPECT_EQ(env[0].type, type("int"));
  EXPECT_EQ(s, (Sequent{{formula("p x")}, Form::app(formula("q"), {mk_var(env[0].name)})}));
}

// The hint names only the label two, so p x and the unlabelled r x are dropped. The hint itself is
// used up, and just the label goal stays on the goal.
TEST(Splitter, KeepsTheHintedAssumptionsAndTheTypesOfTheGoal) {
  const Form goal = formula("(A :: objset) <= B | B <= A");
  const Form premises = formula("comment ''one'' (p x) & comment ''two'' (q x) & r x");
  EXPECT_THAT(split(mk_impl(premises, mk_hint_comment({"two"}, "goal", goal))),
              ElementsAre(Sequent{{formula("comment ''two'' (q x)")}, mk_comment("goal", goal)}));
}

TEST(Cases, FollowTheFirstDisjunction) {
  using Decider::split_into_cases;
  // A disjunction below an implication offers no cases, and nullopt tells that apart from a split.
  EXPECT_EQ(split_into_cases(sequent("[| a; (p --> q | r) |] ==> g")), std::nullopt);
  // The case of the last disjunct comes first, its conjunction is broken into q and r, and s | t
  // waits for a later split.
  EXPECT_THAT(
      *split_into_cases(sequent("[| a; p | (q & r); s | t |] ==> g")),
      ElementsAre(sequent("[| a; q; r; s | t |] ==> g"), sequent("[| a; p; s | t |] ==> g")));
  // The label of a conjunction is copied to each piece taken out of it, so hints by label still
  // find them.
  EXPECT_THAT(*split_into_cases(sequent("comment ''L'' (a & (p | q)) ==> g")),
              ElementsAre(sequent("[| comment ''L'' a; comment ''L'' q |] ==> g"),
                          sequent("[| comment ''L'' a; comment ''L'' p |] ==> g")));
  // An empty disjunction leaves no case to prove, yet the result is one trivially valid sequent
  // and not an empty list.
  EXPECT_THAT(*split_into_cases({{mk_or({})}, formula("g")}),
              ElementsAre(sequent("False ==> True")));
}

// The text is parsed twice, once as a formula to infer the types of its variables and once as the
// sequent to slice.
Forms sliced(Slice::Slicer slicer, const char* text) {
  return slicer(TypeReconstruct::get_env(formula(text)), sequent(text));
}

TEST(Slice, DropsWhatIsNotConnectedToTheGoal) {
  using namespace Slice;
  EXPECT_THAT(sliced(slice_default, "[| S = T Un U; x : V |] ==> p"), IsEmpty());
  EXPECT_EQ(sliced(slice_default, "[| S = T Un U; W = V Un V; q S |] ==> p"),
            formulas({"S = T Un U", "q S"}));
  // The goal reaches S = T Un U through T, and only then W = S Un S through S. Connection is
  // therefore transitive and does not depend on the order of assumptions.
  EXPECT_EQ(sliced(slice_default, "[| W = S Un S; S = T Un U |] ==> T = {}"),
            formulas({"W = S Un S", "S = T Un U"}));

  const char* objects = "[| b = c; d ~= null; p; a = b |] ==> a ~= null";
  // Sharing null connects nothing, or d ~= null would stay. From a, slice_obj_vars goes on through
  // b to b = c, while slice_obj_vars2 stops at a = b. The order of the result is compared too.
  EXPECT_EQ(sliced(slice_obj_vars, objects), formulas({"b = c", "a = b", "p"}));
  EXPECT_EQ(sliced(slice_obj_vars2, objects), formulas({"p", "a = b"}));
  EXPECT_EQ(sliced(slice_obj_sets, "[| null : A; null : B; p |] ==> null : A Un C"),
            formulas({"null : A", "p"}));
  // With an empty environment the types of x and y are unknown, which is an error and not an empty
  // slice.
  EXPECT_THROW(slice_default({}, sequent("x = y ==> p")), NotFound);
}

TEST(Slice, TriesEverLargerSlicesAndNeverRefutes) {
  const char* text = "[| S = T Un T; d ~= null; null : B |] ==> a ~= null";
  std::vector<std::size_t> sizes;
  const auto refuter = [&](const Sequent& s) {
    sizes.push_back(s.assumptions.size());
    // A slice lacks assumptions, so its refutation says nothing about the full sequent; the answer
    // must fall back to Unknown.
    return Verdict::Invalid;
  };
  using namespace Slice;
  EXPECT_EQ(slice_and_prove({slice_default, slice_obj_vars, slice_obj_sets},
                            TypeReconstruct::get_env(formula(text)), refuter, sequent(text)),
            Verdict::Unknown);
  EXPECT_THAT(sizes, ElementsAre(0, 1, 2));
}

TEST(Cardinality, ProvesOneStepAndNeedsEveryPremise) {
  for (const char* text : {
           "X = {} ==> card X = 0",
           "0 = (card X :: int) ==> X = {}",
           "[| X = Z - {e}; card Z = n; e : Z |] ==> card X = n - 1",
           "[| X = Y Un {e}; card X = n; e ~: Y |] ==> card Y = n - 1",
           "[| {e} Un Z = X; n = card Z; e ~: Z |] ==> card X = 1 + n",
           "[| Y - {e} = X; card X = n; e : Y |] ==> card Y = n + 1",
           "[| X = Y Un {e}; card X = n + 1; e ~: Y |] ==> card Y = n",
           "[| X = Z Un {e}; card Z = n - 1; e ~: Z |] ==> card X = n",
           "[| X = Y - {e}; card X = n - 1; e : Y |] ==> card Y = n",
           "[| X = Z - {e}; card Z = n + 1; e : Z |] ==> card X = n",
           "[| X = Y - {e}; card Y = k; card X = k - 1 |] ==> e : Y",
           "[| X = Y - {e}; card X = k; card Y = k + 1 |] ==> e : Y",
           "[| X = Y Un {e}; card Y = k; card X = k + 1 |] ==> e ~: Y",
           "[| X = Y Un {e}; card X = k; card Y = k - 1 |] ==> comment ''L'' (e ~: Y)",
           "card X = 0 ==> x..(fieldWrite f x X) = {}",
       }) {
    const Sequent s = sequent(text);
    EXPECT_EQ(Cardinality::decide_sq(s), Verdict::Valid) << text;
    // Each premise is taken away in turn, so a row may hold no superfluous one. Without e : Z, for
    // instance, Z - {e} may be Z itself, and card X is then n, not n - 1.
    for (Form needed : s.assumptions) {
      EXPECT_EQ(Cardinality::decide_sq({Util::set_remove(needed, s.assumptions), s.goal}),
                Verdict::Unknown)
          << text;
    }
  }
}

// Each row spoils a valid step in one place: the sign of the change, the membership of e, the
// element or set named, or the type of a universe.
TEST(Cardinality, DoesNotMixUpDirectionsOrElements) {
  for (const char* text : {
           "[| X = Z - {e}; card Z = n; e : Z |] ==> card X = n + 1",
           "[| X = Z - {e}; card Z = n; e ~: Z |] ==> card X = n - 1",
           "[| X = Z Un {e}; card Z = n; e : Z |] ==> card X = n + 1",
           "[| X = Y - {e}; card Y = k; card X = k - 1 |] ==> d : Y",
           "[| X = Y - {e}; card A = k; card X = k - 1 |] ==> e : Y",
           "card (UNIV :: bool set) = card (UNIV :: int set)",
           "card X = 0 ==> y..(fieldWrite f x X) = {}",
       }) {
    EXPECT_EQ(Cardinality::decide_sq(sequent(text)), Verdict::Unknown) << text;
  }
  test::expect_no_false_sequent_proved(
      [](const TypeEnv&, const Sequent& s) { return Cardinality::decide_sq(s); });
}

}  // namespace
}  // namespace vanto
