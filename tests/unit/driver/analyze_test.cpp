// What a run verifies and prints, by option.
#include <gmock/gmock.h>

#include "support/program.h"
#include "util/lists.h"

namespace vanto {
namespace {

using testing::HasSubstr;
using testing::Not;
using Arguments = std::vector<std::string>;

// Google Test builds a new fixture for each TEST_F, so every test starts with its own directory
// and its own `C.java`, and a file that one test writes is not there for the next.
class Driver : public testing::Test {
 protected:
  // The options stand between the file and `-usedp`, because the program takes what follows
  // `-usedp` as provers and refuses an option or a Java file there. A test may therefore pass any
  // option except a list of provers of its own.
  Util::RunResult run(const Arguments& options) const {
    return directory_.run_vanto(Util::concat(Arguments{file_}, options, Arguments{"-usedp", "z3"}));
  }

  // Declared before `file_`, whose initializer writes into this directory; members are initialized
  // in the order of their declaration.
  const test::ScratchDirectory directory_;
  // `wrong` returns `a`, so of its three conjuncts only `result <= a` holds, and it is the one
  // method of four that fails. In `once` the assumption `False` proves anything, and in `twice`
  // the bounds 0 < a < 2 leave only a = 1, so both succeed, but modulo their assume statements.
  // Lemma `fails` is refuted by x = 1.
  const std::string file_ = directory_.write("C.java", R"(
    class C {
      /*: lemma holds: "ALL (x::int). x < x + 1"; lemma fails: "ALL (x::int). x < 1"; */
      static int wrong(int a) /*: ensures "a < result & result < a & result <= a" */ { return a; }
      static int right(int a) /*: ensures "a < result & a ~= result" */ { return a + 1; }
      static void once() { /*: assume "False"; assert "False" */ }
      static void twice(int a) { /*: assume "0 < a"; assume "a < 2"; assert "a = 1" */ }
    })");
};

TEST_F(Driver, SelectsAndReports) {
  // Status 1 stands for a verdict of failure, which `-noverify` gives as well, and 0 for success,
  // even modulo assume statements. A chosen lemma counts among the methods of the summary, as in
  // `Verified 1 of 1 methods`. A text that opens with a line break must start a line of the
  // output.
  const struct {
    Arguments options;
    int status;
    const char* text;
  } cases[] = {
      {{}, 1, "Verified 3 of 4 methods"},
      {{"-class", "C", "-failfast", "-lemma", "C.holds"}, 1, "Verified 1 of 2 methods"},
      // The copy that is stopped after the first failure counts as a sequent not proved.
      {{"-method", "C.wrong", "-failfast", "-maxvcpar", "4"},
       1,
       "Verified 0 of 1 methods and 1 of 3"},
      {{"-method", "C.right"}, 0, "\n0=== Verification SUCCEEDED.\n"},
      {{"-method", "C.once"}, 0, "SUCCEEDED (modulo one assume statement).\n"},
      {{"-method", "C.twice"}, 0, "SUCCEEDED (modulo 2 assume statements).\n"},
      {{"-method", "C._INIT", "-method", "C._REP"}, 0, "[C_INIT:\n[C_REP:]\n"},
      {{"-lemma", "C.holds"}, 0, "Verified 1 of 1 methods"},
      {{"-lemma", "C.fails"}, 1, "\n-1=== Verification FAILED.\n"},
      {{"-noverify"}, 1, "-noverify option given.\n\n-1=== Verification FAILED.\n"},
      {{"-method", "C.right", "-ast"}, 0, "impl module C"},
      {{"-method", "C.right", "-sast"}, 0, "assert ProcedureEndPostcondition: "},
      {{"-method", "C.right", "-v"}, 0, "Now analyzing: ==== Procedure C.right ===="},
      {{"-method", "C.wrong", "-ignoreassert", "Postcondition"}, 0, "results are unsound"},
  };
  for (const auto& [options, status, text] : cases) {
    const Util::RunResult result = run(options);
    EXPECT_EQ(result.code, status) << text;
    EXPECT_THAT(result.output, HasSubstr(text));
  }
}

/// A name that matches nothing would leave the run to verify less than it was asked to, even
/// under -resilient; the message offers the names that exist, the closest first.
TEST_F(Driver, RefusesANameThatMatchesNothingAsAWrongCommandLine) {
  // The ten methods here and the `_INIT` and `_REP` that each class has make twelve names. The
  // message shows eight of them, which leaves the `4 more` expected below. `m1` is a prefix of all
  // ten but matches none, since a name has to match whole.
  const std::string many = directory_.write("Many.java", R"(
    class Many {
      static void m10() {} static void m11() {} static void m12() {} static void m13() {}
      static void m14() {} static void m15() {} static void m16() {} static void m17() {}
      static void m18() {} static void m19() {}
    })");
  const std::pair<Arguments, const char*> cases[] = {
      {{"-method", "C.rihgt"},
       "unknown method `C.rihgt' after -method; the methods of C are right, _INIT, wrong, once, "
       "twice and _REP.\n"},
      {{"-method", "C.right", "-method", "D.right", "-resilient"},
       "unknown class `D' after -method; the classes are C, "},
      {{"-class", "c"}, "unknown class `c' after -class; the classes are C, "},
      {{"-lemma", "C.hold"},
       "unknown lemma `C.hold' after -lemma; the lemmas of C are holds and fails.\n"},
      {{"-lemma", "Many.m10"}, "unknown lemma `Many.m10' after -lemma; Many has no lemmas.\n"},
      {{"-method", "Many.m1"},
       "unknown method `Many.m1' after -method; the methods of Many are m10, m11, m12, m13, m14, "
       "m15, m16, m17 and 4 more.\n"},
  };
  for (const auto& [options, complaint] : cases) {
    // `run` puts `C.java` first, so the program gets both files and can offer the names of either
    // class.
    const Util::RunResult result = run(Util::concat(Arguments{many}, options));
    // Status 2 keeps a wrong command line apart from a failed verification, which gives 1.
    EXPECT_EQ(result.code, 2) << complaint;
    EXPECT_THAT(result.errors, HasSubstr(complaint));
    // `Verif` begins both `Verified` and `Verification`, so this rules out the summary as well as
    // the verdict.
    EXPECT_THAT(result.output, Not(HasSubstr("Verif"))) << complaint;
  }
}

TEST_F(Driver, TheSummaryIsTheSameInParallel) {
  // Takes the output from its last line that begins with `Verified ` to the end. Without such a
  // line `rfind` gives `npos` and `substr` throws, so two runs that both lack a summary cannot
  // pass as equal.
  const auto summary = [&](const Arguments& options) {
    const std::string output = run(options).output;
    return output.substr(output.rfind("\nVerified "));
  };
  EXPECT_EQ(summary({"-maxvcpar", "4"}), summary({}));
}

TEST_F(Driver, WritesEachFileOfVerificationConditionsOnce) {
  const Arguments options = {"-method", "C.right", "-printvc", "out"};
  // Nothing has written the file before this run, so the message could only appear if the run
  // itself came to the same file twice.
  EXPECT_THAT(run(options).output, Not(HasSubstr("already exists")));
  EXPECT_THAT(directory_.read("out_C_right.vc"), HasSubstr("ProcedureEndPostcondition"));

  // Text that the program would not write itself, so that the last check can tell a file left
  // alone from one written again with the same conditions.
  directory_.write("out_C_right.vc", "mine");
  const Util::RunResult again = run(options);
  // A file that is already there costs only the message; the verdict and the status stay those of
  // the verification.
  EXPECT_EQ(again.code, 0);
  EXPECT_THAT(again.output, HasSubstr("out_C_right.vc already exists"));
  EXPECT_EQ(directory_.read("out_C_right.vc"), "mine");
}

}  // namespace
}  // namespace vanto
