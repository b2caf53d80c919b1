/*
 * Tests the steps that turn formulas about sets and their sizes into plain integer arithmetic.
 * Normal forms are run on random formulas and compared with the original in a small finite model,
 * while prenex form and quantifier elimination are compared as exact text. The last tests follow
 * the quantifier-free way: how many regions a counter-model needs, how sizes become sums over
 * regions, and how the number of regions is bounded.
 */
#include <gmock/gmock.h>

#include "bapa/from_form.h"
#include "bapa/normal_forms.h"
#include "bapa/prenex.h"
#include "bapa/qfbapa.h"
#include "bapa/quantifier_elimination.h"
#include "bapa/sparseness.h"
#include "bapa/to_form.h"
#include "support/finite_model.h"
#include "support/formulas.h"
#include "support/output.h"
#include "util/errors.h"

namespace vanto::Alpha {
namespace {

using enum binder;
using Bapaform::bapa_to_form;

const setTerm A = Setvar{"A"}, B = Setvar{"B"};

/// Closed over its sets.
form parsed(const char* text) {
  return Formbapa::form_to_bapa(Polarity::Goal, test::declare({{"A B", "objset"}, {"n", "int"}}),
                                test::formula(text));
}

/// Formulas in which few names are bound and free in many places.
class RandomForms {
 public:
  // At depth 0 the choice falls on cases 0 to 5, which have no parts, so the recursion ends. Above
  // that it falls on 6 to 13, where half of the cases are quantifiers, since 12 and 13 both reach
  // the default.
  form next(int depth) {
    const auto part = [&] { return next(depth - 1); };
    switch (depth == 0 ? pick(6) : 6 + pick(8)) {
      case 0: return Less{number(), number()};
      case 1: return Inteq{number(), number()};
      case 2: return Subseteq{set(), Union{{set(), Complement{set()}}}};
      case 3: return Seteq{set(), set()};
      case 4: return Leq{number(), Card{set()}};
      case 5: return pick(2) ? form(True{}) : False{};
      case 6: return Not{part()};
      case 7: return And{{part(), part()}};
      case 8: return Or{{part(), part()}};
      case 9: return Impl{part(), part()};
      case 10:
      case 11: return Bind{pick(2) ? forallset : existsset, pick(2) ? "A" : "B", part()};
      default: return Bind{pick(2) ? forallint : existsint, pick(2) ? "x" : "y", part()};
    }
  }

 private:
  unsigned pick(unsigned n) { return random_() % n; }
  setTerm set() { return pick(2) ? A : B; }
  intTerm number() { return Intvar{pick(2) ? "x" : "y"}; }

  // The seed is fixed and the numbers are reduced by a plain remainder, so a failing formula comes
  // back in the next run.
  std::mt19937 random_{3};
};

TEST(BapaFormulas, NormalFormsKeepTheMeaning) {
  const TypeEnv env = test::declare({{"A B", "objset"}, {"x y", "int"}});
  RandomForms forms;
  for (int i = 0; i < 400; ++i) {
    const form f = forms.next(4);
    // Each normal form is compared with the same original, not with the result of the one before.
    // The integers are 0 and 1 only, so agreement here is a test and no proof.
    for (const auto normalise :
         {prenex, negation_normal_form, simplify_set_relations, rename_apart})
      ASSERT_TRUE(test::same_meaning(bapa_to_form(f), bapa_to_form(normalise(f)), env,
                                     {.min_int = 0, .max_int = 1}, 6));
  }
}

// The two outer quantifiers can share one variable, and `x` becomes `y`. In the second formula an
// inner `\existsint y` is in the way, so the shared variable has to be `x`, or `y <= y` would fall
// under the wrong quantifier.
TEST(BapaFormulas, PrenexMergesQuantifiersWithoutCapture) {
  const intTerm x = Intvar{"x"}, y = Intvar{"y"};
  const form reflexive = Bind{forallint, "y", Leq{y, y}};
  EXPECT_EQ(string_of_form(prenex(And{{Bind{forallint, "x", Less{x, Card{A}}}, reflexive}})),
            R"(\forallint y. ((y \leq y) \land (y < |A|)))");
  const form unbounded = Bind{forallint, "x", Bind{existsint, "y", Less{x, y}}};
  EXPECT_EQ(string_of_form(prenex(And{{unbounded, reflexive}})),
            R"(\forallint x. \existsint y. ((x \leq x) \land (x < y)))");
}

// `A` splits the universe into `l_1` inside and `l_0` outside, and `B` then splits each of these,
// with its digit written in front. So `l_01` is the part of `A` outside `B`, and the inclusion
// says that it is empty.
TEST(BapaFormulas, SetQuantifiersBecomeSizesOfRegions) {
  EXPECT_EQ(string_of_form(alpha(Bind{forallset, "A", Bind{existsset, "B", Subseteq{A, B}}})),
            R"(\forallnat l_{1}. \forallnat l_{0}. (((\mathit{MAXC} = (l_{1} + l_{0}))) \implies )"
            R"(\existsnat l_{11}. \existsnat l_{01}. \existsnat l_{10}. \existsnat l_{00}. )"
            R"(((l_{1} = (l_{11} + l_{01})) \land (l_{0} = (l_{10} + l_{00})) \land )"
            R"(((l_{01}) = 0))))");
  // A set that no quantifier binds cannot be eliminated.
  EXPECT_THROW(alpha(Seteq{A, B}), Failure);
}

// The opened `x` brings along `0 <= x` as a premise, because it was a natural number. The inner
// `x` has its own quantifier and gets no such premise.
TEST(BapaFormulas, OpeningAQuantifierCapturesNothing) {
  const form positive = Less{Const{0}, Intvar{"x"}}, all = Bind{forallint, "x", positive};
  EXPECT_EQ(string_of_form(open_universals(Bind{forallnat, "x", Impl{positive, all}})),
            R"((((0 \leq x) \land (0 < x)) \implies \forallint x. (0 < x)))");
}

TEST(Qfbapa, CountsTheRegionsThatACounterModelNeeds) {
  // A counter-model makes the claim false. For `card A = 0` one inhabited region is enough, while
  // `card A ~= 0` is already refuted by an empty `A`. Even `card A < 2` needs one region only, as
  // that region can hold two elements.
  const std::pair<const char*, int> cases[] = {
      {"n < 1", 0},
      {"card A = 0", 1},
      {"card A ~= 0", 0},
      {"card A ~= 1", 1},
      {"card A < 2", 1},
      {"A \\<subseteq> B", 1},
      {"card A + card A <= 5", 2},
      {"card A + card B = card (A Un B) + card (A Int B)", 16},
  };
  for (const auto& [text, regions] : cases)
    EXPECT_EQ(Qfbapa::compute_n(*get_quantifier_free(parsed(text))), regions) << text;

  // The claim says that `A` is empty, hidden in a conditional number, and refuting it takes one
  // region again.
  const intTerm is_inhabited = Ite{Not{Inteq{Card{A}, Const{0}}}, Const{1}, Const{0}};
  EXPECT_EQ(Qfbapa::compute_n(Inteq{is_inhabited, Const{0}}), 1);
}

TEST(Qfbapa, SumsTheRegionsInsideASetAndOrdersThem) {
  // `ll_i` is the size of region i and `pp_i_A` tells whether it lies in `A`. The left side also
  // orders the regions, here with the first outside `A` and the second inside, so that swapping
  // the two gives no second case to search.
  const form reduced = Qfbapa::reduce_to_pa(2, Leq{Card{A}, Card{Fullset{}}});
  const TypeEnv env = test::declare({{"ll_1 ll_2", "int"}, {"pp_1_A pp_2_A", "bool"}});
  EXPECT_EQ(free_var_form(reduced), (IdentSet{"ll_1", "ll_2", "pp_1_A", "pp_2_A"}));
  const Impl& parts = *reduced.as<Impl>();
  EXPECT_TRUE(test::same_meaning(bapa_to_form(parts.left),
                                 test::formula("~pp_1_A & pp_2_A & 0 <= ll_1 & 0 <= ll_2"), env));
  EXPECT_TRUE(test::same_meaning(
      bapa_to_form(parts.right),
      test::formula("(if pp_1_A then ll_1 else 0) + (if pp_2_A then ll_2 else 0) <= ll_1 + ll_2"),
      env));
}

TEST(Qfbapa, BoundsTheRegions) {
  for (const auto& [d, n] : {std::pair{3, 3}, {4, 16}, {5, 22}, {10, 59}, {20, 143}, {100, 996}})
    EXPECT_EQ(Nlogn::find_sparseness_bound(d), n);
  for (const auto& [d, n] : {std::pair{3, 3}, {4, 5}, {6, 9}, {7, 36}, {10, 58}})
    EXPECT_EQ(Nlogn::find_sparseness_bound2(d), n);
  // Three sets have just 2^3 = 8 regions, fewer than the 16 asked for. With 70 sets 2^70 is beyond
  // a machine integer, and the given 15999 must still come out. In the last case 2^15 = 32768 does
  // not help, and 16000 is refused.
  EXPECT_EQ(Qfbapa::bound_n(16, 3), 8);
  EXPECT_EQ(Qfbapa::bound_n(15999, 70), 15999);
  test::output_of([] { EXPECT_THROW(Qfbapa::bound_n(16000, 15), Failure); });
}

}  // namespace
}  // namespace vanto::Alpha
