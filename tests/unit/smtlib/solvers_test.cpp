/*
 * Checks the path from a sequent to a solver's verdict, and the steps in between: translation to a
 * benchmark, its printed text and its conversion to a script. One group of tests runs the solvers
 * that the PATH offers. The StandIn fixture puts a scratch directory at the front of the PATH
 * instead, so that shell scripts named like the solvers decide what is printed, how they exit and
 * how long they take. The remaining tests start no solver and compare formulas or text.
 */
#include "smtlib/solvers.h"

#include <gmock/gmock.h>
#include <signal.h>

#include <cstdlib>

#include "form/alpha_equality.h"
#include "form/substitution.h"
#include "smtlib/benchmark.h"
#include "smtlib/script.h"
#include "smtlib/transformations.h"
#include "support/formulas.h"
#include "support/output.h"
#include "support/program.h"
#include "support/sequent_table.h"
#include "util/errors.h"
#include "util/strings.h"

namespace vanto {
namespace {

using namespace test;
using testing::ContainsRegex;
using testing::HasSubstr;

Prover z3_within(const char* seconds) {
  // The pointer is captured by value and must outlive the returned prover, which holds for the
  // string literals passed here. The type environment is ignored, since the solvers are given the
  // sequent alone.
  return [=](const TypeEnv&, const Sequent& s) {
    return SmtCvcl::z3_prove(s, {{"TimeOut", seconds}});
  };
}

Prover cvcl_within(const char* seconds) {
  return [=](const TypeEnv&, const Sequent& s) {
    return SmtCvcl::cvcl_prove(SmtCvcl::Quiet::Yes, s,
                               {{"TimeOut", seconds}, {"TryHeuristics", "no"}});
  };
}

const Prover z3 = z3_within("30"), cvcl = cvcl_within("30");

constexpr unsigned theories = Quantifiers | Predicates | Updates | Conditionals | Arithmetic |
                              Division | Arrays | Sets | Tuples;

// One second is enough here because running out of time is no proof. The sequents that must be
// proved get thirty, as there a timeout would count against the solver.
TEST(Z3, ProvesNothingFalse) { expect_no_false_sequent_proved(z3_within("1")); }
TEST(Z3, ProvesItsTheories) { expect_true_sequents_proved(z3, theories); }
TEST(Cvcl, ProvesNothingFalse) { expect_no_false_sequent_proved(cvcl_within("1")); }
TEST(Cvcl, ProvesItsTheories) { expect_true_sequents_proved(cvcl, theories); }

TEST(Solvers, WarnAboutWhatTheyCannotTranslate) {
  for (const char* text : {"EX (s :: objset). s ~= t", "old x = (y :: int)", "f (A Un B) = 1"}) {
    // Starts as Valid, so that the Unknown expected below can only come from the call.
    Verdict verdict = Verdict::Valid;
    EXPECT_THAT(output_of([&] { verdict = z3({}, sequent(text)); }), HasSubstr("*** Warning: "));
    EXPECT_EQ(verdict, Verdict::Unknown) << text;
  }
}

/// Shell scripts in place of the solvers.
class StandIn : public testing::Test {
 protected:
  // The directory has to be declared first: the two variables below are built from its path, and
  // members are destroyed in reverse order, so it goes last.
  ScratchDirectory dir;
  // The old PATH is kept behind the directory because the scripts themselves need tools such as
  // sleep, grep and head.
  ScopedEnvironment path{"PATH", dir.path() + ":" + std::getenv("PATH")};
  ScopedEnvironment tmp{"TMPDIR", dir.path()};
  const Sequent goal = sequent("x < x + 1");
};

TEST_F(StandIn, OnlyACleanUnsatIsAProof) {
  // A proof needs the answer unsat and a normal exit with status 0. Words that merely begin like
  // an answer, such as unsatisfied-dependency or Validating, do not count, and neither does unsat
  // after an error or after unsupported. A trailing blank is harmless, and so are the million
  // bytes that follow unsat in the last case.
  const std::pair<const char*, Verdict> behaviours[] = {
      {"echo unsat", Verdict::Valid},
      {"echo '(error \"x\")'; echo unsat", Verdict::Unknown},
      {"echo unsat; exit 1", Verdict::Unknown},
      {"echo unsat; kill -SEGV $$", Verdict::Unknown},
      {"echo unsupported; echo unsat", Verdict::Unknown},
      {"echo 'unsatisfied-dependency: lib not loaded'", Verdict::Unknown},
      {"echo 'Validating input... aborted'", Verdict::Unknown},
      {"echo 'unsat '", Verdict::Valid},
      {"echo sat", Verdict::Unknown},
      {"true", Verdict::Unknown},
      {"echo unsat; yes | head -c 1000000", Verdict::Valid},
  };
  for (const auto& [commands, verdict] : behaviours) {
    dir.write_script("z3", commands);
    dir.write_script("cvc5", commands);
    EXPECT_EQ(z3({}, goal), verdict) << commands;
    EXPECT_EQ(cvcl({}, goal), verdict) << commands;
  }
}

TEST_F(StandIn, AMissingSolverGivesNoVerdict) {
  // Hides the fixture's PATH with one that holds nothing but the directory, where this test has
  // written no script.
  const ScopedEnvironment nothing("PATH", dir.path());
  EXPECT_EQ(z3({}, goal), Verdict::Unknown);
  EXPECT_EQ(cvcl({}, goal), Verdict::Unknown);
}

TEST_F(StandIn, AHangingSolverIsKilledEvenWithALimitOfZero) {
  // exec replaces the shell by sleep under the same process number, so the number written by echo
  // $$ is that of the process that hangs. The unsat printed before must not count, since the
  // solver did not end by itself.
  for (const char* solver : {"z3", "cvc5"})
    dir.write_script(solver, "echo $$ >> " + dir.path("pids") + "; echo unsat; exec sleep 600");
  EXPECT_EQ(SmtCvcl::z3_prove(goal, {{"TimeOut", "0"}}), Verdict::Unknown);
  EXPECT_EQ(SmtCvcl::cvcl_prove(SmtCvcl::Quiet::Yes, goal, {{"TimeOut", "0"}}), Verdict::Unknown);
  const auto pids = Util::split_by("\n", dir.read("pids"));
  ASSERT_EQ(pids.size(), 2);
  // Signal 0 is not delivered and only asks whether the process exists, so a result other than 0
  // means that it is gone.
  for (const std::string& pid : pids) EXPECT_NE(kill(std::stoi(pid), 0), 0);
}

TEST_F(StandIn, Cvc5IsRetriedOnlyIfItGaveUpBeforeItsLimit) {
  const Sequent quantified = sequent("(ALL x. 0 < f x) ==> a < b");
  // Each start of the script adds one x to the file, so the file's size is the number of starts.
  // The file is emptied first because the lambda is called twice.
  const auto runs = [&](const std::string& delay) {
    dir.write("runs", "");
    dir.write_script("cvc5", "printf x >> " + dir.path("runs") + "; " + delay + " echo unknown");
    SmtCvcl::cvcl_prove(SmtCvcl::Quiet::Yes, quantified, {{"TimeOut", "1"}});
    return dir.read("runs").size();
  };
  // An immediate unknown leads to two more starts. With a delay of one second the limit of one
  // second is used up, and the first start remains the only one.
  EXPECT_EQ(runs(""), 3);
  EXPECT_EQ(runs("sleep 1;"), 1);
}

TEST_F(StandIn, CvclReadsABenchmarkFileAndIsRetriedWithFewerQuantifiers) {
  const ScratchDirectory odd_name;
  // The blank and the semicolon would split the path of the benchmark file if it went through a
  // shell unquoted.
  const std::string odd = odd_name.path("a b; c");
  Util::run_with_timeout({.program = "mkdir", .arguments = {odd}});
  const ScopedEnvironment odd_tmp("TMPDIR", odd);
  // The seventh argument is the benchmark file. The script counts the lines with a quantified
  // assumption and answers Valid. once there are none, so the log shows what each retry left out.
  dir.write_script("cvcl",
                   "n=$(grep -c ':assumption (forall' \"$7\"); echo $1 $2 $3 $4 $5 $6 $n >> " +
                       dir.path("log") + "; [ $n = 0 ] && echo Valid. || echo Unknown.");
  const Sequent s = sequent("[| (ALL x. 0 < f x); (ALL x. 0 < g x); a < 0 |] ==> a < 1");
  EXPECT_EQ(SmtCvcl::cvcl_prove(SmtCvcl::Quiet::No, s, {{"TimeOut", "3"}}), Verdict::Valid);
  // The caller's limit of 3 holds for the first run and the retries get 20. The quantified
  // assumptions fall from 2 to 1 to 0, and a < 0 alone is enough for the goal.
  EXPECT_EQ(dir.read("log"),
            "-max-quant-inst 900 -timeout 3 -lang smtlib 2\n"
            "-max-quant-inst 900 -timeout 20 -lang smtlib 1\n"
            "-max-quant-inst 900 -timeout 20 -lang smtlib 0\n");
}

// The sequent is used twice: as it stands for the source text, and translated for the assumptions
// and the formula.
std::string benchmark_of(std::string_view text) {
  const Sequent s = sequent(text);
  return SmtPrint::convert_to_smt_string(s, "t", SmtTranslate::process_sequent({}, s));
}

// Names are adapted to the format: Node.next becomes nodeNext, Node becomes node, and the variable
// node, whose name is then taken, becomes node_1. The trigger marker disappears from the formula
// and its last argument becomes the pattern. The source shows the sequent passed in, not the
// problem.
TEST(Benchmark, HasItsLayout) {
  const SmtTranslate::Problem problem{
      {{"Node.next", type("obj => obj")},
       {"Node", type("obj set")},
       {"node", type("obj")},
       {"null", type("obj")},
       {"b", type("bool")}},
      formulas({"ALL (x :: obj). smt_trigger_obj (Node x) (x..Node.next)", "b"}),
      formula("node ~= null | -3 < 1 div 2")};
  EXPECT_EQ(SmtPrint::convert_to_smt_string(sequent("x : {}"), "t", problem),
            "(benchmark t\n  :source {\n\t(x:\\{\\})\n   }\n  :logic AUFLIA\n\n"
            "  :extrasorts (Obj)\n"
            "  :extrafuns ((nodeNext Obj Obj))\n"
            "  :extrapreds ((node Obj))\n"
            "  :extrafuns ((node_1 Obj))\n"
            "  :extrafuns ((null Obj))\n"
            "  :extrapreds ((b))\n\n"
            "  :assumption (forall (x Obj) (node x) :pat { (nodeNext x) } )\n"
            "  :assumption b\n\n"
            "  :formula    (or (not (= node_1 null)) (< (~ 3) (/ 1 2)))\n\n"
            "  :status     unknown\n)");
}

// Regular expressions leave the fresh numbers open. The goal is stated negated, so that unsat
// proves it: card A < 1 appears as 1 <= v. A read at 2 skips the write at 1, because the two
// indices differ.
TEST(Benchmark, ShowsEachStepOfTheTranslation) {
  const std::pair<const char*, const char*> cases[] = {
      {"status < 1", R"(extrafuns \(\(status_[0-9]+ Int)"},
      {"(ALL x. EX y. x < f y) ==> q", R"(\(forall \(\?x Int\) \(< \?x \(f \(sky_[0-9]+ \?x)"},
      {"arrayRead (arrayWrite s a 1 v) a 2 = 0", R"(\(= \(arrayRead s a 2\) 0\))"},
      {"arrayRead s a i = 0", R"(arrayRead globalArrayObj Obj Int Int)"},
      {"card (A :: objset) < 1", R"(formula +\(<= 1 v__[0-9]+\))"},
      {"g = (% x y. x + y)", R"(\(= \(g sk[a-z_0-9]+ sk[a-z_0-9]+\) \(\+ )"},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_THAT(benchmark_of(text), ContainsRegex(expected));
}

TEST(Transformations, KeepFreeVariablesFree) {
  using namespace SmtTranslate;
  // Putting y for x under the binder of y without renaming would capture it: the inner y = y would
  // then turn into z = z.
  EXPECT_TRUE(FormUtil::equal(rewriteLambdas(formula("(% x y. x = y) y z")), formula("y = z")));
  const Form marked = Form::var("?x");
  // The benchmark writes bound variables with a question mark, so x would become ?x and capture
  // the free ?x. The result may differ from f in the bound name only.
  const Form f = Form::binder(Forall, {{"x", Type()}}, Form::app(marked, {formula("x")}));
  EXPECT_TRUE(FormUtil::equal(renameBoundVariables(f), f));
}

TEST(Transformations, NameTheRelationOfAClosureOnce) {
  // The two lambdas differ only in their bound names, so they must share one fresh name with one
  // definition, which is added as a hypothesis.
  const Form f = formula("rtrancl_pt (% x y. n x = y) a b --> rtrancl_pt (% u v. n u = v) b c");
  const auto [result, env] =
      TermRewrite::rewrite(Polarity::Goal, {SmtTranslate::rtc_rule()}, {}, f);
  ASSERT_EQ(env.size(), 1);
  // The fresh name is not known in advance and is replaced by p before the comparison.
  EXPECT_TRUE(FormUtil::equal(
      FormUtil::subst({{env[0].name, formula("p")}}, result),
      formula("(ALL y x. p x y <-> n x = y) & rtrancl_pt p a b --> rtrancl_pt p b c")))
      << testing::PrintToString(result);
}

// Declares f and p for the cases. The source text contains an opening parenthesis without a
// partner, so it has to be skipped as text and not read as an expression.
std::string script_of(const std::string& attributes) {
  return SmtScript::script_of_benchmark(
      "(benchmark t :source { \\{ ( \\\\} } :logic AUFLIA :extrafuns ((f Obj Int)) "
      ":extrapreds ((p)) " +
      attributes + " :status unknown)");
}

// An empty and is true, and an empty or is false. The benchmark's own names get the prefix u. and
// its sorts s., so they cannot collide with the solver's words. A pattern is dropped when it is
// empty, consists of bare variables, or leaves out a variable of its own quantifier, as (f ?x)
// does under ?y.
TEST(Script, TranslatesWhatTheSolversDoNotKnow) {
  const std::pair<const char*, const char*> cases[] = {
      {"(iff (p ) (and ))", "(assert (= |u.p| true))"},
      {"(or (or ) (< (~ 1) (mod 1 2)))", "(assert (or false (< (- 1) (jmod 1 2))))"},
      {"(exists (?x Set) (y Bool) y)", "(declare-sort |s.Set| 0)"},
      {"(forall (?x Obj) p :pat { (f ?x)(f ?x) } )",
       "(forall ((|u.?x| |s.Obj|)) (! |u.p| :pattern ((|u.f| |u.?x|)(|u.f| |u.?x|))))"},
      {"(forall (?x Obj) (?y Obj) p :pat { ?x?y } )", "|s.Obj|)) |u.p|))"},
      {"(forall (?x Obj) (forall (?y Obj) p :pat { (f ?x) } ))", "|s.Obj|)) |u.p|)))"},
      {"(forall (?x Obj) p :pat {  } ) +trans-closure", "|s.Obj|)) |u.p|))"},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_THAT(script_of(std::string(":formula ") + text), HasSubstr(expected));
}

// Among the refused inputs are names used outside their quantifier, second declarations, names
// that the format already has, and a bar inside a name, which would end the quoted symbol early.
TEST(Script, RefusesWhatItDoesNotUnderstand) {
  for (const char* text :
       {":formula (= 1 1 1)", ":formula q", ":formula (--> p p)", ":formula (= {} {})",
        ":formula (= () ())", ":formula (= ''a)'' 1)", ":formula (f 1 2)", ":formula (p",
        ":formula (and (exists (x Bool) x) x)", ":formula (f 1 2 : transclose)",
        ":extrapreds ((p))", ":extrafuns ((ite Int))", ":extrafuns ((a|b Int))", ":notes p",
        ":extrasorts (S S)", ":extrasorts (Int)"})
    EXPECT_THROW(script_of(text), Failure) << text;
}

}  // namespace
}  // namespace vanto
