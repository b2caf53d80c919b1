// From an obligation to its verdict and statistics, in turn and in parallel.
#include <gmock/gmock.h>

#include "decision/decider.h"
#include "decision/portfolio.h"
#include "stand_in.h"
#include "support/formulas.h"
#include "support/output.h"
#include "support/settings.h"
#include "util/files.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto {
namespace {

using namespace Decider;
using CmdLine::UsedProver;
using test::formula, test::sequent;
using testing::ElementsAre, testing::EndsWith, testing::HasSubstr, testing::Ne;

// Drives the path from a formula to its verdict and printed statistics, and checks both. Each test
// sets the prover list and the global switches, then calls verify, which parses a formula, splits
// it into sequents, lets the provers try them, and returns the printed text with the verdict left
// in `proved`. The expected endings count methods and sequents, so they show how an obligation was
// split and where the work stopped. The private guards put the global settings back after each
// test. Tests of parallel runs replace a prover by a shell script that shows which process started
// it.
class Dispatcher : public testing::Test {
 protected:
  static void use(const std::vector<UsedProver>& provers) {
    // The setting holds the prover named last at the front, so the reversal lets a test list
    // provers in the order in which they are tried.
    CmdLine::used_provers = Util::reversed(provers);
  }

  /// Proves `text` as the only method of a verification, and gives all that this prints.
  std::string verify(const char* text, FailFast fail_fast = FailFast::No) {
    return test::output_of([&] {
      // Without this, a second call in the same test would add to the counts of the first.
      clear_summary();
      start("run");
      proved = split_and_decide(FormUtil::form_to_oblig(formula(text)), fail_fast);
      stop(CountsAsMethod::Yes);
      print_summary();
    });
  }

  bool proved = false;

 private:
  ScopedValue<std::vector<UsedProver>> provers_{CmdLine::used_provers};
  ScopedValue<int> parallel_{CmdLine::max_vc_par};
  test::SettingsGuard<bool, bool, bool, bool> flags_{CmdLine::try_hard, CmdLine::min_assumptions,
                                                     CmdLine::no_vc_split, Util::verbose};
};

// One sequent is proved during splitting, two by the cardinality prover, and the third by none.
constexpr const char* one_of_four_fails =
    "card A = 0 & card B = 0 --> (card A = 0 & A = {} & comment ''bad'' (C = {}) & B = {})";

TEST_F(Dispatcher, TriesTheCheckerAndTheLemmasBeforeTheListedProvers) {
  const auto ids = [] { return Util::map(used_provers(), [](const auto& p) { return p.name; }); };
  // The third entry repeats the first and is dropped; the fourth differs in its options, so z3
  // appears twice in the result.
  use({{"z3"}, {"mona"}, {"z3"}, {"z3", {{"TimeOut", "1"}}}});
  EXPECT_THAT(ids(), ElementsAre("test_valid", "proven_lemmas", "z3", "mona", "z3"));
  use({{"isa"}});
  EXPECT_THAT(ids(), ElementsAre("test_valid", "isa"));
  use({});
  EXPECT_EQ(ids().size(), prover_table().size());
}

TEST_F(Dispatcher, CountsEachSequentOnceHoweverItIsProved) {
  // An unknown name only brings a message, and the repeated card must not raise its count: it
  // proves A = {} and B = {} out of the three sequents that splitting leaves.
  use({{"nonesuch"}, {"card"}, {"test_valid"}, {"card"}});
  for (int processes : {0, 1, 2, 4}) {
    CmdLine::max_vc_par = processes;
    const std::string output = verify(one_of_four_fails);
    EXPECT_FALSE(proved);
    EXPECT_THAT(output, HasSubstr("Unknown prover \"nonesuch\"\n"));
    EXPECT_THAT(output, HasSubstr("All provers failed on proof obligation: 'bad'\n"));
    EXPECT_THAT(output, HasSubstr("checker proved 1 sequents during splitting.\n"));
    EXPECT_THAT(output, HasSubstr("Simple cardinality prover proved 2 out of 3 sequents."));
    EXPECT_THAT(output, EndsWith("A total of 3 sequents out of 4 proved.\n"
                                 "\nVerified 0 of 1 methods and 3 of 4 sequents."));
    EXPECT_THAT(verify("card A = 0 --> A = {}"), EndsWith("1 of 1 methods and 1 of 1 sequents."));
    EXPECT_TRUE(proved);
  }
}

TEST_F(Dispatcher, FailsFastOrLeavesTheObligationWhole) {
  use({{"card"}});
  // The sequent proved in splitting and A = {} succeed, 'bad' fails, and B = {} is not tried: 2 of
  // 3.
  EXPECT_THAT(verify(one_of_four_fails, FailFast::Yes), EndsWith("2 of 3 sequents."));
  CmdLine::no_vc_split = true;
  EXPECT_THAT(verify(one_of_four_fails), EndsWith("0 of 1 sequents."));
}

TEST_F(Dispatcher, GoesOnAfterAProverThatThrows) {
  // "soon" is no number, so Coq throws before it can answer, and card must still get its turn.
  use({{"coq", {{"TimeOut", "soon"}}}, {"card"}});
  Util::verbose = true;
  for (bool hard : {false, true}) {
    CmdLine::try_hard = hard;
    EXPECT_THAT(verify("card A = 0 --> A = {}"), HasSubstr("Prover 'Coq' failed with Failure("));
    EXPECT_TRUE(proved);
  }
}

TEST_F(Dispatcher, TriesHardByCases) {
  use({{"card"}});
  const char* by_cases = "(A = {} & p x) | card A = 0 --> card A = 0";
  verify(by_cases);
  EXPECT_FALSE(proved);

  CmdLine::try_hard = true;
  // The disjunction in the assumption becomes two cases, each with the goal card A = 0, hence two
  // sequents from one.
  EXPECT_THAT(verify(by_cases), EndsWith("1 of 1 methods and 2 of 2 sequents."));
  EXPECT_TRUE(proved);
  // The case card A = 0 gives A = {}, but the case p x says nothing of A, so one of the two stays
  // unproved.
  EXPECT_THAT(verify("p x | card A = 0 --> A = {}"),
              EndsWith("0 of 1 methods and 1 of 2 sequents."));
  EXPECT_FALSE(proved);

  use({{"nonesuch"}, {"card"}});
  EXPECT_THAT(verify("x = x & p x"), EndsWith("0 of 1 methods and 1 of 2 sequents."));
}

TEST_F(Dispatcher, ShowsTheAssumptionsThatAProofNeeds) {
  use({{"z3"}});
  CmdLine::min_assumptions = true;
  // p x and q x are dropped, as a < c follows from the other two, which are printed last one
  // first.
  EXPECT_THAT(verify("p x & a < b & b < c & q x --> a < c"),
              HasSubstr("\nMinimal sequent is:\n([|(intless b c);\n(intless a b)|] ==>\n"));
}

TEST_F(Dispatcher, CountsADeadCopyAsAnUnprovedSequent) {
  const test::StandIns stand_ins;
  // The parent of the script is the process that called the prover, so this kills a copy before it
  // can report.
  stand_ins.write_script("z3", "kill -KILL $PPID");
  use({{"z3"}});
  CmdLine::max_vc_par = 2;
  // Splitting proves x = x and leaves two sequents, enough for copies. With just one left, the
  // prover would run under the test process itself and the script would kill that.
  EXPECT_THAT(verify("x = x & a < b & c < d"), EndsWith("0 of 1 methods and 1 of 3 sequents."));
  EXPECT_FALSE(proved);
}

TEST_F(Dispatcher, ProvesALoneSequentWithoutACopy) {
  const test::StandIns stand_ins;
  // Appending keeps one line for each call, in order, and "unsat" makes every sequent count as
  // proved.
  stand_ins.write_script("z3", "echo $PPID >> " + stand_ins.path("parents") + "; echo unsat");
  use({{"z3"}});
  CmdLine::max_vc_par = 2;
  // In chunks of two and one; only the chunk of two runs side by side.
  EXPECT_THAT(verify("a < b & c < d & e < f"), EndsWith("1 of 1 methods and 3 of 3 sequents."));
  const std::string ours = std::to_string(::getpid());
  const std::string parents = stand_ins.read("parents");
  EXPECT_THAT(Util::split_by("\n", Util::trim(parents)), ElementsAre(Ne(ours), Ne(ours), ours));
}

TEST_F(Dispatcher, StopsTheOtherCopiesAndTheirProversWhenItFailsFast) {
  const test::StandIns stand_ins;
  stand_ins.write_sleeper("sleeper");
  // The loop leaves the last argument, the script file, in `script`. The slow proof turns into the
  // sleeper, and the other fails only once the sleeper runs, so there is surely a live prover to
  // stop.
  stand_ins.write_script("coqc", "for script; do :; done; grep -q slow $script && exec sleeper; " +
                                     stand_ins.await_sleeper() + "exit 1");
  use({{"coq", {{"TimeOut", "60"}}}});
  CmdLine::max_vc_par = 2;
  // The first chunk holds slow and quick; never is not reached, so two sequents are counted, not
  // three.
  EXPECT_THAT(verify("slow & quick & never", FailFast::Yes), EndsWith("0 of 2 sequents."));
  EXPECT_FALSE(stand_ins.sleeper_is_alive());
}

TEST_F(Dispatcher, ArchivesASequentUnderItsProver) {
  ScopedValue prover(last_first_order_prover, UsedProver{"e", {{"TimeOut", "3"}}});
  // The file holds the prover's name, a line for its option, then the sequent.
  EXPECT_EQ(Util::read_file(save_sequent(sequent("p"))), "e\nTimeOut=3\np");
}

}  // namespace
}  // namespace vanto
