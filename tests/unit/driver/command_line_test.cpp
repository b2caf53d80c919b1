/*
 * Runs the program with whole command lines and checks its exit status, its output and its errors.
 * A command line that cannot be read ends with status 2, its complaint and the usage among the
 * errors, and nothing but the greeting in the output. One that can be read goes on, and notes or
 * warnings about its options come straight after the greeting, which is why several checks compare
 * the start of the output. Tests that need a Java program write it into a scratch directory and
 * run there.
 */
#include <gmock/gmock.h>

#include "support/program.h"
#include "util/strings.h"

namespace vanto {
namespace {

using test::run_vanto;
using testing::HasSubstr;
using testing::Not;
using testing::StartsWith;
using Arguments = std::vector<std::string>;

// Printed first in every run checked here, even in one that is refused, so the expected starts of
// the output are built on it.
const std::string greeting = "Here we go!\n";

TEST(Program, HelpListsEveryOption) {
  const auto run = run_vanto({"-help"});
  EXPECT_EQ(run.code, 0);
  EXPECT_THAT(run.output, StartsWith(greeting + "Usage:\n"));
  EXPECT_THAT(run.output, HasSubstr("<IDs>]\n\n  -v Display verbose messages\n"));
  // An option that takes no value names the file that it writes.
  EXPECT_THAT(run.output, HasSubstr("  -printart Print Graphviz representation of abstract "
                                    "reachability tree to art.dot\n"));
  // Splitting gives one piece more than there are separators: the 1 is the text before the first
  // option, and the other 65 pieces each begin with an option. Adding or removing an option in the
  // help changes this count.
  EXPECT_EQ(Util::split_by("\n  -", run.output).size(), 1u + 63 + 2);
}

/// Every mistake is refused before anything is read, alone and beside a program under -resilient,
/// which would otherwise go on without the dropped value and might verify nothing.
TEST(Program, ACommandLineThatCannotBeReadGivesStatusTwo) {
  // Each complaint is matched from the colon on, so what stands before it is left open; those that
  // end in `Usage:` also check that the usage follows directly. A value must be right as a whole:
  // `1s` is no integer, and `-5` is one but out of range. An option is not taken as the value of
  // the one before it, so `-infer -usedp z3` lacks an argument.
  const std::pair<Arguments, const char*> cases[] = {
      {{"-isatype"}, ": unknown option `-isatype'.\nUsage:"},
      {{"-class"}, ": option `-class' needs an argument.\nUsage:"},
      {{"-timeout", "1s"}, ": wrong argument `1s'; option `-timeout' expects an integer.\nUsage:"},
      {{"-timeout", "-5"},
       ": wrong argument `-5'; option `-timeout' expects an integer of 0 or more.\nUsage:"},
      {{"-method", "max"},
       ": wrong argument `max'; option `-method' expects a class and a method, as in "
       "Account.deposit.\nUsage:"},
      {{"-method", "A.b.c"}, ": wrong argument `A.b.c'; option `-method' expects a class and"},
      {{"-lemma", "L"}, ": wrong argument `L'; option `-lemma' expects a class and a lemma"},
      {{"-notparallel", "m"}, ": wrong argument `m'; option `-notparallel' expects a class and"},
      {{"-debugmodules", "Sast,SmtPrnt"},
       ": wrong argument `Sast,SmtPrnt'; option `-debugmodules' expects modules joined by commas, "
       "of FormUtil, "},
      {{"-java", "public=a=b"},
       ": wrong argument `public=a=b'; option `-java' expects items such as public, joined by "
       ":.\nUsage:"},
      {{"-infer", "-usedp", "z3"}, ": option `-infer' needs an argument.\nUsage:"},
      {{"-usedp"}, ": option `-usedp' needs an argument.\nUsage:"},
      {{"-excludedp"}, ": option `-excludedp' needs an argument.\nUsage:"},
      {{"-infer", "TimeOut=x"},
       ": wrong argument `TimeOut=x'; option `-infer' expects None or "
       "TimeOut=<k>:Interpret=<driver>:Minimize.\nUsage:"},
      {{"-infer", "Bogus"}, ": wrong argument `Bogus'; option `-infer' expects None or"},
      {{"-infer", "TimeOut=-1:Minimize"}, ": wrong argument `TimeOut=-1:Minimize'; option"},
      {{"-usedp", "z3", "-method", "A.m"},
       ": `-method' follows -usedp, but options go before -usedp.\nUsage:"},
      {{"-usedp", "z3", "A.java"},
       ": wrong argument `A.java'; option `-usedp' expects a prover; Java files must come before "
       "-usedp.\nUsage:"},
      {{"-excludedp", "A.java"}, ": wrong argument `A.java'; option `-excludedp' expects a prover"},
      {{"-usedp", ":"}, ": wrong argument `:'; option `-usedp' expects a prover and its options"},
      {{"-usedp", "z3:TimeOut=2:a=b=c"},
       ": wrong argument `z3:TimeOut=2:a=b=c'; option `-usedp' expects a prover and its options, "
       "as in z3:TimeOut=2.\nUsage:"},
      {{"-usedp", "z3", "zee3"},
       ": unknown prover `zee3' after -usedp; the provers are test_valid, "},
      {{"-excludedp", "zee3"}, ": unknown prover `zee3' after -excludedp; the provers are "},
      {{"-usedp", "z3:Foo=1"},
       ": prover `z3' after -usedp takes no option `Foo'; it takes TimeOut, KeepPointstos, "},
      {{"-usedp", "coq:CompactSave"}, ": prover `coq' after -usedp takes no option `CompactSave'"},
      {{"-usedp", "z3:TimeOut=-5"},
       ": wrong value `-5' of `z3:TimeOut' after -usedp; TimeOut expects a number of seconds, 0 "
       "or more.\nUsage:"},
      {{"-usedp", "z3:TimeOut=abc"}, ": wrong value `abc' of `z3:TimeOut' after -usedp;"},
      {{"-usedp", "spass:TimeOut=1.5"},
       ": wrong value `1.5' of `spass:TimeOut' after -usedp; TimeOut expects an integer of 0 or"},
      {{"-usedp", "z3:KeepRtrancl=0"},
       ": wrong value `0' of `z3:KeepRtrancl' after -usedp; KeepRtrancl expects no value, yes or "
       "no.\nUsage:"},
      {{"-usedp", "e:TranslationMode=Sets"},
       ": wrong value `Sets' of `e:TranslationMode' after -usedp; TranslationMode expects one of "
       "FunctionSymbols, Predicates.\nUsage:"},
  };
  // A program that could be verified, so that a run which wrongly went on under `-resilient` would
  // print more than the greeting.
  const test::ScratchDirectory directory;
  directory.write("Max.java",
                  "class Max {\n"
                  "  public static int max(int a, int b) /*: ensures \"result >= a\" */ {\n"
                  "    if (a > b) { return a; } return b;\n"
                  "  }\n"
                  "}\n");
  for (const auto& [arguments, complaint] : cases) {
    Arguments resilient = {"Max.java", "-resilient"};
    // The arguments of the case go last, since `-usedp` and `-excludedp` take what follows them as
    // provers: `-resilient` after `-usedp z3` would itself be the mistake that is reported.
    resilient.insert(resilient.end(), arguments.begin(), arguments.end());
    for (const auto& run : {run_vanto(arguments), directory.run_vanto(resilient)}) {
      EXPECT_EQ(run.code, 2) << complaint;
      EXPECT_THAT(run.errors, HasSubstr(complaint));
      // Compared whole, not by its start: the complaint and the usage belong to the errors, and no
      // verdict may follow the greeting.
      EXPECT_EQ(run.output, greeting);
    }
  }
}

/// The command line takes the options of each prover's list, and a run with them ends in a verdict.
TEST(Program, EachProverTakesTheOptionsThatItReads) {
  const test::ScratchDirectory directory;
  directory.write("Twice.java",
                  "class Twice {\n"
                  "  public static int twice(int x) /*: ensures \"result = x + x\" */ {\n"
                  "    return 2 * x;\n"
                  "  }\n"
                  "}\n");
  // For z3 a time limit may be a fraction of a second, while the cases above show `spass` refusing
  // `1.5`. `KeepRtrancl` stands without a value, which it allows beside yes and no. Here the
  // verdict itself must be success, as 2 * x = x + x is within z3's reach.
  const auto verified = directory.run_vanto({"Twice.java", "-usedp", "z3:TimeOut=0.5:KeepRtrancl"});
  EXPECT_THAT(verified.output, HasSubstr("0=== Verification SUCCEEDED.\n"));
  for (const char* prover :
       {"z3", "e:TimeOut=3:TranslationMode=FunctionSymbols", "spass:MemoryLimit=4000000000:Quiet",
        "mona", "bapa:fullbapa", "cvcl", "card", "coq", "paradox", "vampire", "isa"}) {
    const auto run = directory.run_vanto({"Twice.java", "-v", "-usedp", prover});
    // Both verdicts pass, 0 and 1, because not every prover listed need prove the method; what may
    // not come is 2, the status of a refused command line.
    EXPECT_THAT(run.code, testing::Le(1)) << prover;
    EXPECT_THAT(run.output, HasSubstr("=== Verification ")) << prover;
    EXPECT_THAT(run.output, Not(HasSubstr("failed with"))) << prover;
  }
}

TEST(Program, OptionsThatOnlyTheShapeAnalysisReadsAreSaidToBeIgnoredWithoutIt) {
  // The notes come in the order in which the command line below gives the options.
  const std::string ignored =
      "Note: -cachefile applies only to -fenwa; this run ignores it.\n"
      "Note: -storecache applies only to -fenwa; this run ignores it.\n";
  // `-storecache` takes no value, so `-usedp` after it is still read as an option. No Java file is
  // given, and a run with nothing to verify succeeds with status 0.
  const auto run = run_vanto({"-cachefile", "F", "-storecache", "-usedp", "test_valid"});
  EXPECT_THAT(run.output, StartsWith(greeting + ignored));
  EXPECT_THAT(run.output, HasSubstr("0=== Verification SUCCEEDED.\n"));
  EXPECT_EQ(run.code, 0);
  // With `-fenwa` the cache file has its use and the note must go; `-noverify` spares the run the
  // analysis.
  EXPECT_THAT(run_vanto({"-cachefile", "F", "-fenwa", "-noverify"}).output,
              Not(HasSubstr("applies only")));
}

TEST(Program, UnsoundOptionsAreAnnouncedFirst) {
  const std::string summary =
      "Vanto results are unsound due to selected verification parameters.\n";
  // Without `-v` the summary follows the greeting directly, with no line that names an option.
  EXPECT_THAT(run_vanto({"-noverify", "-simpcall"}).output, StartsWith(greeting + summary));
  // With `-v` each unsound option gets a line before the summary. Their order is the program's
  // own: loop unrolling comes first although `-assert` stands before `-unroll` here. The version
  // is printed only after the summary.
  EXPECT_THAT(run_vanto({"-noverify", "-assert", "x", "-unroll", "-v"}).output,
              StartsWith(greeting +
                         "(!) Unsound option turned on: 'bounded loop unrolling'\n"
                         "(!) Unsound option turned on: 'assertion ignoring'\n" +
                         summary + "[Vanto Version -0.44]\n"));
}

}  // namespace
}  // namespace vanto
