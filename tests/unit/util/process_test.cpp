/*
 * Checks how programs and forked copies of this process are started, fed, limited in time and
 * cleaned up. The tests run small shell commands through run_with_timeout, run_together or
 * ForkedCopy and then look at the result, the files and the processes left behind. HangingProver
 * records the numbers of its two processes in a file, so that a test can wait for their start and
 * later confirm through /proc that they are gone. Conditions that another process brings about are
 * polled with eventually, as they may need a moment.
 */
#include "util/process.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>

#include "support/output.h"
#include "support/program.h"
#include "util/descriptor.h"
#include "util/errors.h"
#include "util/files.h"
#include "util/forked_copy.h"
#include "util/held_output.h"
#include "util/messages.h"
#include "util/scoped_value.h"
#include "util/scratch_files.h"
#include "util/strings.h"

namespace vanto::Util {
namespace {

using test::ScratchDirectory;
using UnixUtil::ForkedCopy;

// Polls every 10 milliseconds, up to 1000 times, so it gives up after about ten seconds. The
// condition is evaluated once more at the end and therefore has to stay true once it has become
// true.
bool eventually(const auto& condition) {
  for (int i = 0; i < 1000 && !condition(); ++i) ::usleep(10'000);
  return condition();
}

// With WNOHANG the call returns 0 while children are running and -1 when there are none. It also
// reaps a child that has already ended, so it belongs after the code under test, not in the middle
// of it.
bool has_children() { return ::waitpid(-1, nullptr, WNOHANG) != -1; }

/// A prover that hangs, after starting a process of its own that hangs too.
class HangingProver {
 public:
  Invocation invocation(int seconds) const {
    // The shell writes its own number and that of the sleep to a draft and then renames it, so
    // whoever sees pids finds both numbers in it. The word begun is printed after that, which
    // means that its arrival also proves the file is there.
    return {.program = "sh",
            .arguments = {"-c",
                          "cd \"$1\" || exit; sleep 60 & echo $$ $! > draft; mv draft pids; "
                          "echo begun; wait",
                          "sh", directory_.path()},
            .seconds = seconds};
  }

  bool starts() const {
    return eventually([&] { return file_exists(directory_.path("pids")); });
  }
  // Looks at the shell alone; the sleep that it started may still be running.
  bool dies() const { return process_dies(0); }
  bool dies_with_its_group() const { return process_dies(0) && process_dies(1); }

 private:
  // Index 0 is the shell and 1 the sleep. The file pids must exist already, so the prover has to
  // have started before this is asked.
  bool process_dies(int index) const {
    const std::string pid = split_by(" ", trim(directory_.read("pids"))).at(index);
    return eventually([&] {
      try {
        // In the stat file the state follows the command name in parentheses. Z marks a process
        // that has ended but has not been reaped by its parent, and that counts as dead; a file
        // that cannot be read means that the process is gone.
        return substring(") Z", read_file("/proc/" + pid + "/stat"));
      } catch (const SystemError&) {
        return true;
      }
    });
  }

  ScratchDirectory directory_;
};

TEST(TimedRun, PassesArgumentsUntouchedAndReportsHowTheProgramEnded) {
  // The argument after the command text becomes $0. It comes back unchanged, so neither its blank
  // nor its $(c) was interpreted by a shell on the way.
  const RunResult result =
      run_with_timeout({.program = "sh",
                        .arguments = {"-c", "echo \"$0\"; echo oops >&2; exit 3", "a b; $(c)"},
                        .errors = Sink::capture(),
                        .seconds = 30});
  EXPECT_TRUE(result.exited());
  EXPECT_EQ(result.code, 3);
  EXPECT_EQ(result.output, "a b; $(c)\n");
  EXPECT_EQ(result.errors, "oops\n");

  const RunResult crash =
      run_with_timeout({.program = "sh", .arguments = {"-c", "kill -TERM $$"}, .seconds = 30});
  // For a program killed by a signal the code is the signal's number and not an exit status, so
  // the ending has to be looked at first.
  EXPECT_EQ(crash.ending, RunResult::Ending::Signalled);
  EXPECT_EQ(crash.code, SIGTERM);
  EXPECT_EQ(run_command("exit 7"), 7);
}

TEST(TimedRun, MovesMoreThanAPipeHolds) {
  const std::string text(3'000'000, 'x');
  // cat writes while it is still being fed. If the whole input were written before any output was
  // read, both pipes would fill up and the two sides would wait for each other for ever.
  const RunResult echo =
      run_with_timeout({.program = "cat", .input = Source::text(text), .seconds = 30});
  EXPECT_TRUE(echo.succeeded() && echo.output == text);
  // true ends without reading its input. The broken pipe that results must neither kill this
  // process nor spoil the success of the run.
  EXPECT_TRUE(run_with_timeout({.program = "true", .input = Source::text(text), .seconds = 30})
                  .succeeded());
}

TEST(TimedRun, RedirectsToFilesAndEmptiesThemEvenIfTheProgramIsMissing) {
  const ScratchDirectory directory;
  Invocation invocation{.program = directory.write_script("prover", "cat; echo noise >&2"),
                        .input = Source::file(directory.write("in", "valid\n")),
                        .output = Sink::file(directory.path("out")),
                        .errors = Sink::with_output(),
                        .seconds = 30};
  EXPECT_TRUE(run_with_timeout(invocation).succeeded());
  EXPECT_EQ(directory.read("out"), "valid\nnoise\n");

  invocation.program = "no-such-prover";
  // The file from the first run must be emptied although nothing was started; otherwise the old
  // valid would pass for the answer of this run.
  EXPECT_TRUE(run_with_timeout(invocation).missing());
  EXPECT_EQ(directory.read("out"), "");
}

/// A program reaches the terminal only through the messages, escaped, and a character that comes
/// in two reads is not cut in two.
TEST(TimedRun, ShowsWhatAProgramWritesEscapedAndInWholeLines) {
  const ScratchDirectory directory;
  // The bytes 342, 202 and 254 in octal form one character, and the pause sends the first ahead of
  // the others. The raw string leaves the backslashes for the shell's printf.
  const std::string script = directory.write_script(
      "prover", R"(printf '\033]0;t\007one\n\342'; sleep 0.2; printf '\202\254'
                   printf 'complaint\033[2J' >&2)");
  for (const bool verbose : {false, true}) {
    // Both settings are tried because they decide whether the errors are shown. The result keeps
    // them in either case, and without escapes.
    const ScopedValue loud(Util::verbose, verbose);
    RunResult result;
    testing::internal::CaptureStderr();
    const std::string output = test::output_of([&] {
      result = run_with_timeout({.program = script,
                                 .output = Sink::inherit(),
                                 .errors = Sink::verbose_only(),
                                 .seconds = 30});
    });
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(output, "\\x1b]0;t\\x07one\n\xe2\x82\xac");
    EXPECT_EQ(errors, verbose ? "complaint\\x1b[2J" : "");
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.errors, "complaint\x1b[2J");
  }
}

TEST(TimedRun, AnOutputFileIsOpenToNobodyElseUntilTheProgramHasEnded) {
  const ScratchDirectory directory;
  // A fixed mask makes the final mode predictable: 0666 without the bits of 022 is 0644. While the
  // program runs, stat sees 600 on its own output file.
  const mode_t mask = ::umask(022);
  EXPECT_TRUE(run_with_timeout({.program = "stat",
                                .arguments = {"-c", "%a", directory.path("out")},
                                .output = Sink::file(directory.path("out")),
                                .seconds = 30})
                  .succeeded());
  ::umask(mask);
  EXPECT_EQ(directory.read("out"), "600\n");
  struct stat status {};
  ASSERT_EQ(::stat(directory.path("out").c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0644u);
}

TEST(TimedRun, RunsInTheDirectoryThatItHoldsWhateverHasTakenItsName) {
  namespace fs = std::filesystem;
  const ScratchDirectory directory;
  const test::ScopedEnvironment tmp("TMPDIR", directory.path());
  const PrivateDirectory held("run");
  held.new_file("in").write("ours\n");
  // Drops the slash at the end of the path, so that a suffix can be added to the directory's name.
  const std::string name = held.path().substr(0, held.path().size() - 1);
  // The held directory moves away and another takes its name with a different file in it. A run
  // that looked the directory up by name would read theirs.
  fs::rename(name, name + ".gone");
  fs::create_directory(name);
  std::ofstream(name + "/in") << "theirs\n";
  // The relative names of the input, of the output file and in the program's arguments.
  EXPECT_TRUE(run_with_timeout({.program = "sh",
                                .arguments = {"-c", "cat; cat in; pwd -P"},
                                .input = Source::file("in"),
                                .output = Sink::file("out"),
                                .runs_in = held,
                                .seconds = 30})
                  .succeeded());
  // The first ours comes from the input and the second from the program's own cat. The path is
  // made canonical because pwd -P prints it without symbolic links.
  EXPECT_EQ(read_file(name + ".gone/out"),
            "ours\nours\n" + fs::canonical(name + ".gone").string() + "\n");
  EXPECT_FALSE(fs::exists(name + "/out"));
}

TEST(TimedRun, GivesTheProgramOurEnvironmentOrOnlyTheOneThatItNames) {
  const test::ScopedEnvironment ours("VANTO_OURS", "1");
  const auto environment = [](Inherited inherited) {
    return run_with_timeout({.program = "env",
                             .environment = {"NAMED=2"},
                             .inherited = inherited,
                             .seconds = 30})
        .output;
  };
  // The whole output is compared, so not even a PATH is passed on, and yet the program env is
  // found.
  EXPECT_EQ(environment(Inherited::Nothing), "NAMED=2\n");
  const std::string all = environment(Inherited::Ours);
  EXPECT_THAT(all, testing::HasSubstr("VANTO_OURS=1\n"));
  EXPECT_THAT(all, testing::EndsWith("NAMED=2\n"));
}

TEST(TimedRun, AProgramThatOverstaysIsKilledWithItsGroupAndReaped) {
  const HangingProver prover;
  // The limit is 0 seconds, and what the program wrote before it was killed is still returned. The
  // sleep is not a child of this process, so has_children cannot tell about it and its end is
  // checked through /proc.
  const RunResult result = run_with_timeout(prover.invocation(0));
  EXPECT_TRUE(result.timed_out());
  EXPECT_EQ(result.output, "begun\n");
  EXPECT_FALSE(has_children());
  EXPECT_TRUE(prover.dies_with_its_group());
}

/// Two programs that each wait for the other can end only if they run at the same time; beside
/// them, one that is missing and one that overstays its own limit.
TEST(TimedRun, RunsProgramsTogetherEachToItsOwnEndOrLimit) {
  const ScratchDirectory directory;
  const auto waiting = [&](const char* mine, const char* other, int code) {
    // The script creates its own file, waits for the other's, and then writes its own name to the
    // output and the other's to the errors. Mixed-up streams would therefore show in the results.
    return Invocation{.program = "sh",
                      .arguments = {"-c",
                                    "cd \"$1\" || exit; : > $2; while [ ! -e $3 ]; do sleep 0.01; "
                                    "done; echo $2; echo $3 >&2; exit $4",
                                    "sh", directory.path(), mine, other, std::to_string(code)},
                      .errors = Sink::capture(),
                      .seconds = 20};
  };
  const HangingProver prover;
  const std::vector<Invocation> invocations{waiting("a", "b", 0),
                                            waiting("b", "a", 4),
                                            {.program = "no-such-prover"},
                                            prover.invocation(1)};
  // The results are in the order of the invocations, not in the order in which the programs end.
  const std::vector<RunResult> results = run_together(invocations);
  ASSERT_EQ(results.size(), 4u);
  EXPECT_TRUE(results[0].succeeded());
  EXPECT_EQ(results[0].output + results[0].errors, "a\nb\n");
  EXPECT_TRUE(results[1].exited());
  EXPECT_EQ(results[1].code, 4);
  EXPECT_EQ(results[1].output + results[1].errors, "b\na\n");
  EXPECT_TRUE(results[2].missing());
  EXPECT_TRUE(results[3].timed_out());
  EXPECT_EQ(results[3].output, "begun\n");
  EXPECT_FALSE(has_children());
  EXPECT_TRUE(prover.dies_with_its_group());
}

TEST(TimedRun, NoProverOutlivesTheVerifier) {
  for (int signal : {SIGTERM, SIGKILL}) {
    const HangingProver direct, in_copy;
    const pid_t verifier = ::fork();
    // This branch is the verifier. It has one prover of its own and one in a forked copy, and it
    // waits until the signal comes. _exit keeps it from going on with the remaining tests if the
    // run should ever return.
    if (verifier == 0) {
      ForkedCopy copy([&] { return run_with_timeout(in_copy.invocation(60)).output; });
      run_with_timeout(direct.invocation(60));
      ::_exit(0);
    }
    // Both provers must be running before the signal is sent, or there would be nothing to clean
    // up.
    EXPECT_TRUE(direct.starts() && in_copy.starts());
    ::kill(verifier, signal);
    int status = 0;
    ::waitpid(verifier, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
    // SIGKILL gives the verifier no chance to act, so only the prover's shell is expected to end,
    // not the sleep below it. The copy is a process of its own and can still stop its whole group.
    EXPECT_TRUE(signal == SIGKILL ? direct.dies() : direct.dies_with_its_group());
    EXPECT_TRUE(in_copy.dies_with_its_group());
  }
}

// The inner block ends the lives of both copies while prover, declared outside, keeps its
// directory with the process numbers. The copy that is still running is stopped by its destructor.
TEST(ForkedCopy, TheFirstToEndAnswersAndTheOtherIsStoppedWithItsProver) {
  const HangingProver prover;
  {
    ForkedCopy slow([&] { return run_with_timeout(prover.invocation(60)).output; });
    ForkedCopy fast([] { return std::string(200'000, 'v'); });
    EXPECT_EQ(ForkedCopy::wait_for_any(std::vector{&slow, &fast}), 1u);
    // The answer is larger than the 64 KiB that a Linux pipe holds by default, so it has to be
    // read while the copy is still writing it.
    EXPECT_TRUE(fast.answer() == std::string(200'000, 'v'));
    ASSERT_TRUE(prover.starts());
  }
  EXPECT_FALSE(has_children());
  EXPECT_TRUE(prover.dies_with_its_group());
}

TEST(ForkedCopy, WhatACopyHeldBackIsShownEscapedOnce) {
  const UnixUtil::HeldOutput held;
  const std::string output = test::output_of([&] {
    ForkedCopy copy([&] {
      // From here on the copy's messages go to the held output, and the parent prints them when it
      // chooses to.
      held.divert();
      voice().amsg("\x1b[31m, \\x\n");
      return std::string();
    });
    EXPECT_EQ(copy.answer(), "");
    held.print();
  });
  // The backslash before x is escaped as well, so text that looks like an escape cannot be taken
  // for a real one. Escaping twice would also change the backslash in front of 1b.
  EXPECT_EQ(output, "\\x1b[31m, \\x5cx\n");
}

TEST(ForkedCopy, ACopyThatFailsGivesNoAnswerAndRepeatsNoOutput) {
  std::optional<std::string> answer;
  const std::string output = test::output_of([&] {
    // Not flushed, so the text may still be in the buffer when the process forks. A copy that
    // flushed its inherited buffer on failing would print it a second time.
    std::fputs("once", stdout);
    // The return type has to be written out, because a body that only throws would be deduced as
    // void.
    answer = ForkedCopy([]() -> std::string { throw Failure("lost"); }).answer();
  });
  EXPECT_EQ(answer, std::nullopt);
  EXPECT_EQ(output, "once");
}

}  // namespace
}  // namespace vanto::Util
