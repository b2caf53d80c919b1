/*
 * Checks the facts that are added about set comprehensions before cardinalities are compared. The
 * first test runs the whole step on a sequent and looks at the front of its assumptions, and the
 * second looks at the inclusion statements alone, with names chosen to provoke capture.
 */
#include "bapa/comprehension_facts.h"

#include <gtest/gtest.h>

#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/decorations.h"
#include "form/type_reconstruct.h"
#include "support/formulas.h"

namespace vanto::CardSetComp {
namespace {

using test::formula;

TEST(ComprehensionFacts, ProvedMembershipsAndInclusionsJoinTheAssumptions) {
  const auto typed = TypeReconstruct::reconstruct_types(
      {},
      formula("[| (a::obj) : A; a ~: B; c ~= a |] ==> card {x. x : A & x : B} <= card {y. y : A}"));
  const Sequent s = FormUtil::sequent_of_form(typed.form);
  const auto env = LargeFormUtils::mapVarType_of_list(typed.env);
  const Sequent result = FormUtil::map_sequent(
      remove_toplevel_cardinalities_of_finite_comprehensions(s, env, {{"TimeOut", "5"}}),
      FormUtil::remove_typedform);

  // Both sides of the goal are cardinalities, so the inner argument is the comprehension itself.
  // From `a : A` follows that `a` is in the large one, and from `a ~: B` that it is not in the
  // small one. These two and the inclusion come before the three given assumptions, which makes
  // six.
  const Form small = result.goal.args()[0].args()[0], large = result.goal.args()[1].args()[0];
  const Form a = formula("a");
  ASSERT_EQ(result.assumptions.size(), 6u);
  EXPECT_EQ(Forms(result.assumptions.begin(), result.assumptions.begin() + 3),
            (Forms{FormUtil::mk_elem(a, large), FormUtil::mk_notelem(a, small),
                   FormUtil::mk_subseteq(small, large)}));
}

TEST(ComprehensionFacts, InclusionStatementsCaptureNothing) {
  // The text is parsed as a lambda, whose variables and body are then put under a comprehension.
  const auto comprehension = [](const char* text) {
    const Form f = formula(text);
    return Form::binder(Comprehension, f.vars(), f.body());
  };
  // Variables are matched by position and not by name, so `x y` against `y x` pairs the first with
  // the first. A name that is free in one set, like `x` in the second row, must stay free. A
  // repeated variable demands equal components, hence `u = w` in the last row.
  const std::vector<std::array<const char*, 3>> cases = {
      {"% x. p x", "% y. q y", "ALL u. p u --> q u"},
      {"% x. p x", "% y. q x y", "ALL u. p u --> q x u"},
      {"% x. p x y", "% y. q x y", "ALL u. p u y --> q x u"},
      {"% x y. p x y", "% y x. q x y", "ALL u w. p u w --> q w u"},
      {"% x x. p x", "% a b. q a b", "ALL u w. p u & u = w --> q u w"},
  };
  for (const auto& [first, second, inclusion] : cases) {
    const auto statements =
        subset_relations_between_two_comprehensions(comprehension(first), comprehension(second));
    EXPECT_TRUE(statements && FormUtil::equal(statements->first, formula(inclusion))) << inclusion;
  }
  // Different numbers or types of variables give no statement at all.
  EXPECT_FALSE(subset_relations_between_two_comprehensions(comprehension("% x. p"),
                                                           comprehension("% x y. p")));
  EXPECT_FALSE(subset_relations_between_two_comprehensions(comprehension("% (x::int). p"),
                                                           comprehension("% (x::obj). p")));
}

}  // namespace
}  // namespace vanto::CardSetComp
