/*
 * Checks the rewriting that prepares formulas for the analysis: splitting, expansion of field
 * updates, normal forms and the extraction of predicates. Where the result may take different
 * shapes, it is compared with the input by meaning in small models instead of by text. Texts are
 * typed in one environment, and names outside it count as auxiliary variables.
 */
#include "fenwa/formulas.h"

#include <gmock/gmock.h>

#include "fenwa/refinement/discovery.h"
#include "fenwa/refinement/pieces.h"
#include "form/alpha_equality.h"
#include "form/builders.h"
#include "form/simplifying_builders.h"
#include "support/finite_model.h"
#include "support/formulas.h"
#include "util/lists.h"

namespace vanto {
namespace {

using namespace FormUtil;
using test::formula;
using test::formulas;

constexpr test::Domain three_objects = {.objects = 3};

TypeEnv env() {
  return test::declare({{"a b u w", "obj"},
                        {"next", "obj => obj"},
                        {"S T old_S", "obj set"},
                        {"p q r", "bool"},
                        {"i", "int"}});
}

Form typed(std::string_view text) { return FenwaUtil::fully_typed(env(), formula(text)); }

/// In the programs that the analysis sees, no field of null is ever written.
Form given_null_rules(Form f) {
  return mk_impl(formula("next null = null & u ~= null & w ~= null"), f);
}

TEST(FenwaFormulas, SplitsConjunctsUnderImplications) {
  // The order is part of the expectation: nested conjuncts come out last to first, whereas those
  // under an implication keep their order, each with its own copy of the premise.
  EXPECT_EQ(FenwaUtil::split_conjuncts(formula("(a & (b & c)) & d")),
            formulas({"d", "c", "b", "a"}));
  EXPECT_EQ(FenwaUtil::split_conjuncts(formula("p --> a & b")), formulas({"p --> a", "p --> b"}));
}

TEST(FenwaFormulas, RecognisesFormulasAboutThePreState) {
  // The name x is passed as allowed, so it may occur beside names with the old prefix. The prefix
  // alone is not enough: old_y = null is rejected, and so is a quantified statement about old_S.
  const std::pair<const char*, bool> cases[] = {{"x : old_S & old_f x = x", true},
                                                {"x : S", false},
                                                {"old_y = null", false},
                                                {"ALL y. y : old_S", false}};
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(FenwaUtil::is_oldform({"x"}, formula(text)), expected) << text;
}

TEST(FenwaFormulas, ExpandingUpdatesKeepsTheMeaning) {
  // The cases cover writes inside a reachability relation, writes of null, an additional condition
  // on the step, and nested writes, where the later one wins if both concern the same object.
  for (const char* text : {
           "rtrancl_pt (% x y. (fieldWrite next u b) x = y) a w",
           "rtrancl_pt (% x y. (fieldWrite next u b) x = y) u a",
           "rtrancl_pt (% x y. y = (fieldWrite next u b) x) null a",
           "rtrancl_pt (% x y. (fieldWrite next u null) x = y & x ~= u) u null",
           "rtrancl_pt (% x y. (fieldWrite next u b) x = y & y : S) a w",
           "rtrancl_pt (% x y. (fieldWrite (fieldWrite next u b) w a) x = y) a b",
           "(fieldWrite next u a) ((fieldWrite next u a) b) : S",
           "ALL x. (fieldWrite (fieldWrite next u a) w b) x ~= a",
       }) {
    const Form expanded = FenwaRefine::expand_updates(env(), typed(text));
    EXPECT_FALSE(expanded.contains(FieldWrite)) << text;
    // Both sides are put under the same assumptions about null, since the expansion need not agree
    // with the original in heaps where u or w is null.
    EXPECT_TRUE(test::same_meaning(given_null_rules(typed(text)), given_null_rules(expanded), env(),
                                   three_objects, 500))
        << text;
  }
}

TEST(FenwaRefinement, PiecesTogetherSayWhatTheFormulaSays) {
  // The numbers follow from cases and directions. An equivalence under p gives two implications, a
  // disjunction in a premise gives one piece for each disjunct, and an equality of sets gives two
  // inclusions.
  const std::pair<const char*, std::size_t> cases[] = {
      {"p --> (q <-> r)", 2},
      {"(p & q) | (~p & r)", 2},
      {"p | q", 1},
      {"(p | q) & a : S --> r", 2},
      {"~(p | a : S | b : S)", 3},
      {"p --> S = T", 2},
      {"ALL x. (fieldWrite next u a) x : S", 2},
  };
  for (const auto& [text, count] : cases) {
    const Forms pieces = FenwaRefine::split_formula(env(), typed(text));
    const Form all = smk_and(pieces);
    EXPECT_EQ(pieces.size(), count) << text;
    // Pieces may contain new variables, such as the element in an inclusion. They hold for
    // arbitrary values, so they are quantified before the comparison.
    EXPECT_TRUE(test::same_meaning(
        typed(text), smk_foralls(FenwaUtil::vars_outside(env(), all), all), env(), three_objects))
        << text;
  }
}

TEST(FenwaRefinement, NormalFormKeepsTheProgramVariables) {
  // The auxiliary z is replaced by b and its equation disappears. The equation for a has to stay,
  // because a belongs to the environment and the result must still speak of it.
  const Form f = typed("a = null & z = b --> a : S & z : T");
  EXPECT_TRUE(test::same_meaning(FenwaRefine::simplify_form(env(), f),
                                 formula("a = null --> a : S & b : T"), env(), three_objects));
}

TEST(FenwaRefinement, OnlyAtomsAboutThePreStateAreConstant) {
  // An atom is constant when it depends on the pre-state alone. In next x : old_S the set is old,
  // but next is the present field, so the atom may change.
  const std::pair<const char*, std::vector<std::string_view>> cases[] = {
      {"ALL x. x : old_S", {"old_S"}},
      {"a : old_S", {"old_S"}},
      {"ALL x. next x : old_S", {}},
      {"ALL x. x : S | i < 0", {}},
  };
  for (const auto& [text, constants] : cases) {
    FenwaPred::reset();
    const FenwaRefine::Extraction found = FenwaRefine::extract_preds(env(), typed(text));
    const FenwaPred::Preds preds = FenwaRefine::preds_from_atoms({{}, {}}, found.vars, found.atoms);
    const FenwaPred::Preds fixed = Util::filter(preds, FenwaPred::is_const);
    EXPECT_FALSE(preds.empty()) << text;
    // This has to stop the test on a mismatch, because the loop below uses the same index for both
    // lists.
    ASSERT_EQ(fixed.size(), constants.size()) << text;
    for (std::size_t i = 0; i < fixed.size(); ++i) {
      EXPECT_TRUE(equal(fixed[i].pred_def, formula(constants[i]))) << text;
      EXPECT_TRUE(equal(unold_pred(fixed[i]).pred_def, formula("S"))) << text;
    }
  }
}

}  // namespace
}  // namespace vanto
