/*
 * Checks operations on lists of formulas and whole sequents that rely on a map from names to
 * types. Environments are collected and combined first, followed by a total order on formulas. The
 * later tests replace constructs by new typed symbols, and counted comprehensions by variables
 * with an approximation of the sequent. Because those results contain invented names, the tests
 * look symbols up by their position in the result. Comprehensions need typed variables before
 * extraction, so the helper `extract` adds the types first.
 */
#include "form/large_formulas.h"

#include <gtest/gtest.h>

#include "form/builders.h"
#include "form/counted_comprehensions.h"
#include "form/decorations.h"
#include "form/total_order.h"
#include "form/typed_abstraction.h"
#include "form/walk.h"
#include "support/formulas.h"
#include "util/errors.h"

namespace vanto::LargeFormUtils {
namespace {

using test::formula;
using test::formulas;
using test::type;

TEST(NameMaps, TheLastOccurrenceGivesAFreeVariableItsType) {
  const mapVarType env = {{"x", type("bool")}};
  // The annotated `x` comes first and the bare one last; the bare one takes its type from the
  // environment, so `bool` replaces `int`.
  EXPECT_EQ(typed_fv_set_of_formlist(formulas({"(x::int)", "x"}), env).at("x"), type("bool"));
  EXPECT_EQ(string_of_mapVarType(
                typed_fv_set_of_formlist(formulas({"x", "(x::int)", "ALL y. y = (s::obj)"}), env)),
            "s :: obj,  x :: int");
  // A free variable without an annotation must be in the environment. The bound `y` causes no
  // error; the free one does.
  EXPECT_THROW(typed_fv_set_of_formlist(formulas({"(ALL y. y) & y"}), env), Failure);
  EXPECT_EQ(fv_set_of_formlist(formulas({"ALL x. f x y", "z"})), (StringSet{"f", "y", "z"}));
}

TEST(NameMaps, EnvironmentsCombine) {
  const mapVarType first =
      mapVarType_of_list({{"x", type("obj")}, {"x", type("int")}, {"y", type("obj")}});
  // On a conflict the union keeps the type of its first argument. The intersection tolerates no
  // conflict and throws. Its result also shows that the later entry for `x` won when the list was
  // read.
  EXPECT_EQ(unionMapVarType(first, {{"x", type("bool")}}), first);
  EXPECT_EQ(string_of_mapVarType(interMapVarType(first, {{"x", type("int")}, {"z", type("int")}})),
            "x :: int");
  EXPECT_THROW(interMapVarType(first, {{"x", type("bool")}}), InvalidArgument);
}

TEST(NameMaps, FiniteTypes) {
  // Objects and truth values count as finite, and sets, functions and pairs built from them do
  // too. An integer part or a type variable rules that out.
  for (const char* t : {"obj set", "obj => bool", "obj * bool"})
    EXPECT_TRUE(is_finite_type(type(t))) << t;
  for (const char* t : {"int set", "obj => int", "'a", "obj * int"})
    EXPECT_FALSE(is_finite_type(type(t))) << t;
}

TEST(TotalOrder, EquatesWhatDiffersOnlyInPresentation) {
  // Operands of `&` and `|` may change places, those of `+` and `=` may not. That is why swapping
  // the quantified variables is harmless in the fourth row but not in the seventh. An annotation
  // on a variable counts, whereas a comment does not.
  const std::vector<std::tuple<const char*, const char*, int>> cases = {
      {"a & b", "b & a", 0},
      {"x..f", "f x", 0},
      {"comment ''l'' a", "a", 0},
      {"ALL x y. p x | p y", "ALL y x. p x | p y", 0},
      {"a + b", "b + a", -1},
      {"ALL x. x = y", "ALL y. y = y", 1},
      {"ALL x y. x = y", "ALL y x. x = y", -1},
      {"ALL (x::int). p", "ALL (x::bool). p", -1},
      {"1", "False", -1},
      {"(x::int)", "x", 1},
  };
  for (const auto& [a, b, order] : cases)
    EXPECT_EQ(compareFormAux(formula(a), formula(b)), order) << a << " and " << b;
}

TEST(TotalOrder, IsAntisymmetricAndTransitive) {
  using FormUtil::mk_int, FormUtil::mk_uminus;
  Forms fs = formulas(
      {"{a. P a}", "{z. P m}", "{m. P m}", "a", "f a", "a..f", "a & b", "b & a", "(a::int)", "4"});
  // Negative numbers occur both as a negated literal and as a literal, with -5 in both forms, and
  // the one-operand disjunction stands beside its operand `a`. Such near-ties are where a
  // comparison can contradict itself.
  fs.insert(fs.end(), {mk_uminus(mk_int(5)), mk_uminus(mk_int(3)), mk_int(-4), mk_int(-5),
                       FormUtil::mk_or({fs[3]})});
  for (Form f : fs) {
    for (Form g : fs) {
      ASSERT_EQ(compareFormAux(f, g), -compareFormAux(g, f));
      // Sorting and ordered containers need transitivity, so all 15 * 15 * 15 triples are tried.
      for (Form h : fs)
        ASSERT_FALSE(compareFormAux(f, g) <= 0 && compareFormAux(g, h) <= 0 &&
                     compareFormAux(f, h) > 0);
    }
  }
}

class TypedAbstraction : public testing::Test {
 protected:
  const mapVarType env = {
      {"x", type("obj")}, {"s", type("obj => obj set")}, {"h", type("obj => obj => bool")}};
  // The number is how many arguments belong to the construct: `h` takes two, but a symbol replaces
  // `h` with its first.
  const std::vector<TypedConstruct> constructs = {{Form::constant(Card), type("obj set => int"), 1},
                                                  {formula("h"), env.at("h"), 1}};
};

TEST_F(TypedAbstraction, ASymbolIsSharedOnlyWhereItsVariablesMeanTheSame) {
  const auto [new_env, s] = smart_abstract_constructs_in_sequent(
      constructs, env,
      test::sequent({"EX (x::obj). card (s x) = 2", "card (x..s) = 1"}, "card (s x) = 3"));
  const Sequent bare = FormUtil::map_sequent(s, FormUtil::remove_typedform);
  // The first assumption has the use under the quantifier, the second the free one, which must
  // share its symbol with the goal although it is written `x..s`.
  const Form free_use = bare.assumptions[1].args()[0],
             bound_use = bare.assumptions[0].body().args()[0];
  EXPECT_EQ(bare.goal.args()[0], free_use);
  EXPECT_EQ(new_env.at(free_use.name()), type("int"));
  EXPECT_EQ(bound_use.args(), formulas({"x"}));
  // Under the quantifier the count depends on `x`, so its symbol is a function of it.
  EXPECT_EQ(new_env.at(bound_use.head().name()), type("obj => int"));
}

TEST_F(TypedAbstraction, FurtherArgumentsStayAndBoundHeadsAreNoConstructs) {
  const auto [new_env, s] = smart_abstract_constructs_in_sequent(
      constructs, env, test::sequent({"EX h. h x"}, "h x null"));
  // One new symbol stands for `h x` in the goal, and `null` remains its argument. The quantified
  // `h` is a different variable and adds nothing.
  EXPECT_EQ(new_env.size(), env.size() + 1);
  EXPECT_EQ(s.goal.args(), formulas({"null"}));
  EXPECT_EQ(s.assumptions[0].body().head().name(), s.assumptions[0].vars()[0].name);
  EXPECT_THROW(
      smart_abstract_constructs_in_sequent(constructs, env, test::sequent("(h::int => bool) x")),
      Failure);
}

/// The syntax has no place for the type of a comprehension's variable: `i` is an integer, and the
/// others are objects.
Sequent with_typed_comprehensions(const Sequent& s) {
  return FormUtil::map_sequent(s, [](Form f) {
    return transform_bottom_up(f, [](Form g) {
      if (!g.is_binder(Comprehension)) return g;
      const Ident name = g.vars().front().name;
      // Only the first variable is kept, so the inputs must have one variable in each
      // comprehension.
      return Form::binder(Comprehension, {{name, type(name == "i" ? "int" : "obj")}}, g.body());
    });
  });
}

std::optional<ExtractedSequent> extract(const Sequent& s) {
  return extract_cardinalities_of_comprehensions_of_sequent(with_typed_comprehensions(s));
}

TEST(CountedComprehensions, ChangedAtomsAreApproximatedByTheirPosition) {
  const auto result = extract(
      test::sequent({"card {x. p x} = 1 --> card {y. p y} = 2", "~(card {x. q x} = 3)", "a"},
                    "a <-> card {x. p x} = 4"));
  ASSERT_TRUE(result);
  // `{x. p x}` and `{y. p y}` are the same set, so three different spellings of counts leave two
  // sets.
  EXPECT_EQ(result->sets.size(), 2u);
  EXPECT_FALSE(FormUtil::form_of_sequent(result->with_variables).contains(Comprehension));
  // A changed atom becomes True where that weakens an assumption or strengthens the goal, and
  // False in the opposite positions. The equivalence is split because its atom stands in both.
  // Proving this sequent therefore proves the former one.
  EXPECT_EQ(result->approximation,
            test::sequent({"False --> True", "True", "a"}, "(a --> False) & (True --> a)"));
}

TEST(CountedComprehensions, InfiniteUncountedAndQuantifiedOnesStay) {
  // The first set ranges over integers, the second is not counted, and the third depends on the
  // bound `y`, so no variable outside the quantifier could replace it.
  for (const char* goal : {"card {i. p i} = 1", "a : {x. p x}", "ALL y. card {x. r x y} = 1"}) {
    EXPECT_FALSE(extract(test::sequent(goal))) << goal;
  }
  EXPECT_THROW(extract(test::sequent("(a::int)")), Failure);
}

}  // namespace
}  // namespace vanto::LargeFormUtils
