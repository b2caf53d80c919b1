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

const std::string greeting = "Here we go!\n";

TEST(Program, HelpListsEveryOption) {
  const auto run = run_vanto({"-help"});
  EXPECT_EQ(run.code, 0);
  EXPECT_THAT(run.output, StartsWith(greeting + "Usage:\n"));
  EXPECT_THAT(run.output, HasSubstr("<IDs>]\n\n  -v Display verbose messages\n"));
  EXPECT_EQ(Util::split_by("\n  -", run.output).size(), 1u + 63 + 2);
}

TEST(Program, ACommandLineThatCannotBeReadGivesStatusTwo) {
  const std::pair<Arguments, const char*> cases[] = {
      {{"-isatype"}, ": unknown option `-isatype'.\nUsage:"},
      {{"-class"}, ": option `-class' needs an argument.\nUsage:"},
      {{"-timeout", "1s"}, ": wrong argument `1s'; option `-timeout' expects an integer.\nUsage:"},
      {{"-notparallel", "m"}, "Fatal error: exception Failure(\"Invalid qualified name m\")\n"},
      {{"-timeout", "-5"},
       ": wrong argument `-5'; option `-timeout' expects an integer of 0 or more.\nUsage:"},
      {{"-infer", "-usedp", "z3"}, ": option `-infer' needs an argument.\nUsage:"},
      {{"-infer", "TimeOut=x"},
       ": wrong argument `TimeOut=x'; option `-infer' expects None or "
       "TimeOut=<k>:Interpret=<driver>:Minimize.\nUsage:"},
      {{"-infer", "Bogus"}, ": wrong argument `Bogus'; option `-infer' expects None or"},
      {{"-infer", "TimeOut=-1:Minimize"}, ": wrong argument `TimeOut=-1:Minimize'; option"},
      {{"-usedp", "z3", "-method", "A.m"},
       ": `-method' follows -usedp, but options go before -usedp.\nUsage:"},
      {{"-usedp", "z3:TimeOut=2:a=b=c"},
       ": wrong argument `z3:TimeOut=2:a=b=c'; option `-usedp' expects a prover and its options, "
       "as "
       "in z3:TimeOut=2.\nUsage:"},
      {{"-usedp", "z3", "zee3"},
       ": unknown prover `zee3' after -usedp; the provers are test_valid, "},
      {{"-excludedp", "zee3"}, ": unknown prover `zee3' after -excludedp; the provers are "},
  };
  for (const auto& [arguments, complaint] : cases) {
    const auto run = run_vanto(arguments);
    EXPECT_EQ(run.code, 2) << complaint;
    EXPECT_THAT(run.errors, HasSubstr(complaint));
    EXPECT_EQ(run.output, greeting);
  }
}

TEST(Program, ADroppedArgumentNeverEndsInSuccess) {
  const std::pair<Arguments, const char*> cases[] = {
      {{"-usedp", "z3", "A.java"}, "Command line option error: A.java is not a prover"},
      {{"-excludedp", "A.java"}, "Command line option error: A.java is not a prover"},
      {{"-usedp", ":"}, "Command line option error: empty usedp option"},
      {{"-method", "m"}, "Error parsing class.ident specification."},
  };
  for (const auto& [arguments, warning] : cases) {
    const auto run = run_vanto(arguments);
    EXPECT_EQ(run.code, 1) << warning;
    EXPECT_THAT(run.output, StartsWith(greeting + "*** Warning: " + warning));
    EXPECT_THAT(run.output, HasSubstr("Vanto exception thrown:\nFailure(\""));
    EXPECT_THAT(run.output, Not(HasSubstr("SUCCEEDED")));
  }
}

TEST(Program, OptionsThatOnlyTheShapeAnalysisReadsAreSaidToBeIgnoredWithoutIt) {
  const std::string ignored =
      "Warning: -cachefile applies only to -fenwa; this run ignores it.\n"
      "Warning: -storecache applies only to -fenwa; this run ignores it.\n";
  const auto run = run_vanto({"-cachefile", "F", "-storecache", "-usedp", "test_valid"});
  EXPECT_THAT(run.output, StartsWith(greeting + ignored));
  EXPECT_THAT(run.output, HasSubstr("0=== Verification SUCCEEDED.\n"));
  EXPECT_EQ(run.code, 0);
  EXPECT_THAT(run_vanto({"-cachefile", "F", "-fenwa", "-noverify"}).output,
              Not(HasSubstr("applies only")));
}

TEST(Program, UnsoundOptionsAreAnnouncedFirst) {
  const std::string summary =
      "Vanto results are unsound due to selected verification parameters.\n";
  EXPECT_THAT(run_vanto({"-noverify", "-simpcall"}).output, StartsWith(greeting + summary));
  EXPECT_THAT(run_vanto({"-noverify", "-assert", "x", "-unroll", "-v"}).output,
              StartsWith(greeting +
                         "(!) Unsound option turned on: 'bounded loop unrolling'\n"
                         "(!) Unsound option turned on: 'assertion ignoring'\n" +
                         summary + "[Vanto Version -0.44]\n"));
}

}  // namespace
}  // namespace vanto
