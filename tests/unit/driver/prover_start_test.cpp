// Provers that cannot run, for want of descriptors, processes or memory, or that are not there:
// they answer nothing, and the run says why. What provers say besides, the user sees with -v.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "support/program.h"
#include "util/format.h"

namespace vanto {
namespace {

using testing::HasSubstr;
using testing::Not;

constexpr char succeeded[] = "0=== Verification SUCCEEDED.";
constexpr char failed[] = "-1=== Verification FAILED.";

/// What keeps z3 from running, written before the command, and the reason that the warning gives.
struct Trouble {
  std::string setting;
  std::string reason;
};

/// No pipe for z3 (and, with one descriptor fewer, none for a copy of the verifier), no memory for
/// z3, a z3 that says that it has none, one whose interpreter is missing, no z3 on the search path,
/// and one there that may not be executed.
std::vector<Trouble> troubles() {
  std::vector<Trouble> all = {
      {"ulimit -n 5;", "Too many open files"},
      {"ulimit -n 4;", "Too many open files"},
      {"ulimit -v 40000;", "Cannot allocate memory"},
      {"PATH=$PWD/oom:$PATH", "Cannot allocate memory"},
      {"PATH=$PWD/broken:$PATH", "No such file or directory"},
      {"PATH=$PWD/empty", "not on the search path"},
      {"PATH=$PWD/unexecutable", "Permission denied"},
  };
#ifdef __SANITIZE_ADDRESS__
  // The sanitizers need more address space than the limit leaves, and a pipe for each check of a
  // pointer: they report false errors under these limits, which the release build tests.
  std::erase_if(all, [](const Trouble& t) { return t.setting.starts_with("ulimit"); });
#endif
  return all;
}

class ProverStart : public testing::Test {
 protected:
  ProverStart() {
    // Two sequents that the built-in checker cannot prove.
    directory_.write("C.java", R"(class C { static void right(C a, C b, C c, C d)
      /*: requires "a : {b} Un {c} & a ~= b & d : {b} Un {c} & d ~= b" ensures "a = c & d = c" */ {}
    })");
    // An invariant that the initial state shows, beside the method.
    directory_.write("Kept.java", R"(class Kept { public Kept next;
      /*: invariant Apart: "this ~= null --> next ~= this"; */
      static void right(Kept a, Kept b, Kept c)
      /*: requires "a : {b} Un {c} & a ~= b" ensures "a = c" */ {}
    })");
    directory_.write("Loop.java", R"(
      class Loop {
        public static int count(int n)
        /*: requires "0 <= n" ensures "result = n" */
        { int i = 0; while (i < n) { i = i + 1; } return i; }
      })");
    // A walk whose refinement, without the provers' answers, would find no new predicate.
    directory_.write("Last.java", R"(
      class Item { public Item next; }
      class Last {
        public static Item last(Item first)
        /*: requires "first ~= null" ensures "result ~= null & result..Item.next = null" */
        { Item item = first; while (item.next != null) { item = item.next; } return item; }
      })");
    ::mkdir(directory_.path("oom").c_str(), 0755);
    ::mkdir(directory_.path("broken").c_str(), 0755);
    ::mkdir(directory_.path("empty").c_str(), 0755);
    ::mkdir(directory_.path("unexecutable").c_str(), 0755);
    ::chmod(directory_.write("unexecutable/z3", "#!/bin/sh\necho unsat\n").c_str(), 0644);
    ::chmod(directory_.write("broken/z3", "#!/no/such/shell\n").c_str(), 0755);
    directory_.write_script("oom/z3",
                            "cat >/dev/null; echo '(error \"out of memory\")' >&2; exit 101");
  }

  /// What the shell prints. `$vanto` is the program.
  std::string shell(const std::string& commands) const {
    // A limit on descriptors counts those that the test inherits, so they are closed.
    const std::string script = fmt::format(R"(vanto='{}'; export TMPDIR=$PWD; exec 2>&1
      for fd in $(seq 3 20); do eval "exec $fd>&-"; done
      {})",
                                           test::program_path(), commands);
    return directory_.shell(script);
  }

  /// The run's output, once its own warning of `reason` has been checked.
  std::string run_in_trouble(const Trouble& trouble, const std::string& arguments) const {
    const std::string output = shell(fmt::format(
        "({} \"$vanto\" {}) >output 2>&1; echo status $?; cat output; grep -c 'Warning: "
        "Cannot run [^:]*: {}. A prover that cannot run gives no verdict.' output",
        trouble.setting, arguments, trouble.reason));
    EXPECT_THAT(output, testing::StartsWith("status 1\n")) << trouble.setting;
    // Once in a run, whichever process meets the trouble first.
    EXPECT_THAT(output, testing::EndsWith("\n1\n")) << trouble.setting << "\n" << output;
    EXPECT_THAT(output, Not(HasSubstr(succeeded))) << trouble.setting;
    return output;
  }

  /// Too few processes for a copy of the verifier or for z3. Only a user other than root is held
  /// to the limit, which counts the verifier's threads too; so only root may make it.
  Trouble few_processes() const {
    ::chmod(directory_.path().c_str(), 0777);
    const uid_t stranger = 50000 + ::getpid() % 10000;
    return {fmt::format("setpriv --reuid={0} --regid={0} --clear-groups bash -c 'ulimit -u 2; "
                        "exec \"$@\"' -",
                        stranger),
            "Resource temporarily unavailable"};
  }

  /// The shape analysis shows no path and declares no deadlock that rests on a prover's silence:
  /// it says that it had no answer, on a loop over integers and on one along a list.
  void expect_shape_analysis_without_answer(const Trouble& trouble) const {
    for (const auto& [file, procedure] :
         {std::pair{"Loop.java", "Loop.count"}, {"Last.java", "Last.last"}}) {
      const std::string output =
          run_in_trouble(trouble, fmt::format("{} -fenwa -method {} -usedp z3", file, procedure));
      EXPECT_THAT(output, HasSubstr("\nA prover gave no answer, so whether the assertion fails is "
                                    "not known. Abort analysis.\n"))
          << trouble.setting << " " << procedure;
      for (const char* other : {"COUNTEREXAMPLE", "RealCounterexample", "Deadlock"})
        EXPECT_THAT(output, Not(HasSubstr(other))) << trouble.setting << " " << procedure;
    }
  }

  const test::ScratchDirectory directory_;
};

TEST_F(ProverStart, AProverThatCannotRunProvesNothingAndSaysWhy) {
  EXPECT_THAT(shell("\"$vanto\" C.java -method C.right -usedp z3"), HasSubstr(succeeded));
  for (const Trouble& trouble : troubles()) {
    for (const char* copies : {"0", "2"}) {
      const std::string output = run_in_trouble(
          trouble, fmt::format("C.java -method C.right -maxvcpar {} -usedp z3", copies));
      EXPECT_THAT(output, HasSubstr(failed)) << trouble.setting;
    }
  }
}

TEST_F(ProverStart, AProverThatCannotRunForTheCheckOfAnInvariantEndsNoPhase) {
  EXPECT_THAT(shell("\"$vanto\" Kept.java -method Kept.right -usedp z3"), HasSubstr(succeeded));
  for (const Trouble& trouble : troubles()) {
    const std::string output =
        run_in_trouble(trouble, "Kept.java -method Kept.right -maxvcpar 0 -usedp z3");
    EXPECT_THAT(output, HasSubstr(failed)) << trouble.setting;
  }
}

TEST_F(ProverStart, OnlyTheProversThatUsedpNamesAreNamedWhenTheyAreMissing) {
  // MONA, which comes before E, and all after it are missing; so is Vampire, which E follows.
  const std::string only_e =
      "mkdir -p only_e; ln -sf \"$(command -v eprover)\" only_e/; PATH=$PWD/only_e ";
  const std::string portfolio = shell(only_e + "\"$vanto\" C.java -method C.right");
  EXPECT_THAT(portfolio, HasSubstr(succeeded));
  EXPECT_THAT(portfolio, Not(HasSubstr("Cannot run")));
  const std::string named = shell(only_e + "\"$vanto\" C.java -method C.right -usedp vampire e");
  EXPECT_THAT(named, HasSubstr(succeeded));
  EXPECT_THAT(named,
              HasSubstr("Warning: Cannot run vampire8: not on the search path. A prover that "
                        "cannot run gives no verdict.\n"));
}

TEST_F(ProverStart, VerboseModeSaysOfEachProverThatIsLeftOutThatItIsNotOnTheSearchPath) {
  // Every prover before Z3 in the portfolio is missing: some are left out before their input is
  // translated, others only once their run finds no program.
  const std::string output = shell(
      "mkdir -p only_z3; ln -sf \"$(command -v z3)\" only_z3/; PATH=$PWD/only_z3 \"$vanto\" "
      "C.java -method C.right -v");
  EXPECT_THAT(output, HasSubstr(succeeded));
  EXPECT_THAT(output, Not(HasSubstr("Cannot run")));
  EXPECT_THAT(output, Not(HasSubstr("-timeout")));
  for (const char* program : {"mona", "eprover", "vampire8", "SPASS", "cvc5"})
    EXPECT_THAT(output, HasSubstr(fmt::format("{} is not on the search path.\n", program)));
}

TEST_F(ProverStart, TheInitialStateInARunOfNoAutomaticProverAsksNoProverThatTheRunDoesNotName) {
  // The invariant's obligation of the initial state goes to the provers of the run, as the
  // method's do, and to none of the table's, none of which is installed.
  const std::string output =
      shell("PATH=$PWD/empty \"$vanto\" -v Kept.java -method Kept.right -usedp test_valid");
  EXPECT_THAT(output, HasSubstr(failed));
  EXPECT_THAT(output, HasSubstr("Kept_INIT"));
  EXPECT_THAT(output, Not(HasSubstr("Cannot run")));
  EXPECT_THAT(output, Not(HasSubstr("is not on the search path")));
}

TEST_F(ProverStart, WhatAProverSaysOnStandardErrorIsShownInVerboseModeOnly) {
  ::mkdir(directory_.path("talkative").c_str(), 0755);
  for (const auto& [prover, program] : {std::pair{"e", "eprover"},
                                        {"spass", "SPASS"},
                                        {"mona", "mona"},
                                        {"z3", "z3"},
                                        {"cvcl", "cvc5"}}) {
    directory_.write_script(fmt::format("talkative/{}", program),
                            "echo \"$0: CPU time limit exceeded\" >&2");
    for (const char* verbose : {"", "-v"}) {
      const std::string output =
          shell(fmt::format("PATH=$PWD/talkative:$PATH \"$vanto\" C.java -method C.right {} "
                            "-usedp {}",
                            verbose, prover));
      const bool shown =
          output.find(fmt::format("{}: CPU time limit exceeded", program)) != std::string::npos;
      EXPECT_EQ(shown, *verbose != 0) << program << " " << verbose;
    }
  }
}

TEST_F(ProverStart, TheShapeAnalysisFindsNoCounterexampleAndNoDeadlockThatRestsOnNoAnswer) {
  for (const Trouble& trouble : troubles()) expect_shape_analysis_without_answer(trouble);
}

TEST_F(ProverStart, AProcessThatCannotBeMadeProvesNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "Only root may run the verifier as another user.";
  const Trouble trouble = few_processes();
  for (const char* copies : {"0", "2"}) {
    const std::string output = run_in_trouble(
        trouble, fmt::format("C.java -method C.right -maxvcpar {} -usedp z3", copies));
    EXPECT_THAT(output, HasSubstr(failed)) << copies;
  }
  expect_shape_analysis_without_answer(trouble);
}

}  // namespace
}  // namespace vanto
