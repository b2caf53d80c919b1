/*
 * Checks what Z3 proves under three encodings of reachability, chosen by the options KeepRtrancl,
 * Tree and PureList. Every test goes through z3_with, which fixes the options and returns a prover
 * function. Each encoding is first held against false sequents, then against the true ones of the
 * theories listed for it and a few written out here.
 */
#include <gtest/gtest.h>

#include "smtlib/solvers.h"
#include "support/formulas.h"
#include "support/sequent_table.h"

namespace vanto {
namespace {

using namespace test;

/// Z3 with KeepRtrancl and one more option.
Prover z3_with(const std::string& option, const char* seconds = "30") {
  return [=](const TypeEnv&, const Sequent& s) {
    // When option is KeepRtrancl itself the key appears twice, both times with yes, so it makes no
    // difference which entry counts.
    return SmtCvcl::z3_prove(s, {{"TimeOut", seconds}, {"KeepRtrancl", "yes"}, {option, "yes"}});
  };
}

void expect_proved(const std::string& option, const std::vector<const char*>& texts) {
  for (const char* text : texts)
    EXPECT_EQ(z3_with(option)({}, sequent(text)), Verdict::Valid) << text;
}

class Z3Reachability : public testing::TestWithParam<const char*> {};

TEST_P(Z3Reachability, ProvesNothingFalse) {
  expect_no_false_sequent_proved(z3_with(GetParam(), "1"));
}

INSTANTIATE_TEST_SUITE_P(, Z3Reachability, testing::Values("KeepRtrancl", "PureList", "Tree"),
                         [](const auto& info) { return info.param; });

TEST(Z3Encodings, ReasonAboutFields) {
  expect_true_sequents_proved(z3_with("KeepRtrancl"),
                              Quantifiers | Updates | Sets | Reachability | Trees);
  // The later write at o wins, so o..next is b and one step reaches it; the write of a must not
  // matter.
  expect_proved("KeepRtrancl",
                {"rtrancl_pt (% u v. u..(fieldWrite (fieldWrite next o a) o b) = v) o b"});
}

TEST(Z3Encodings, ReasonAboutTrees) {
  expect_true_sequents_proved(z3_with("Tree"), Reachability);
  // In the first sequent y is a non-null child of x, so y..up is x and one step suffices. In the
  // second a path from the parent back down to x would close a cycle, which leaves only null.
  expect_proved("Tree",
                {"[| ptree up [l, r]; x..r = y; y ~= null |] ==> rtrancl_pt (% u v. u..up = v) y x",
                 "[| ptree up [l, r]; rtrancl_pt (% u v. u..up = v) (x..up) x |] ==> x = null",
                 "[| ptree prev [next]; x..next = y; y..next = z |] ==> rtrancl_pt (% u v. u..next "
                 "= v) x z"});
  // The tree of the sequents above is not assumed here.
  EXPECT_EQ(z3_with("Tree", "1")({}, sequent("[| ptree p [c]; x ~= null |] ==> x..up ~= x")),
            Verdict::Unknown);
}

TEST(Z3Encodings, ReasonAboutPureLists) {
  expect_true_sequents_proved(z3_with("PureList"), Quantifiers | Sets);
  expect_proved("PureList",
                {"[| lst a = cons (c, lst b); lst d = cons (c, lst b) |] ==> lst a = lst d",
                 "lst a = cons (c, cons (d, lst b)) ==> rtrancl_pt (% u v. EX h. u = cons (h, v)) "
                 "(lst a) (lst b)",
                 "lst a = cons (c, cons (d, null)) ==> head (tail a) = d"});
}

}  // namespace
}  // namespace vanto
