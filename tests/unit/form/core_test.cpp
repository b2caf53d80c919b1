/*
 * Tests the foundation that other formula code relies on: structural equality and free names of
 * nodes, walks over shared subterms, patterns, and the supply of fresh names. Formulas are built
 * directly from nodes instead of being parsed, so that annotations and empty argument lists can be
 * placed exactly.
 */
#include <gmock/gmock.h>

#include "form/match.h"
#include "form/walk.h"

namespace vanto {
namespace {

using testing::UnorderedElementsAre;

TEST(FormNodes, AreEqualExactlyWhenBuiltAlike) {
  // Called twice, so that equality is tested between nodes from separate constructions. The shapes
  // differ in small ways, such as a variable against a string of the same text; the set below
  // keeps its full size only if no two of them are equal.
  const auto shapes = [] {
    const Form x = Form::var("x");
    return Forms{x,
                 Form::string("x"),
                 Form::integer(1),
                 Form::boolean(true),
                 Form::app(x, {}),
                 Form::app(And, {x}),
                 Form::binder(Forall, {}, x),
                 Form::binder(Forall, {{"x", {}}}, x),
                 Form::binder(Forall, {{"x", Type::app(TypeInt)}}, x),
                 Form::typed(x, {}),
                 Form::typed(Form::typed(x, {}), {})};
  };
  const Forms forms = shapes();
  EXPECT_TRUE(forms == shapes());
  EXPECT_EQ(FormSet(forms.begin(), forms.end()).size(), forms.size());
}

TEST(FormNodes, FreeNamesRespectBinders) {
  const Form x = Form::var("x"), y = Form::var("y");
  const Form bound = Form::binder(Exists, {{"x", {}}}, Form::app(Eq, {x, y}));
  const auto names = [](Form f) { return Idents(f.free_names().begin(), f.free_names().end()); };
  EXPECT_THAT(names(bound), UnorderedElementsAre("y"));
  // The x under the quantifier is bound, but the same node also occurs outside it and is free
  // there.
  EXPECT_THAT(names(Form::app(Form::var("p"), {bound, x, x})), UnorderedElementsAre("p", "x", "y"));
}

TEST(Walks, AreLinearInTheDagButDrawNamesForEachOccurrence) {
  const auto doubled = [](int times, Form f) {
    while (times-- > 0) f = Form::app(Plus, {f, f});
    return f;
  };
  const Form x = Form::var("x"), y = Form::var("y");
  // Each step uses the previous formula twice, so 100 steps make about a hundred nodes but 2^100
  // occurrences of x. A walk that visited occurrences one by one would not finish.
  const Form huge = doubled(100, x);
  EXPECT_TRUE(transform_bottom_up(huge, [&](Form f) { return f == x ? y : f; }) == doubled(100, y));
  EXPECT_FALSE(any_subterm(huge, [&](Form f) { return f == y; }));

  // When the callback draws a fresh name, a shared result would give distinct occurrences the same
  // name. Six doublings make 2^6 = 64 occurrences, and as many names are expected.
  const Form renamed = transform_bottom_up(
      doubled(6, x), [&](Form f) { return f == x ? Form::var(Util::fresh_name("x")) : f; });
  EXPECT_EQ(renamed.free_names().size(), 64U);
}

TEST(Patterns, CheckArityAndStopAtAnnotations) {
  const Form x = Form::var("x");
  const Form f = Form::app(Eq, {Form::typed(x, {}), x});
  Form a;
  EXPECT_FALSE(match(f, op(Eq, _)));
  EXPECT_FALSE(match(f, op(Eq, var(), _)));
  // The pattern var() does not look through the annotation, but through_types does. It stores x in
  // a, which same_as then compares with the second argument, so the first must be matched earlier.
  EXPECT_TRUE(match(f, op(Eq, through_types(&a), same_as(&a))));
  EXPECT_TRUE(match(f, op_commuted(Eq, x, typed(named("x")))));
}

TEST(FreshNames, AvoidTheUsersNamesAndPreStateNames) {
  // A reserved name blocks its number even when it is qualified or has the old prefix. Numbers 1
  // and 2 are therefore taken, and 3 is the next.
  Util::reserve_name("Box.taken_1");
  Util::reserve_name("old_taken_2");
  EXPECT_EQ(Util::fresh_name("taken").str(), "taken_3");
  EXPECT_EQ(Util::fresh_name("C.taken").str(), "C.taken_3");
  // A plain suffix would turn old into something like old_1, which reads as the pre-state version
  // of a variable.
  for (const char* base : {"old", "old_x"})
    EXPECT_FALSE(Util::fresh_name(base).str().starts_with(Util::old_prefix));
}

}  // namespace
}  // namespace vanto
