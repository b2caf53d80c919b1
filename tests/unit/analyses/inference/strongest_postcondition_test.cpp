/*
 * Feeds small hand-built commands to sp_noloops and sp_unrolled and compares the resulting
 * formula, obligations, verdict or printed text with the expected one. Where a postcondition can
 * take many equivalent shapes, a prover decides whether it implies the expected facts; where the
 * shape is fixed, formulas are compared directly. Calls that may print run inside test::output_of,
 * so their text can be examined or kept out of the test log.
 */
#include "analyses/inference/strongest_postcondition.h"

#include <gmock/gmock.h>

#include "ast/command_builders.h"
#include "ast/print_ast.h"
#include "decision/decider.h"
#include "form/builders.h"
#include "support/formulas.h"
#include "support/output.h"
#include "support/settings.h"

namespace vanto::Strongest_postcondition {
namespace {

using namespace Ast;
using namespace AstUtil;
using test::formula;
using test::formulas;

Command assign(Ident x, const char* value) { return mk_assign(x, formula(value)); }

Command havoc(const char* region, const char* such_that) {
  return mkbasic(Havoc{.regions = {formula(region)}, .such_that = formula(such_that)});
}

// The body before the test is a skip, so one iteration tests i < n and then adds one to i. Without
// an invariant the loop has to be unrolled or given up.
Command count_up(std::optional<Form> invariant) {
  return Loop{{}, invariant, mk_skip(), formula("i < n"), assign("i", "i + 1")};
}

class StrongestPostcondition : public testing::Test {
 protected:
  // Stays false unless the decider proves the implication, so a query it cannot settle counts as
  // not implied.
  static bool implies(Form premise, const char* conclusion) {
    bool proved = false;
    test::output_of(
        [&] { proved = Decider::valid(FormUtil::mk_impl(premise, formula(conclusion))); });
    return proved;
  }

 private:
  // These are members so that the settings span the whole test body; the test framework builds a
  // new fixture for each test.
  ScopedValue<std::vector<CmdLine::UsedProver>> prover_{CmdLine::used_provers, {{"z3", {}}}};
  ScopedValue<int> limit_{CmdLine::timeout, 60};
};

// In the second row the old y is at most 2 and the old x at most 1, so y + y is at most 4, which
// gives x < 2 and y < 5. In the array row the new length is computed from the old x: 1 + 1 = 2.
TEST_F(StrongestPostcondition, KnowsTheNewStateAndStaysSatisfiable) {
  const struct {
    const char* before;
    Command command;
    const char* after;
  } rows[] = {
      {"x = 5", assign("x", "x + 1"), "x = 6"},
      {"x < y & y < 3", assign("y", "y + y"), "x < 2 & y < 5"},
      {"x = 0 & y = x", havoc("x::int", "x > 0"), "y < x"},
      {"x = null & y : Object.alloc & z ~: Object.alloc & x ~= z", mkbasic(Alloc{{"x"}, "C"}),
       "x ~= null & x : C & x : Object.alloc & y : Object.alloc"},
      {"x..Array.length = 1 & y = x",
       mkbasic(ArrayAlloc{{"x"}, "C", {formula("x..Array.length + 1")}}),
       "x..Array.length = 2 & x : Array"},
      {"x = null", mkbasic(ArrayAlloc{{"x"}, "C", {}}), "x ~= null"},
      {"result = 1", Return{formula("result + 1")}, "result = 2"},
      {"x = 1", If{{}, formula("y < 0"), assign("y", "-y"), assign("x", "2")}, "0 <= y & 0 < x"},
      {"i = 0", count_up(std::nullopt), "True"},
  };
  for (const auto& [before, command, after] : rows) {
    Form post;
    test::output_of([&] { post = sp_noloops({formula(before)}, command).formula; });
    EXPECT_TRUE(implies(post, after)) << before << " to " << after;
    // An unsatisfiable postcondition would imply anything and pass the check above, so it must
    // also fail to imply False.
    EXPECT_FALSE(implies(post, "False")) << before << " to " << after;
  }
}

// From a, the assert owes a --> p and adds p. Split owes a & p --> q and then keeps q alone, which
// is why the last obligation starts from q & r and not from a.
TEST_F(StrongestPostcondition, CollectsObligationsNewestFirst) {
  const Command c = Seq{{mk_assert(formula("p"), ""), mkbasic(Split{formula("q")}),
                         mk_assume(formula("r"), ""), mkbasic(NoteThat{{formula("s")}})}};
  const ObligationState state = sp_noloops({formula("a")}, c);
  EXPECT_EQ(state.formula, formula("q & r & s"));
  EXPECT_EQ(state.obligations, test::formulas({"q & r --> s", "a & p --> q", "a --> p"}));
  // A choice without branches must still hand on the obligations gathered so far.
  EXPECT_EQ(sp_noloops(state, Choice{}).obligations, state.obligations);
}

TEST_F(StrongestPostcondition, ChecksInvariantsAndUnrollsOtherLoops) {
  // The invariant of this second loop works as a probe: it must hold on entry, so the verdict
  // tells what is known after the first command.
  const auto after = [](Command first, const char* invariant) -> Command {
    return Seq{{std::move(first), Loop{{}, formula(invariant), {}, formula("b"), {}}}};
  };
  // Only the branch with n = 7 returns, so the code after it may rely on n ~= 7.
  const Command early_return = If{{}, formula("n = 7"), Command(Return{formula("1")}), {}};
  const struct {
    Command command;
    bool holds;
  } rows[] = {
      {count_up(formula("i <= n")), true},
      {count_up(formula("0 < i")), false},
      {count_up(formula("i <= 0")), false},
      {after(count_up(formula("i <= n")), "i = n"), true},
      {after(count_up(std::nullopt), "i = 2 & n = 2"), true},
      {after(count_up(std::nullopt), "i = 1"), false},
      {after(early_return, "n ~= 7"), true},
      {after(havoc("i::int", "i > 0"), "i < 0"), false},
      {after(mk_skip(), "i = null"), false},
  };
  // The invariant 0 < i fails on entry, where i is 0; i <= 0 holds there but breaks after one
  // step. With two unrollings and no invariant, the probe sees just the run that takes both steps
  // and then leaves, hence i = 2 and n = 2.
  for (const auto& [command, holds] : rows) {
    bool answer = false;
    test::output_of([&] { answer = sp_unrolled(formula("i = 0 & 0 <= n"), command, 2); });
    EXPECT_EQ(answer, holds) << PrintAst::pr_command(command);
  }
}

TEST_F(StrongestPostcondition, WarnsOfWhatItCannotModel) {
  const Command loop = count_up(std::nullopt);
  const struct {
    Command command;
    std::string warning;
  } rows[] = {
      {mkbasic(ArrayAlloc{{"a"}, "C", {}}), "LoopInvariantInference: array a has no dimension.\n"},
      {mkbasic(ArrayAlloc{{"a"}, "C", formulas({"2", "3"})}),
       "LoopInvariantInference: array a has dimension greater than 2, not supported.\n"},
      {havoc("x..f", "True"), "LoopInvariantInference: don't know how to havoc (fieldRead f x)\n"},
      {loop, "sp_noloops cannot handle:\n" + PrintAst::pr_command(loop)},
  };
  for (const auto& [command, warning] : rows) {
    const std::string output = test::output_of([&] { sp_noloops({formula("True")}, command); });
    // Comparing the whole output also shows that nothing else is printed.
    EXPECT_EQ(output, "*** Warning: " + warning + "\n") << PrintAst::pr_command(command);
  }
}

TEST_F(StrongestPostcondition, RefusesWhatIsNotDesugared) {
  // The explanation is looked for in the printed output, not in the exception, so the throw is
  // expected inside the capture.
  const auto failure = [](const auto& action) {
    return test::output_of([&] { EXPECT_THROW(action(), Failure); });
  };
  EXPECT_THAT(failure([] { sp_noloops({}, PickAny{}); }),
              testing::StartsWith("sp_noloops: 'pickAny' should be desugared."));
  EXPECT_THAT(failure([] { sp_unrolled({}, mkbasic(ProcCall{}), 1); }),
              testing::StartsWith("StrongestPostcondition: ProcCall should be desugared."));
}

}  // namespace
}  // namespace vanto::Strongest_postcondition
