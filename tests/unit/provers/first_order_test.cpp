/*
 * Runs first-order provers on sequents given as text and compares their verdicts, the problems
 * they receive and the progress they print. The helpers tptp and spass turn a prover and an option
 * string into a function from sequent to verdict, which the fixture's ask calls while collecting
 * the output. The fixture also puts a scratch directory at the front of PATH, so a test can write
 * a script there that answers in a prover's place. Tests of real proofs need the provers
 * themselves to be installed or found further along PATH.
 */
#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>

#include "provers/assumption_order.h"
#include "provers/spass.h"
#include "provers/tptp.h"
#include "support/formulas.h"
#include "support/output.h"
#include "support/program.h"
#include "support/sequent_table.h"
#include "util/lists.h"
#include "util/process.h"
#include "util/scratch_files.h"

namespace vanto {
namespace {

using namespace test;
using Common::options_of_string;
using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;
using Tptp = TptpPrettyPrinter::Prover;

test::Prover tptp(Tptp prover, const std::string& options) {
  // Captures by copy, since the returned function outlives this call and its options argument.
  return [=](const TypeEnv&, const Sequent& s) {
    return TptpPrettyPrinter::decide_sq({.sequent = s}, prover, options_of_string(options));
  };
}

test::Prover spass(const std::string& options) {
  return [=](const TypeEnv&, const Sequent& s) {
    return SpassPrettyPrinter::decide_sq({.sequent = s}, options_of_string(options));
  };
}

/// Keeps the provers' files, and the scripts that play a prover, in a directory of its own.
class FirstOrderProvers : public testing::Test {
 protected:
  // Each call overwrites printed, so a test has to look at it before asking again.
  Verdict ask(const test::Prover& prover, const char* text) {
    Verdict verdict = Verdict::Unknown;
    printed = output_of([&] { verdict = prover({}, sequent(text)); });
    return verdict;
  }

  /// The problem that `program` is given; its arguments come first, on one line.
  std::string problem(const char* program, const test::Prover& prover, const char* text) {
    // The script records its arguments on one line, then loops over them just to leave the final
    // one in last, which is taken to be the problem file. It appends that file to seen and prints
    // something no prover would say, so the verdict is of no interest.
    dir.write_script(program,
                     "echo \"$@\" >$TMPDIR/seen; for last; do :; done; "
                     "cat \"$last\" >>$TMPDIR/seen; echo no answer");
    ask(prover, text);
    return dir.read("seen");
  }

  // The directory must be declared before the two environment settings: both use its path when
  // they are constructed, and members are destroyed in reverse order, so it outlives them.
  ScratchDirectory dir;
  ScopedEnvironment tmp{"TMPDIR", dir.path()};
  // The scratch directory comes first, so a script written there wins over a program of the same
  // name in the later directories.
  ScopedEnvironment path{
      "PATH", dir.path() + ":" + source_path("tests/standins") + ":" + std::getenv("PATH")};
  std::string printed;
};

constexpr unsigned theories =
    Quantifiers | Predicates | Updates | Conditionals | Arrays | Sets | Tuples;
// Starts with a colon because it is appended to a time limit.
constexpr auto all_axioms = ":KeepRtrancl:OrderAxioms:ArithAxioms:PairAxioms";

TEST_F(FirstOrderProvers, EProvesNothingFalse) {
  expect_no_false_sequent_proved(tptp(Tptp::E, "TimeOut=1"));
}

TEST_F(FirstOrderProvers, SpassProvesNothingFalse) {
  expect_no_false_sequent_proved(spass("TimeOut=1:KeepRtrancl"));
}

TEST_F(FirstOrderProvers, EProvesItsTheories) {
  expect_true_sequents_proved(tptp(Tptp::E, "TimeOut=30"), theories);
}

TEST_F(FirstOrderProvers, SpassProvesItsTheories) {
  expect_true_sequents_proved(spass("TimeOut=30"), theories);
}

TEST_F(FirstOrderProvers, SpassProvesItsTheoriesWithSorts) {
  expect_true_sequents_proved(spass("TimeOut=30:SpassSortGuards"), theories);
}

TEST_F(FirstOrderProvers, VampireProvesItsTheories) {
  expect_true_sequents_proved(tptp(Tptp::Vampire, "TimeOut=30"), theories);
  // Not a theorem, as c may equal b. Vampire's failure to find a proof must count as Unknown, not
  // as Invalid.
  EXPECT_EQ(ask(tptp(Tptp::Vampire, "TimeOut=1"), "(a :: obj) ~= b ==> b ~= c"), Verdict::Unknown);
}

TEST_F(FirstOrderProvers, ProveWithTheRightOptions) {
  // Each sequent is put to both E and SPASS. Names such as sort, date and SPASS clash with words
  // of the SPASS input language unless they are renamed. The last case has four hypotheses and
  // keeps half of them, so it succeeds only if sorting first moves p a and p a --> r a into the
  // half that survives.
  const std::pair<const char*, const char*> cases[] = {
      {"", "(x :: int) = -1 ==> x ~= 2 & x <= 2"},
      {"", "(x :: obj) : (UNIV :: objset)"},
      {"", "[| pointsto A f B; (x :: obj) : A; (null :: obj) : B |] ==> (x..f :: obj) : B"},
      {"",
       "[| name (date :: obj) = (step sort :: obj); p (sort :: obj); SPASS | URR |] ==> URR | "
       "SPASS"},
      {"", "[| (ALL (x :: obj). EX (b :: bool). b = (x : S) & (b --> p x)); a : S |] ==> p a"},
      {"", "(x :: obj) ~= y & y..f ==> (fieldWrite f x False) y & ~ (fieldWrite f x False) x"},
      {"", "[| card (A :: objset) = k; k <= 3 |] ==> card A <= 3"},
      {"Simplifications=no", "((p :: bool) = True) ==> (ALL (x :: obj). x ~: {} & p)"},
      {"OrderAxioms", "[| (a :: int) < b; b <= c |] ==> a < c"},
      {"ArithAxioms", "(a :: int) + b = b + a"},
      {"PairAxioms", "fst (pair_tr (a :: obj) (b :: obj) :: obj) = a"},
      {"KeepRtrancl", "a..next = b ==> rtrancl_pt (% u v. u..next = v) a b"},
      {"Sorting:Filtering=50", "[| p (a :: obj); q (b :: obj); p a --> r a; q c |] ==> r a"},
  };
  for (const auto& [option, text] : cases) {
    const std::string options = std::string("TimeOut=30:") + option;
    EXPECT_EQ(ask(tptp(Tptp::E, options), text), Verdict::Valid) << text << printed;
    EXPECT_EQ(ask(spass(options), text), Verdict::Valid) << text << printed;
  }
}

TEST_F(FirstOrderProvers, FixedAxiomsAreConsistent) {
  const std::string options = std::string("TimeOut=1") + all_axioms;
  // No integer satisfies the conclusion, while the premise can hold, for instance when a = b. A
  // proof could therefore only come from axioms that contradict each other.
  const char* text = "rtrancl_pt (% u v. u..next = v) a b ==> (x :: int) + 1 <= x - 2";
  EXPECT_EQ(ask(tptp(Tptp::E, options), text), Verdict::Unknown);
  EXPECT_EQ(ask(spass(options), text), Verdict::Unknown);
}

TEST_F(FirstOrderProvers, ParadoxFindsCounterModels) {
  const test::Prover paradox = tptp(Tptp::Paradox, "TimeOut=30");
  // A counter-model exists: a and b differ, p holds, and b..n is some number other than 2. The
  // next sequent is valid, yet finding no counter-model is still reported as Unknown rather than
  // Valid.
  EXPECT_EQ(ask(paradox, "[| (a :: obj) ~= b; p; a..n = -1 |] ==> b..n = 2"), Verdict::Invalid);
  EXPECT_EQ(ask(paradox, "[| p (a :: obj); q a b |] ==> p a"), Verdict::Unknown);
  // In interactive mode the result shows in the printed output, while the verdict stays Unknown.
  EXPECT_EQ(ask(tptp(Tptp::Paradox, "ParadoxInteractive"), "p (a :: obj)"), Verdict::Unknown);
  EXPECT_THAT(printed, HasSubstr("CounterSatisfiable"));
}

TEST_F(FirstOrderProvers, AbsentProversGiveNoVerdict) {
  // Leaves only the scratch directory on PATH, which holds no scripts in this test. The sequent is
  // a tautology, so Unknown can't be put down to its difficulty.
  const ScopedEnvironment no_programs("PATH", dir.path());
  for (Tptp prover : {Tptp::E, Tptp::Vampire, Tptp::Paradox})
    EXPECT_EQ(ask(tptp(prover, ""), "p | ~ p"), Verdict::Unknown);
  EXPECT_EQ(ask(spass(""), "p | ~ p"), Verdict::Unknown);
}

TEST_F(FirstOrderProvers, FindTheirFilesInADirectoryOfAnyName) {
  // Pasted unquoted into a shell command, this path would split at the space and end the command
  // at the semicolon. For the same reason mkdir gets it as a separate argument.
  const std::string odd = dir.path("a b; c");
  Util::run_with_timeout({.program = "mkdir", .arguments = {odd}});
  const ScopedEnvironment odd_tmp("TMPDIR", odd);
  const char* text = "(a :: obj) = b ==> b = a";
  for (Tptp prover : {Tptp::E, Tptp::Vampire})
    EXPECT_EQ(ask(tptp(prover, "TimeOut=30"), text), Verdict::Valid) << printed;
  EXPECT_EQ(ask(spass("TimeOut=30"), text), Verdict::Valid) << printed;
}

TEST_F(FirstOrderProvers, OnlyACleanAnswerOfEIsAProof) {
  // Valid takes both an exact line of its own and a normal exit with status 0. The second and
  // third scripts print the right line but then exit with 3 or die from a signal; the last two
  // print it with other text around it.
  const std::pair<const char*, Verdict> behaviours[] = {
      {"echo '# mode'; echo; echo '# Proof found!'", Verdict::Valid},
      {"echo '# Proof found!'; exit 3", Verdict::Unknown},
      {"echo '# Proof found!'; kill -SEGV $$", Verdict::Unknown},
      {"echo 'error near # Proof found!'", Verdict::Unknown},
      {"echo '# Proof found! in a former run'", Verdict::Unknown},
  };
  for (const auto& [script, verdict] : behaviours) {
    dir.write_script("eprover", script);
    EXPECT_EQ(ask(tptp(Tptp::E, ""), "p"), verdict) << script;
  }
}

TEST_F(FirstOrderProvers, SpassAnswersInItsStatusLineAlone) {
  // The line after the status names the input file, whose path may hold anything.
  const std::pair<const char*, Verdict> behaviours[] = {
      {"echo 'SPASS V 3.9 '; echo 'SPASS beiseite: Proof found.'; echo 'Problem: in'",
       Verdict::Valid},
      {"echo 'SPASS beiseite: Completion found.'; echo 'Problem: x'; "
       "echo 'SPASS beiseite: Proof found.'",
       Verdict::Unknown},
      {"echo 'SPASS beiseite: Ran out of time.'; echo 'SPASS beiseite: Proof found.'",
       Verdict::Unknown},
  };
  // The first status line decides. In the second script the claim of a proof follows the Problem
  // line, and in the third it comes directly after another status; neither may count.
  for (const auto& [script, verdict] : behaviours) {
    dir.write_script("SPASS", script);
    EXPECT_EQ(ask(spass(""), "p"), verdict) << script;
  }
}

TEST_F(FirstOrderProvers, PiecesAreProvedUntilOneFails) {
  const test::Prover e = tptp(Tptp::E, "TimeOut=30");
  // The goal splits into three conjuncts, and each attempt prints one x. Without p b the second
  // attempt fails and the third is never made, although p c is provable, hence two marks.
  EXPECT_EQ(ask(e, "[| p (a :: obj); p b; p c |] ==> p a & p b & p c"), Verdict::Valid);
  EXPECT_EQ(printed, "xxx");
  EXPECT_EQ(ask(e, "[| p (a :: obj); p c |] ==> p a & p b & p c"), Verdict::Unknown);
  EXPECT_EQ(printed, "xx");
}

TEST_F(FirstOrderProvers, WriteEachDialect) {
  // One sequent shows how each dialect writes a qualified field name, a disequality and a negative
  // number. For E the quantified variable is guarded by object(X), while Vampire gets the
  // disequality as an implication to false.
  const char* text = "(ALL x. x..Node.next ~= (a :: obj)) ==> (i :: int) <= -1";
  EXPECT_THAT(problem("eprover", tptp(Tptp::E, "TimeOut=7"), text),
              AllOf(HasSubstr("--cpu-limit=7 "),
                    HasSubstr("fof(sort_info_node_next, hypothesis, "
                              "(! [V__] : (object(node_next(V__)))))."),
                    HasSubstr("(! [X] : ((~((object(X))) | ~((a = node_next(X))))))"),
                    HasSubstr("fof(goal, conjecture, lteq(i, -1)).")));
  EXPECT_THAT(problem("vampire8", tptp(Tptp::Vampire, "TimeOut=7"), text),
              AllOf(HasSubstr("-t 7 "), HasSubstr("((a = node_next(X)) => false)")));
  EXPECT_THAT(problem("paradox", tptp(Tptp::OldParadox, ""), "False"),
              AllOf(HasSubstr("--sizes 1,2,4 "),
                    ContainsRegex("input_formula.goal, conjecture, ~equal.paradx_tptp_")));
  // The memory limit is larger than 32 bits can hold and has to reach the command line unchanged.
  EXPECT_THAT(problem("SPASS", spass("TimeOut=7:MemoryLimit=5000000000"), text),
              AllOf(HasSubstr("-Memory=5000000000 -CNFRenMatch=0 -TimeLimit=7 "),
                    HasSubstr("predicates[(_LTEQ, 2)]."), Not(HasSubstr("list_of_declarations")),
                    HasSubstr("formula(forall( [_X], not(equal(a_, node_next_(_X)))))")));
  // The option is named after SPASS but removes the sort guards from TPTP output too. No prover
  // runs here.
  EXPECT_THAT(TptpPrettyPrinter::output_sq(sequent(text), options_of_string("SpassSortGuards=no")),
              AllOf(HasSubstr("(! [X] : (~((a = node_next(X)))))"), Not(HasSubstr("sort_info"))));
}

TEST_F(FirstOrderProvers, FilteringKeepsTheLastHypotheses) {
  const char* text = "[| p (1 :: int); p 2; p 3; p 4; p 5 |] ==> q";
  const auto hypotheses = [&](const char* options) {
    const std::string file = problem("eprover", tptp(Tptp::E, options), text);
    std::string kept;
    for (char n : {'1', '2', '3', '4', '5'})
      if (file.find(std::string("hypothesis, p(") + n) != std::string::npos) kept += n;
    return kept;
  };
  // Half of five is 2.5, and two hypotheses stay. Ten percent is 0.5, yet one stays; 300 percent
  // would be 15 and just keeps all five.
  EXPECT_EQ(hypotheses("EarlyFiltering=50"), "45");
  EXPECT_EQ(hypotheses("Filtering=10"), "5");
  EXPECT_EQ(hypotheses("Filtering=300"), "12345");
}

TEST_F(FirstOrderProvers, SortImpactStatRunsSpassTwiceUnderOneNumber) {
  SpassPrettyPrinter::start();
  EXPECT_EQ(ask(spass("TimeOut=30:SortImpactStat"), "p (a :: obj)"), Verdict::Unknown);
  std::string files;
  // The order of directory entries is unspecified, so the paths are joined and searched instead of
  // compared one by one.
  for (const auto& file : std::filesystem::directory_iterator(Util::run_directory_path()))
    files += file.path();
  EXPECT_THAT(files, AllOf(HasSubstr("withsorts.0001.in"), HasSubstr("nosorts.0001.in")));
}

TEST(AssumptionOrder, PutsTheMostRelevantLast) {
  const Sequent s = sequent("[| p (a :: obj) a; p a b; p b b; q c; (ALL x. q x); q d |] ==> q a");
  const auto translation = FolTranslation::fol_of_form(FirstOrder::default_opts(), s);
  const auto sorted =
      AssumpSort::sort_assumptions(translation.goal.formula, translation.hypotheses);
  const auto symbols = [](const auto& h) { return AssumpSort::get_variables(h.formula); };
  // Each entry lists the free variables of one hypothesis, the most relevant last, which is the
  // end that filtering keeps. The quantified hypothesis has none, as its x is bound.
  EXPECT_EQ(Util::map(sorted, symbols),
            (std::vector<Idents>{{}, {"c"}, {"d"}, {"a", "b"}, {"a", "a"}, {"b", "b"}}));
}

}  // namespace
}  // namespace vanto
