/*
 * Checks how types are inferred for formulas and how the inferred types settle overloaded
 * operators. Most inputs are text that the test helpers parse; a few are built node by node. A
 * successful inference is judged by the type or the environment of variables it yields, a failed
 * one by part of its message. Later cases turn to subterms used in several places, which must be
 * typed correctly for each use without repeating the work.
 */
#include "form/type_reconstruct.h"

#include <gmock/gmock.h>

#include "form/builders.h"
#include "form/print_form.h"
#include "form/type_builders.h"
#include "support/formulas.h"
#include "util/errors.h"

namespace vanto::TypeReconstruct {
namespace {

using namespace FormUtil;
using test::formula;
using test::type;
using testing::HasSubstr;

TEST(TypeReconstruction, FindsTheTypeOfATerm) {
  const std::pair<const char*, const char*> cases[] = {
      {"{x. x < 3}", "int set"},
      {"% x y. x..f = y + 1", "obj => int => bool"},
      {"(% x y. x < y) 1", "int => bool"},
      {"{(x, 1)} - {(null, y)}", "(obj * int) set"},
      {"(x :: int) = 1 & (ALL x. x = null) & x < 2", "bool"},
      {"fieldWrite f x 1", "obj => int"},
      {"% r. rtrancl_pt r a b", "(obj => obj => bool) => bool"},
  };
  for (const auto& [term, expected] : cases)
    EXPECT_TRUE(equal_types(get_type({}, formula(term)), type(expected))) << term;
}

TEST(TypeReconstruction, RejectsIllTypedFormulas) {
  const std::pair<const char*, const char*> cases[] = {
      {"(x :: bool) + 1 = 2", "tried to match type\n\tint\nwith type\n\tbool"},
      {"x = 1 & x = null", "type error"},
      {"ALL x. x + 1", "type error"},
      {"(a, b) = (a, b, c)", "type error"},
      {"x : x", "occurs check failed"},
      {"let x = 1 in x = 1", "type of constant unknown"},
  };
  for (const auto& [text, message] : cases)
    EXPECT_THAT([&] { get_env(formula(text)); },
                testing::ThrowsMessage<Failure>(HasSubstr(message)))
        << text;
  // The given environment is a constraint too: x is bool there while the sum needs int. The answer
  // is false, where get_env would throw.
  EXPECT_FALSE(is_typable({{"x", mk_bool_type()}}, formula("x + y = 0")));
}

TEST(TypeReconstruction, AUniverseAnnotationConstrainsNothing) {
  // The annotation gives k no type of its own, so int has to come from its place in the sum.
  const Form k = Form::typed(mk_var("k"), Type::universe());
  EXPECT_EQ(get_env(mk_lt(mk_plus(k, k), mk_int(1))), (TypeEnv{{"k", mk_int_type()}}));
}

TEST(TypeReconstruction, ASharedSubtermIsTypedForEachOfItsPlaces) {
  for (const char* text : {
           "1 : {} Un {} Un {} Un {} Un {} Un {} & null : {} Un {} Un {} Un {} Un {} Un {}",
           "(ALL (x::int). (x, x, x, x) = (x, x, x, x)) & (ALL (x::obj). (x, x, x, x) = (x, x, x, "
           "x))",
           "(% x. (x, x, x, x, x, x, x, x, x, x, x)) 1 = a & (% x. (x, x, x, x, x, x, x, x, x, x, "
           "x)) null = b",
       }) {
    // The two halves use equal parts at different types, such as int set and obj set for the empty
    // sets. Typing the result again shows that its annotations agree.
    const Form typed = reconstruct_types({}, formula(text)).form;
    EXPECT_FALSE(typed.has_open_type()) << text;
    EXPECT_TRUE(is_typable({}, typed)) << text;
  }
}

TEST(TypeReconstruction, IsLinearInTheDag) {
  Form field = mk_var("f");
  // The old field occurs twice in the new one, so 100 rounds unfold to over 2^100 copies as a
  // tree. A walk that repeats shared nodes would not finish.
  for (int i = 0; i < 100; ++i)
    field = mk_fieldWrite(field, mk_var("p"), mk_fieldRead(field, mk_var("q")));
  const TypeEnv env = reconstruct_types({}, mk_eq(field, mk_var("g"))).env;
  EXPECT_EQ(env.size(), 4U);
}

TEST(Disambiguation, FollowsTheInferredTypes) {
  const auto top_operator = [](const char* text) {
    return disambiguate(reconstruct_types({}, formula(text)).form).op();
  };
  EXPECT_EQ(top_operator("A <= {x}"), Subseteq);
  EXPECT_EQ(top_operator("a <= 3"), LtEq);
  EXPECT_EQ(top_operator("A - {x}"), Diff);
  EXPECT_EQ(top_operator("p = (a < b)"), Iff);
  EXPECT_EQ(top_operator("A = {x}"), Seteq);
  EXPECT_EQ(top_operator("x = null"), Eq);
  // No inference runs first here, so the empty set itself must show that the equality is between
  // sets.
  EXPECT_EQ(disambiguate(formula("{} = A")).op(), Seteq);
}

}  // namespace
}  // namespace vanto::TypeReconstruct
