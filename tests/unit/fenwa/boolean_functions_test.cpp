/*
 * Exercises boolean functions over numbered variables and the sets of such functions that serve as
 * abstract states. The variables are registered in tables shared by the whole process, so the
 * fixture resets them and declares three before each test. Primed variables stand for the values
 * after a step and are related to the unprimed ones by number.
 */
#include <gtest/gtest.h>

#include "fenwa/bf_set.h"
#include "fenwa/predicates.h"

namespace vanto {
namespace {

class BooleanFunctions : public testing::Test {
 protected:
  void SetUp() override {
    Bf::reset();
    for (int i = 0; i < 3; ++i) Bf::new_var();
  }
  void TearDown() override { FenwaPred::reset(); }

  static std::string name(int predicate) { return std::string(1, "abc"[predicate]); }

  const Bf::t a = Bf::mk_var(0), b = Bf::mk_var(1), c = Bf::mk_var(2);
};

TEST_F(BooleanFunctions, ImagesAndQuantifiers) {
  // The relation gives the new b the old a and the new a the old b. From a & ~b & c it leads to ~a
  // & b; nothing is said about the new c, so c is forgotten.
  const Bf::t swap = Bf::equi(a, Bf::mk_primed_var(1)) & Bf::equi(b, Bf::mk_primed_var(0));
  EXPECT_EQ(Bf::rel_prod(a & ~b & c, swap), ~a & b);
  // Primed and unprimed variables trade places here, so nothing is lost when both occur.
  EXPECT_EQ(Bf::unprime_all(a & ~Bf::mk_primed_var(0)), ~a & Bf::mk_primed_var(0));
  EXPECT_EQ(Bf::exists({0}, (a & b) | c), b | c);
  EXPECT_EQ(Bf::forall({0}, (a & b) | c), c);
  EXPECT_EQ(Bf::forall({}, a | c), a | c);
  // The upper cube keeps the literals that the function implies; b | c fixes neither b nor c.
  // False implies every literal, and the positive ones are chosen.
  EXPECT_EQ(Bf::upper_cube(~a & (b | c)), ~a);
  EXPECT_EQ(Bf::upper_cube(Bf::bottom()), a & b & c);
  // A variable and its primed partner share a number, so 0 is listed twice.
  EXPECT_EQ(Bf::dom(a & Bf::mk_primed_var(0) & c), (Bf::Numbers{0, 0, 2}));
  EXPECT_EQ(Bf::dom(Bf::top()), Bf::Numbers{});
  EXPECT_EQ(Bf::count_minterms(a | b), 6);
}

TEST_F(BooleanFunctions, CubesCanBeNestedAndPrinted) {
  // Two cubes outside times three inside make six, provided that an enumeration started in a
  // callback leaves the outer one intact.
  int pairs = 0;
  Bf::foreach_cube(a | b, [&](const Bf::Cube&) {
    Bf::foreach_cube(a | b | c, [&](const Bf::Cube&) { ++pairs; });
  });
  EXPECT_EQ(pairs, 6);
  EXPECT_EQ(Bf::to_string(name, a | Bf::mk_primed_var(1)), "  ( a)\n| (~a &  b')\n");
}

TEST_F(BooleanFunctions, LimitsAreErrors) {
  while (Bf::vars() < Bf::limit) Bf::new_var();
  EXPECT_THROW(Bf::new_var(), Failure);
  EXPECT_THROW(Bf::mk_var(Bf::limit), TavikBdd::BddError);
}

TEST_F(BooleanFunctions, SurviveGarbageCollectionSilently) {
  // Equating 14 variables with partners far away gives large diagrams. The unused ones from the
  // loop below become garbage while kept must survive.
  const auto pairing = [](int offset) {
    Bf::t f = Bf::top();
    for (int i = 0; i < 14; ++i) f &= Bf::equi(Bf::mk_var(i), Bf::mk_var(offset + i));
    return f;
  };
  testing::internal::CaptureStdout();
  const Bf::t kept = pairing(20);
  for (int offset = 21; offset < 28; ++offset) EXPECT_NE(pairing(offset), kept);
  EXPECT_EQ(pairing(20), kept);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// A member that implies another adds nothing to the disjunction and is dropped, as a & b is next
// to a. The results are compared as lists, so their order is tested too, except where eq is used.
TEST_F(BooleanFunctions, SetsKeepTheirWeakestMembers) {
  using Set = Bf_set::t;
  EXPECT_EQ(Bf_set::union_of({a, b}, {c}), (Set{c, a, b}));
  EXPECT_EQ(Bf_set::union_of({a, a | b}, {b, Bf::bottom(), a | b}), Set{a | b});
  EXPECT_EQ(Bf_set::add({a & b, c}, a), (Set{a, c}));
  EXPECT_EQ(Bf_set::add({a, c}, a & b), (Set{a, c}));
  EXPECT_TRUE(Bf_set::eq(Bf_set::inter({a, b}, {a, c}), {a, b & c}));
  EXPECT_EQ(Bf_set::diff({a & b}, {a}), Bf_set::bottom());
  // All objects may satisfy the disjunction without all satisfying the same disjunct.
  EXPECT_FALSE(Bf_set::le({a | b}, {a, b}));
}

}  // namespace
}  // namespace vanto
