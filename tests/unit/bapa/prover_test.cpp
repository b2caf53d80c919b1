/*
 * Exercises the complete prover for sets with cardinalities, from a formula in text to a verdict.
 * Tests with a parameter run once for each of the two modes, and look mainly for false claims that
 * are proved, among them random ones checked against a small model. The remaining tests fix which
 * options choose which procedure, and what slicing, simplification and the elimination of defined
 * variables leave of a sequent.
 */
#include <gmock/gmock.h>

#include "bapa/bapa.h"
#include "bapa/defined_variables.h"
#include "bapa/simplifier.h"
#include "bapa/slicing.h"
#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/print_form.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "support/finite_model.h"
#include "support/formulas.h"
#include "support/output.h"
#include "support/sequent_table.h"
#include "util/errors.h"
#include "util/format.h"

namespace vanto::Bapa {
namespace {

using namespace FormUtil;
using test::formula, test::sequent;

const TypeEnv variables = test::declare({{"A B C", "objset"}, {"a b", "obj"}, {"m n", "int"}});

// Seconds for the prover. The short limit suits tests in which running out of time does no harm,
// because only a wrong proof would fail them.
constexpr int generous = 60, brief = 1;

test::Prover bapa(std::string_view options, int seconds) {
  const Common::Options all =
      Common::merge_opts(Common::options_of_string(options),
                         {{"TimeOut", std::to_string(seconds)}, {"TryHeuristics", "no"}});
  // The options are copied into the returned prover, so it can outlive this call.
  return [=](const TypeEnv& env, const Sequent& s) { return decide_sq(env, s, all); };
}

// Invalid and Unknown both count as not proved. An exception from the prover is not caught here,
// so callers can test for it.
bool proves(const test::Prover& prover, std::string_view text) {
  const auto typed = TypeReconstruct::reconstruct_types(variables, formula(text));
  Verdict verdict = Verdict::Unknown;
  test::output_of([&] { verdict = prover(typed.env, sequent_of_form(typed.form)); });
  return verdict == Verdict::Valid;
}

// The parameter is the option text that selects the mode, and it also serves as the name of the
// test instance.
class Mode : public testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Bapa, Mode, testing::Values("qfbapa", "fullbapa"),
                         [](const auto& info) { return info.param; });

TEST_P(Mode, ProvesNothingFalse) { test::expect_no_false_sequent_proved(bapa(GetParam(), brief)); }

TEST_P(Mode, ProvesItsTheories) {
  using namespace test;
  expect_true_sequents_proved(bapa(GetParam(), generous),
                              Cardinalities | Sets | Arithmetic | Updates, Cardinalities);
}

// None of the listed claims is valid. Some bind one name twice: if both `x` of the first claim
// became one variable, its assumptions would contradict each other and prove anything. Others use
// `l_1`, `ll_1` and `MAXC`, names that the procedures give to their own sizes. `card A <= MAXC`,
// for instance, fails for `MAXC` = 0 and a non-empty `A`.
TEST_P(Mode, KeepsVariablesOfOneNameApart) {
  for (const char* text : {
           "[| (EX x. x : A); (EX x. x ~: A) |] ==> card A = 7",
           "[| (ALL x. EX y. x + card A < y); (ALL y. y <= y + card A) |] ==> card A = 7",
           "0 <= ll_1 | card A < 0",
           "0 <= l_1 | card A < 0",
           "card A <= MAXC",
           "(ALL l. 0 <= l) | (ALL ll. 0 <= ll) | card A < 0",
       })
    EXPECT_FALSE(proves(bapa(GetParam(), brief), text)) << text;
  // Such names must still work as ordinary variables where the claim does hold.
  EXPECT_TRUE(proves(bapa(GetParam(), generous), "[| ll_1 < l_1; l_1 < MAXC |] ==> ll_1 < MAXC"));
}

/// Random claims about three sets, two objects and a number.
class Claims {
 public:
  // Two assumptions of one level and a goal of two levels.
  std::string claim() { return fmt::format("[| {}; {} |] ==> {}", part(1), part(1), part(2)); }

 private:
  std::string one_of(std::initializer_list<const char*> patterns, const auto& first,
                     const auto& second) {
    // A pattern that is listed twice is chosen twice as often.
    const char* pattern = patterns.begin()[random_() % patterns.size()];
    // `first` is run in a statement of its own because the order of evaluating function arguments
    // is not fixed. Otherwise the same seed could give other claims with another compiler.
    const std::string left = first();
    return fmt::format(fmt::runtime(pattern), left, second());
  }

  std::string set(int depth) {
    // At depth 0 the operands are empty texts that no pattern uses, and this ends the recursion.
    // The doubled braces in those patterns print as single ones, so `{{a}}` gives the set `{a}`.
    const auto operand = [&] { return depth > 0 ? set(depth - 1) : ""; };
    return depth > 0 ? one_of({"{}", "({} Un {})", "({} Int {})", "({} - {})"}, operand, operand)
                     : one_of({"A", "A", "B", "B", "C", "{{a}}", "{{b}}"}, operand, operand);
  }

  std::string part(int depth) {
    if (depth == 0) {
      const auto operand = [&] { return set(random_() % 2); };
      return one_of({"(a : {})", "({} <= {})", "({} = {})", "(card {} = 1)", "(card {} <= 1)",
                     "(card {} = 0)", "(card {} <= card {})", "(card {} = card {} + 1)",
                     "(n < card {})", "(a = b)"},
                    operand, operand);
    }
    const auto operand = [&] { return part(depth - 1); };
    // The quantifiers bind `a` and `B`, which are also free elsewhere in the claims, so shadowing
    // is tested as well.
    return one_of(
        {"{}", "(~ {})", "({} | {})", "({} | {})", "({} & {})", "({} --> {})", "({} <-> {})",
         "(ALL (a :: obj). {})", "(EX (a :: obj). {})", "(EX (B :: objset). {})"},
        operand, operand);
  }

  std::mt19937 random_{7};
};

TEST_P(Mode, WhatItProvesHoldsOfAllSmallSets) {
  Claims claims;
  int proved = 0;
  for (int i = 0; i < 80; ++i) {
    const std::string text = claims.claim();
    // Claims without a proof are passed over: the prover may give up, but it must not prove what
    // is false.
    if (!proves(bapa(GetParam(), brief), text)) continue;
    ++proved;
    const Form f = TypeReconstruct::reconstruct_types(variables, formula(text)).form;
    // A proved claim has to hold for every choice of sets over three objects. A failure here is a
    // real counter-example.
    EXPECT_TRUE(test::valid_in({.objects = 3}, variables, TypeReconstruct::disambiguate(f)))
        << text;
  }
  // Without this the test would also pass if nothing were proved at all.
  EXPECT_GE(proved, 5);
}

TEST(Bapa, ChoosesItsProcedure) {
  constexpr auto existential = "0 < card A ==> (EX x. x : A)";
  constexpr auto quantified = "(ALL x. x ~: A) ==> card A = 0";
  // This claim is false, but a counter-model needs three inhabited regions at once: `A` alone, `B`
  // alone and both. With `sparse=2` fewer regions are considered and the claim counts as proved,
  // which shows that the option takes effect.
  constexpr auto needs_three_regions = "A - B = {} | B - A = {} | A Int B = {}";
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"", existential, true},
      {"qfbapa", existential, false},
      {"", quantified, true},
      {"SliceQuantAssms", quantified, false},
      {"iterative", "card (A Int B) <= card A", true},
      {"iterative", needs_three_regions, false},
      {"", needs_three_regions, false},
      {"sparse=2", needs_three_regions, true},
      {"", "card {x. x : A & x..next = null} <= card {x. x..next = null}", true},
  };
  for (const auto& [options, text, expected] : cases)
    EXPECT_EQ(proves(bapa(options, generous), text), expected) << options << ": " << text;
  EXPECT_THROW(proves(bapa("sparse=few", brief), "card A = 1"), Failure);
}

// Thirty more objects in one goal have to end in a Failure, not in a verdict or an endless search.
TEST(Bapa, GivesUpOnTooManyRegions) {
  std::string text = "(ALL x. x : A) ==> card A < 0";
  for (int i = 0; i < 30; ++i) text += fmt::format(" | o{} : A", i);
  EXPECT_THROW(proves(bapa("", brief), text), Failure);
}

// `q y z` shares no variable with the goal and is reached through `y` of `p x y` or `z` of `z :
// T`. `Object.alloc` makes no such link, or `v : Object.alloc` would be kept too. The kept
// assumptions come out in reverse order.
TEST(Bapa, SlicesAlongSharedVariables) {
  const Sequent s = sequent({"q y z", "p x y", "x : S", "w : T", "x ~= u", "x ~= y", "False",
                             "r x Object.alloc", "v : Object.alloc", "z : T"},
                            "g x T");
  EXPECT_EQ(slice_cone(s).assumptions,
            test::formulas({"z : T", "r x Object.alloc", "x ~= y", "w : T", "p x y", "q y z"}));
}

TEST(Bapa, SimplifiesSets) {
  const auto simplified = [](const char* text) {
    return CardSetComp::simplify_form_for_bapa(formula(text));
  };
  const std::pair<const char*, const char*> cases[] = {
      {"(A :: objset) Int {}", "({} :: objset)"},
      {"({} :: objset) Un A", "(A :: objset)"},
      {"p | q", "q | p"},
      {"p | a = a", "True"},
      {"~ ~ p | ~ True", "p"},
      {"ALL x y. p x", "ALL x. p x"},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(simplified(text), formula(expected)) << text;

  // A union is empty exactly if both of its parts are, so one equation becomes two simpler ones.
  const Form a = formula("A"), b = formula("B"), empty = mk_emptyset();
  EXPECT_EQ(CardSetComp::simplify_form_for_bapa(mk_seteq(mk_cup(a, b), empty)),
            mk_and({mk_seteq(a, empty), mk_seteq(b, empty)}));

  // The body is wrapped in a type annotation, which must not hide the pattern. "No x is in A"
  // becomes `A = {}`, but with `s x` the set depends on the bound variable, so the quantifier has
  // to stay.
  const auto without_members = [](const char* body) {
    const Form typed = mk_typedform(formula(body), mk_bool_type());
    return CardSetComp::simplify_form_for_bapa(mk_forall("x", mk_object_type(), typed));
  };
  EXPECT_TRUE(equal(without_members("~ ((x :: obj) : (A :: objset))"), mk_seteq(a, empty)));
  EXPECT_TRUE(without_members("~ ((x :: obj) : (s x :: objset))").is_binder(Forall));
}

TEST(Bapa, EliminatesDefinedVariables) {
  // A boolean assumption defines its variable as True, a negated one as False, which is why `r`
  // vanishes in the third case. In the last case the bound `y` must be renamed before `f y` is put
  // in for `x`, or the quantifier would capture it.
  const std::pair<const char*, const char*> cases[] = {
      {"[| x = 5; p x |] ==> q x", "p 5 ==> q 5"},
      {"[| b; ~ c; d = False |] ==> q b c d", "q True False False"},
      {"[| x = y; p x; r |] ==> q x", "p x ==> q x"},
      {"[| p x; x = y |] ==> q y", "p y ==> q y"},
      {"x = f y ==> (ALL y. p x y)", "ALL z. p (f y) z"},
  };
  for (const auto& [text, expected] : cases) {
    const auto result = CardSetComp::elim_fv_in_seq_for_bapa({sequent(text), {}});
    ASSERT_TRUE(result) << text;
    const Form f = form_of_sequent(result->sequent);
    EXPECT_TRUE(equal(f, form_of_sequent(sequent(expected)))) << PrintForm::wr_form(f);
  }
  // `x = f x` defines nothing, as replacing `x` would bring it back each time.
  EXPECT_FALSE(CardSetComp::elim_fv_in_seq_for_bapa({sequent("x = f x ==> p x"), {}}));
}

}  // namespace
}  // namespace vanto::Bapa
