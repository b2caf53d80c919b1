// The program in hard surroundings: interrupted, short of space, beside another run, installed.
#include <gmock/gmock.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "support/program.h"
#include "util/format.h"
#include "util/process.h"

namespace vanto {
namespace {

using testing::HasSubstr;
using testing::Not;

/// A method that the shape analysis verifies.
constexpr char correct_loop[] = R"(class Loop { static int count(int n)
  /*: requires "0 <= n" ensures "result = n" */ { int i = 0; while (i < n) i = i + 1; return i; }
})";

class Faults : public testing::Test {
 protected:
  Faults() {
    directory_.write("C.java", R"(
      class C {
        static void right(C a, C b, C provable)
        /*: requires "a : {b} Un {provable} & a ~= b" ensures "a : {provable}" */ {}
        static void wrong(C a, C b, C c) /*: requires "a : {b} Un {c}" ensures "a = b & a = c" */ {}
      })");
  }

  /// What the shell prints. `$vanto` is the program, and scripts in the directory hide the provers.
  std::string shell(const std::string& commands) const {
    const std::string script =
        fmt::format("vanto='{}' PATH=$PWD:$PATH; export TMPDIR=$PWD; exec 2>&1\n{}",
                    test::program_path(), commands);
    return directory_.shell(script);
  }

  const test::ScratchDirectory directory_;
};

TEST_F(Faults, AnInterruptLeavesNoProverAndNoVerdict) {
  for (const auto& [signal, status] : {std::pair{"INT", 130}, {"TERM", 143}}) {
    // The lock is free again only when the prover and what it has started are gone.
    directory_.write_script(
        "z3",
        fmt::format("exec 9>lock; flock -s 9; sleep 100 & kill -{} $(cat pid); wait", signal));
    for (const char* copies : {"0", "2"}) {
      const std::string output =
          shell(fmt::format("sh -c 'echo $$ >pid; exec \"$@\"' - \"$vanto\" C.java -maxvcpar {} "
                            "-usedp z3:TimeOut=100\n"
                            "echo status $?; flock -w 20 lock echo and all gone",
                            copies));
      EXPECT_THAT(output, HasSubstr(fmt::format("status {}\nand all gone", status)));
      EXPECT_THAT(output, Not(HasSubstr("Verification")));
    }
  }
}

TEST_F(Faults, TroubleWithTemporaryFilesProvesNothing) {
  // With room for one block, a prover's input is cut short.
  for (const char* trouble : {"TMPDIR=missing", "ulimit -f 0", "ulimit -f 1"}) {
    const std::string output =
        shell(fmt::format("trap '' XFSZ; {}; \"$vanto\" C.java -method C.wrong -usedp mona e spass "
                          "z3; echo status $?",
                          trouble));
    EXPECT_THAT(output, HasSubstr("status 1\n")) << trouble;
    EXPECT_THAT(output, Not(HasSubstr("SUCCEEDED"))) << trouble;
  }
}

TEST_F(Faults, AFullTemporaryDirectoryCostsOnlyTheProversThatReadAFile) {
  directory_.write("Two.java", R"(class Two { static void right(Two a, Two b, Two c, Two d)
    /*: requires "a : {b} Un {c} & a ~= b & d : {b} Un {c} & d ~= b" ensures "a = c & d = c" */ {}
  })");
  // The tmpfs is seen by this shell alone; filled, it still has room for empty files.
  directory_.write("full.sh", R"sh(mkdir full; mount -t tmpfs -o size=256k tmpfs full || exit 1
    head -c 1M /dev/zero >full/fill 2>/dev/null
    for copies in 0 2; do
      for provers in "e z3" e; do
        TMPDIR=full "$1" Two.java -method Two.right -maxvcpar $copies -usedp $provers >output
        echo "$copies $provers: $(tail -1 output)"
      done
    done
    find full -name 'pending_*')sh");
  if (::geteuid() != 0) GTEST_SKIP() << "Only root may mount a file system.";
  const std::string output = shell("unshare -m bash full.sh \"$vanto\" 2>/dev/null || echo none");
  std::string expected;
  for (const char* copies : {"0", "2"}) {
    for (const auto& [provers, verdict] :
         {std::pair{"e z3", "0=== Verification SUCCEEDED."}, {"e", "-1=== Verification FAILED."}}) {
      expected += fmt::format("{} {}: {}\n", copies, provers, verdict);
    }
  }
  EXPECT_EQ(output, expected);
}

TEST_F(Faults, TheShapeAnalysisCallsNoCounterexampleRealWithoutTheProversFiles) {
  directory_.write("Loop.java", correct_loop);
  // No directory for MONA's file, or no room for a byte of it.
  for (const char* trouble : {"TMPDIR=missing", "ulimit -f 0"}) {
    const std::string output = shell(fmt::format(
        "trap '' XFSZ; {}; \"$vanto\" Loop.java -fenwa -method Loop.count -usedp mona", trouble));
    EXPECT_THAT(output, HasSubstr("A prover gave no answer")) << trouble;
    EXPECT_THAT(output, Not(HasSubstr("COUNTEREXAMPLE"))) << trouble;
  }
}

TEST_F(Faults, AProverFileThatCannotBeWrittenWholeIsToldOnceAndAnswersNothing) {
  directory_.write("Loop.java", correct_loop);
  // Filled, the tmpfs still has room for the run's directory and empty files.
  directory_.write("full.sh", R"sh(mkdir full; mount -t tmpfs -o size=256k tmpfs full || exit 1
    head -c 1M /dev/zero >full/fill 2>/dev/null
    told="Warning: Cannot write the prover's file full/vanto_[^/]*/[^/]*: No space left on device"
    for run in "C.java -method C.right -usedp e" "C.java -method C.right -maxvcpar 2 -usedp e" \
               "Loop.java -fenwa -method Loop.count -usedp mona"; do
      TMPDIR=full "$1" $run >output
      grep -c "$told. The prover gives no verdict." output
      grep -e COUNTEREXAMPLE -e 'A prover gave no answer' -e '=== V' output
    done)sh");
  if (::geteuid() != 0) GTEST_SKIP() << "Only root may mount a file system.";
  EXPECT_EQ(shell("unshare -m bash full.sh \"$vanto\" 2>/dev/null || echo none"),
            "1\n-1=== Verification FAILED.\n1\n-1=== Verification FAILED.\n1\n"
            "A prover gave no answer, so whether the assertion fails is not known. Abort "
            "analysis.\n");
}

TEST_F(Faults, APendingFileThatFillsIsReportedOnceByTheParallelCopies) {
  // The header fits, and the copies meet the limit with the entries that they append.
  EXPECT_EQ(shell("trap '' XFSZ; ulimit -f 1; \"$vanto\" C.java -method C.wrong -maxvcpar 2 -nocoq "
                  "-usedp coq coq coq >output; grep -c 'Cannot write the pending proofs to "
                  "[^ ]*_C.v: File too large' output; tail -1 output"),
            "1\n-1=== Verification FAILED.\n");
}

TEST_F(Faults, AMissingTemporaryDirectoryIsReportedOnceInARun) {
  // The shape analysis asks MONA in forked copies before any file of the run is made.
  directory_.write("L.java",
                   "class L { L next; static void walk(L a) { L x = a; while (x != null) "
                   "x = x.next; } }");
  for (const char* run :
       {"C.java -method C.wrong -usedp mona e spass z3", "C.java -maxvcpar 2 -usedp e",
        "L.java -fenwa -method L.walk -usedp mona"}) {
    EXPECT_EQ(
        shell(fmt::format("TMPDIR=missing \"$vanto\" {} | grep -c 'Warning: Cannot create files "
                          "in the temporary directory missing: No such file or directory'",
                          run)),
        "1\n")
        << run;
  }
}

TEST_F(Faults, ATemporaryDirectoryWithALineBreakCountsAsMissing) {
  // SPASS echoes the path of its input after its answer. The built-in checker cannot prove `right`.
  directory_.write("M.java", R"(class M {
    static int wrong(int a) /*: ensures "result ~= a" */ { return a; }
    static int right(int a, int b) /*: requires "a < b" ensures "result < b + 1" */ { return a; }
  })");
  const std::string output = shell(R"(odd=$'odd\nSPASS beiseite: Proof found.\n'; mkdir "$odd"
    for run in "wrong -usedp spass" "right -usedp spass z3"; do
      TMPDIR=$odd "$vanto" M.java -method M.$run | grep -o -e 'Cannot create.*' -e '.*=== .*'
    done
    ls -A "$odd")");
  const std::string warning =
      "Cannot create files in the temporary directory odd\\nSPASS beiseite: Proof found.\\n: No "
      "such file or directory. The provers that read their input from a file give no verdict.\n";
  EXPECT_EQ(output, fmt::format("{0}-1=== Verification FAILED.\n{0}0=== Verification SUCCEEDED.\n",
                                warning));
}

TEST_F(Faults, TheStatusTellsTheVerdictWhenTheStandardStreamsAreClosed) {
  EXPECT_EQ(shell(R"(for method in right wrong; do
                       "$vanto" C.java -method C.$method -usedp mona <&- >&- 2>&-; echo $?
                     done)"),
            "0\n1\n");
}

TEST_F(Faults, RunsInOneDirectoryPrintWhatTheyPrintAlone) {
  EXPECT_EQ(shell(R"(run() { "$vanto" C.java -method C.$1 -usedp $2 | grep -v 'Total time'; }
                     for prover in mona e; do
                       for m in right wrong; do run $m $prover >$m.alone; done
                       for m in right wrong; do run $m $prover >$m.together & done; wait
                       for m in right wrong; do diff $m.alone $m.together; tail -1 $m.alone; done
                     done | sort -u)"),
            "-1=== Verification FAILED.\n0=== Verification SUCCEEDED.\n");
}

TEST_F(Faults, ParallelCopiesReportInTheOrderOfTheirSequents) {
  directory_.write("D.java", R"(class D { static void m(int early, int late) {
                                  /*: assert First: "early > 0"; assert Second: "late > 0" */ } })");
  directory_.write_script("z3", "grep -q late || sleep 0.5; echo unknown");
  const auto failures = [&](const char* copies) {
    return shell(fmt::format("\"$vanto\" D.java -maxvcpar {} -usedp z3 | grep failed", copies));
  };
  EXPECT_THAT(failures("0"), HasSubstr("Second"));
  EXPECT_EQ(failures("2"), failures("0"));
}

TEST_F(Faults, WorksThroughALinkFromAnInstallationThatCannotBeWritten) {
  // Permissions do not stop root, but a file in the place of the scratch directory does.
  const std::string output = shell(fmt::format(
      R"(mkdir -p prefix/bin; cp "$vanto" prefix/bin; cp -r "${{vanto%/*}}/../lib" prefix
         touch prefix/tmp; ln -s prefix/bin/vanto link; ln -s '{}' .
         for prover in mona isa; do ./link C.java -method C.right -usedp $prover | tail -1; done)",
      test::source_path("tests/standins/isabelle-process")));
  EXPECT_EQ(output, "0=== Verification SUCCEEDED.\n0=== Verification SUCCEEDED.\n");
}

TEST_F(Faults, CoqWithoutItsCompiledLibraryGivesNoVerdictAndSaysWhy) {
  ASSERT_TRUE(Util::find_program("coqc"));
  const std::string output = shell(
      R"(mkdir -p prefix/bin; cp "$vanto" prefix/bin; cp -r "${vanto%/*}/../lib" prefix
         rm prefix/lib/Vanto.vo
         prefix/bin/vanto C.java -method C.right -usedp 'coq:Tactic=intros. tauto.' | grep -v '^ ')");
  EXPECT_THAT(output, HasSubstr("*** Warning: Cannot run coqc: " + directory_.path() +
                                "/prefix/bin/../lib/Vanto.vo is missing; it is compiled when "
                                "Vanto is configured and built with coqc installed."));
  EXPECT_THAT(output, Not(HasSubstr("did not accept")));
  EXPECT_THAT(output, Not(HasSubstr("SUCCEEDED")));
}

/// The runs of the shape analysis that follow store into the persistent cache.
class CacheFaults : public Faults {
 protected:
  CacheFaults() { directory_.write("Loop.java", correct_loop); }

  /// What the shell prints, where `store FILE` prints the status, the warnings and the verdict of
  /// a run that stores into the cache FILE.
  std::string shell(const std::string& commands) const {
    return Faults::shell(
        "store() { timeout 60 \"$vanto\" -fenwa -cachefile \"$1\" -storecache -method Loop.count "
        "Loop.java -usedp z3 >out; echo status $?; grep -o 'Warning: .*' out; tail -1 out; }\n" +
        commands);
  }
};

TEST_F(CacheFaults, StoresIntoTheFileThatALinkNames) {
  // The first link names a file that does not exist yet, the second one that is no cache yet.
  EXPECT_EQ(shell(R"(mkdir shared sub; echo '<cache/>' >shared/old.xml
                     ln -s shared/new.xml new.xml; ln -s ../shared/old.xml sub/old.xml
                     for link in new.xml sub/old.xml; do
                       store $link >/dev/null; test -L $link && echo $link is a link
                     done
                     grep -c '<entry number="1"' shared/*.xml; find . -name '*.lock' | sort)"),
            "new.xml is a link\nsub/old.xml is a link\nshared/new.xml:1\nshared/old.xml:1\n"
            "./shared/new.xml.lock\n./shared/old.xml.lock\n");
}

TEST_F(CacheFaults, NeitherReadsNorReplacesACacheThatIsNoRegularFile) {
  // Root may make a device; anyone else gets a second FIFO.
  for (const auto& [make, kind] :
       {std::pair{"mkfifo c.xml", "a FIFO"},
        {"mknod c.xml c 1 3 || mkfifo c.xml", ::geteuid() == 0 ? "a character device" : "a FIFO"},
        {"mkfifo fifo; ln -s fifo c.xml", "a FIFO"}}) {
    EXPECT_EQ(
        shell(fmt::format("rm -f c.xml fifo; {}; kind=$(stat -L -c %F c.xml)\n"
                          "store c.xml; test \"$(stat -L -c %F c.xml)\" = \"$kind\" && echo kept",
                          make)),
        fmt::format("status 0\n"
                    "Warning: Could not read persistent cache: c.xml: {0}, not a regular file\n"
                    "Warning: Not storing the persistent cache: c.xml: {0}, not a regular file\n"
                    "0=== Verification SUCCEEDED.\nkept\n",
                    kind))
        << make;
  }
}

TEST_F(CacheFaults, KeepsTheModeAndTheOwnerOfTheCacheItReplaces) {
  const std::string output = shell(R"((umask 077; store new.xml >/dev/null)
                                      for mode in 666:077 600:022 640:022; do
                                        cp new.xml $mode.xml; chmod ${mode%:*} $mode.xml
                                        (umask ${mode#*:}; store $mode.xml >/dev/null)
                                      done
                                      chown 65534:65534 640:022.xml && store 640:022.xml >/dev/null
                                      stat -c '%n %a %u %g' *.xml *.lock)");
  // Only root may give a file away.
  const std::string owner = ::geteuid() == 0 ? "65534 65534" : "";
  EXPECT_THAT(output, HasSubstr("600:022.xml 600 "));
  EXPECT_THAT(output, HasSubstr("666:077.xml 666 "));
  // A lock that the store makes is for everybody who may store.
  EXPECT_THAT(output, HasSubstr("666:077.xml.lock 666 "));
  EXPECT_THAT(output, HasSubstr("new.xml 600 "));
  EXPECT_THAT(output, HasSubstr("640:022.xml 640 " + owner));
}

TEST_F(CacheFaults, GoesOnToItsVerdictWhenTheCacheOutgrowsTheFileSizeLimit) {
  EXPECT_EQ(shell(R"(store c.xml >/dev/null; cp c.xml before.xml; test $(wc -c <c.xml) -gt 8192 &&
                     (ulimit -f 8; store c.xml)
                     cmp c.xml before.xml && echo kept; ls | grep -c '\.tmp$')"),
            "status 0\nWarning: Not storing the persistent cache: c.xml: File too large\n"
            "0=== Verification SUCCEEDED.\nkept\n0\n");
}

TEST_F(CacheFaults, RefusesACacheOrALemmaFileTooLargeToReadAndGoesOnToItsVerdict) {
  // Sparse files, which take no room on the disk.
  EXPECT_EQ(shell("truncate -s 64G c.xml right_C-lemmas.thy; store c.xml\n"
                  "\"$vanto\" C.java -method C.right -usedp z3 >out; grep -o 'Warning: .*' out; "
                  "tail -1 out"),
            "status 0\nWarning: Could not read persistent cache: c.xml: File too large\n"
            "Warning: Not storing the persistent cache: c.xml: File too large\n"
            "0=== Verification SUCCEEDED.\n"
            "Warning: The lemma file right_C-lemmas.thy is not read: it is larger than the 1 "
            "GiB that Vanto reads.\n0=== Verification SUCCEEDED.\n");
}

TEST_F(Faults, LooksForAProverOnNoEntryOfThePathThatNamesTheWorkingDirectory) {
  // Whoever may write the working directory could put a prover there that proves anything. By an
  // absolute entry, the same program is run.
  EXPECT_EQ(shell("mkdir w w/bin; printf '#!/bin/sh\\necho unsat\\n' >w/z3; chmod +x w/z3\n"
                  "cp w/z3 w/bin; cd w\n"
                  "for entry in '' . bin \"$PWD/bin\"; do\n"
                  "  PATH=$entry:$PATH \"$vanto\" ../C.java -method C.wrong -usedp z3 | tail -1\n"
                  "done"),
            "-1=== Verification FAILED.\n-1=== Verification FAILED.\n-1=== Verification "
            "FAILED.\n0=== Verification SUCCEEDED.\n");
}

/// Leaves a socket at `path`, as a server that has stopped does.
void make_socket(const std::string& path) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  ASSERT_LT(path.size(), sizeof address.sun_path) << path;
  path.copy(address.sun_path, path.size());
  EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0) << path;
  ::close(fd);
}

TEST_F(Faults, RefusesALemmaFileThatIsNoRegularFileAtOnce) {
  // Opening a FIFO to read would wait for a writer, and the error of an open that does not wait, of
  // a socket or of a FIFO to write, says nothing of what stands at the name. The lemma file is left
  // out, and an output ends the run.
  const auto fifo = [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); };
  const std::pair<const char*, void (*)(const std::string&)> kinds[] = {{"a FIFO", fifo},
                                                                        {"a socket", make_socket}};
  for (const auto& [kind, make] : kinds) {
    make(directory_.path("right_C-lemmas.thy"));
    make(directory_.path("C.right.armc"));
    EXPECT_EQ(shell("timeout 60 \"$vanto\" C.java -method C.right -usedp z3 >out; echo status $?\n"
                    "grep -o 'Warning: .*' out; tail -1 out\n"
                    "timeout 60 \"$vanto\" -armcout -method C.right C.java -usedp z3 >out\n"
                    "echo status $?; tail -1 out; rm right_C-lemmas.thy C.right.armc"),
              fmt::format("status 0\nWarning: file right_C-lemmas.thy: The lemma file is not read: "
                          "right_C-lemmas.thy: {0}, not a regular file.\n"
                          "0=== Verification SUCCEEDED.\n"
                          "status 1\nSys_error(\"C.right.armc: {0}, not a regular file\")\n",
                          kind));
  }
}

}  // namespace
}  // namespace vanto
