// The files that a run makes in a temporary directory that others may write, and the scratch files
// of the provers.
#include <gmock/gmock.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/program.h"
#include "util/errors.h"
#include "util/files.h"
#include "util/format.h"
#include "util/scratch_files.h"

namespace vanto {
namespace {

namespace fs = std::filesystem;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

TEST(TemporaryFile, KeepsToTheFileThatItMade) {
  const test::ScratchDirectory directory;
  const test::ScopedEnvironment tmp("TMPDIR", directory.path());
  const std::string other = directory.write("other", "kept");
  // What someone who may write the directory can put at the name.
  const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> swaps = {
      {"a link", [&](const std::string& path) { fs::create_symlink(other, path); }},
      {"a file", [&](const std::string& path) { fs::copy_file(other, path); }},
      {"a FIFO", [&](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
  };
  for (const auto& [what, swap] : swaps) {
    const Util::TemporaryFile file = Util::new_file_for_user("swapped");
    file.write("mine");
    file.append(" alone");
    EXPECT_EQ(file.read(), "mine alone");
    fs::rename(file.path(), file.path() + ".gone");
    swap(file.path());
    EXPECT_THROW(file.write("text"), SystemError) << what;
    EXPECT_THROW(file.append("text"), SystemError) << what;
    EXPECT_THROW(file.read(), SystemError) << what;
    EXPECT_EQ(directory.read("other"), "kept") << what;
  }
}

TEST(RunDirectory, HoldsTheProversFilesAndKeepsToItWhenAnotherDirectoryTakesItsName) {
  const test::ScratchDirectory directory;
  const test::ScopedEnvironment tmp("TMPDIR", directory.path());
  const std::string run = Util::run_directory_path();
  EXPECT_THAT(run, testing::MatchesRegex(directory.path("vanto_[A-Za-z0-9]{6}/")));
  EXPECT_THAT(Util::new_temporary_file("in").path(), testing::StartsWith(run));
  EXPECT_EQ(Util::run_directory_path(), run);
  EXPECT_EQ(fs::status(run).permissions(), fs::perms::owner_all);
  // Whoever may write TMPDIR may rename the directory and make one at its name that all may enter.
  const auto take_its_name = [](const std::string& run) {
    const std::string name = run.substr(0, run.size() - 1);
    fs::rename(name, name + ".gone");
    fs::create_directory(name);
    fs::permissions(name, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    return name;
  };
  const std::string name = take_its_name(run);
  const Util::TemporaryFile file = Util::new_temporary_file("in");
  file.write("ours");
  EXPECT_EQ(Util::read_file(name + ".gone/" + file.name()), "ours");
  EXPECT_TRUE(fs::is_empty(name));

  // A forked copy of the verifier made the directory, and this process looks for it by its name.
  const test::ScopedEnvironment other_tmp("TMPDIR", directory.path("forked"));
  fs::create_directory(directory.path("forked"));
  Util::share_temporary_files();
  if (::fork() == 0) {
    Util::run_directory_path();
    ::_exit(0);
  }
  ::wait(nullptr);
  const auto made = fs::directory_iterator(directory.path("forked"));
  ASSERT_NE(made, fs::end(made));
  const std::string impostor = take_its_name(made->path().string() + "/");
  EXPECT_THROW(Util::new_temporary_file("in"), SystemError);
  EXPECT_TRUE(fs::is_empty(impostor));
  // Nor is another directory that only the user may enter, as one of her own would be.
  fs::permissions(impostor, fs::perms::owner_all);
  EXPECT_THROW(Util::new_temporary_file("in"), SystemError);
  EXPECT_TRUE(fs::is_empty(impostor));
}

TEST(PrivateDirectory, RemovesOnlyWhatTheRunPutThere) {
  const test::ScratchDirectory directory;
  const test::ScopedEnvironment tmp("TMPDIR", directory.path());
  std::string name;
  std::string path;
  {
    const Util::PrivateDirectory own("own");
    own.new_file("in").write("ours");
    own.will_hold("out");
    path = own.path();
    // A program run in it writes "out"; a file that the run did not put there is the user's.
    Util::write_file(path + "out", "written");
    Util::write_file(path + "hers", "kept");
    fs::create_directory(path + "inner");
  }
  EXPECT_EQ(Util::read_file(path + "hers"), "kept");
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(path)) left.push_back(entry.path().filename());
  EXPECT_THAT(left, testing::UnorderedElementsAre("hers", "inner"));
  {
    const Util::PrivateDirectory own("own");
    own.new_file("in").write("ours");
    name = own.path().substr(0, own.path().size() - 1);
    fs::rename(name, name + ".gone");
    fs::create_directory(name);
  }
  // Its own is emptied through its descriptor, wherever it is now.
  EXPECT_TRUE(fs::is_empty(name + ".gone"));
  EXPECT_TRUE(fs::is_directory(name));
}

/// Runs as root, with a second user who may write the temporary directory `shared`, which is a
/// group directory without the sticky bit, and the installation's old scratch directory `tmp`.
class SharedTemporaryDirectory : public testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "Only root may make a second user.";
    ASSERT_EQ(shell(fmt::format("useradd --no-create-home --user-group {0} && echo made", other_)),
              "made\n");
    made_user_ = true;
    directory_.write_script("as_other", fmt::format("exec setpriv --reuid={0} --regid={0} "
                                                    "--clear-groups \"$@\"",
                                                    other_));
    directory_.write("C.java", R"(
      class C {
        static void right(C a, C b, C provable)
        /*: requires "a : {b} Un {provable} & a ~= b" ensures "a : {provable}" */ {}
        static void wrong(C a, C b, C provable)
        /*: requires "a : {b} Un {provable}" ensures "a : {provable} & a ~= b" */ {}
      })");
    directory_.write("victim", "the user's own\n");
    ASSERT_EQ(shell(fmt::format(R"(chmod 755 . && mkdir -p shared prefix/bin prefix/tmp &&
                                   chgrp {0} shared prefix/tmp && chmod 2775 shared prefix/tmp &&
                                   cp "$vanto" prefix/bin && cp -r "${{vanto%/*}}/../lib" prefix &&
                                   echo ready)",
                                other_)),
              "ready\n");
  }

  void TearDown() override {
    if (made_user_) shell(fmt::format("userdel {}", other_));
  }

  /// What the shell prints. `$vanto` is the built program, `prefix/bin/vanto` an installed copy,
  /// `as_other` runs a command as the second user, scripts in the directory hide the provers, and
  /// TMPDIR is `shared`. A stand-in notes what it saw in `$where`.
  std::string shell(const std::string& commands) const {
    const std::string script = fmt::format(
        "vanto='{}' PATH=$PWD:$PATH TMPDIR=$PWD/shared where=$PWD/where\n"
        "export TMPDIR where; exec 2>&1\n{}",
        test::program_path(), commands);
    return directory_.shell(script);
  }

  /// Under `provers`, whose stand-in swaps what the prover is given and notes it in `$where`, the
  /// wrong method fails and the right one verifies.
  void expect_verdicts_though_swapped(std::string_view provers) const {
    for (const auto& [method, verdict] : {std::pair{"C.wrong", "-1=== Verification FAILED.\n"},
                                          std::pair{"C.right", "0=== Verification SUCCEEDED.\n"}}) {
      EXPECT_EQ(shell(fmt::format(
                    "rm -rf where shared/*; prefix/bin/vanto C.java -method {} -usedp {} | tail -1",
                    method, provers)),
                verdict)
          << method;
      EXPECT_THAT(directory_.read("where"), HasSubstr("swapped")) << method;
    }
  }

  /// The last line of the run, and whatever the victim holds now.
  std::string run_and_look(const std::string& provers) const {
    return shell("prefix/bin/vanto C.java -method C.right -usedp " + provers +
                 " >out; grep -o 'Warning: .*' out; tail -1 out; cat victim");
  }

  /// Puts a stand-in for coqc that runs `commands`. Coq gets nothing of Vanto's environment but the
  /// search path, so the stand-in is told TMPDIR and `$where` itself.
  void write_coqc(const std::string& commands) const {
    directory_.write_script("coqc",
                            fmt::format("TMPDIR='{}' where='{}'\n{}", directory_.path("shared"),
                                        directory_.path("where"), commands));
  }

  /// Shell commands that note the directory that a stand-in is given, and its mode.
  static std::string record_directory(std::string_view directory) {
    return fmt::format("echo \"{0}\" >\"$where\"; stat -c %a \"{0}\" >>\"$where\"\n", directory);
  }

  /// The directory was private, in TMPDIR, and is gone; the second user could not write there.
  void expect_private_directory_gone() const {
    expect_private_directory();
    const std::string where = directory_.read("where");
    EXPECT_FALSE(fs::exists(where.substr(0, where.find('\n'))));
  }

  /// The directory was private, in TMPDIR.
  void expect_private_directory() const {
    const std::string where = directory_.read("where");
    EXPECT_THAT(where, testing::StartsWith(directory_.path("shared/")));
    EXPECT_THAT(where, testing::EndsWith("700\n"));
  }

  /// The second user must reach the directory, which the private TMPDIR of the tests would hide.
  const test::ScopedEnvironment public_tmp_{"TMPDIR", "/tmp"};
  const test::ScratchDirectory directory_;
  const std::string other_ = fmt::format("vanto{}", ::getpid());

 private:
  bool made_user_ = false;
};

TEST_F(SharedTemporaryDirectory, APendingFileSwappedByAnotherUserIsNotWrittenThrough) {
  // The first lemma that Coq leaves makes the pending file. When Coq fails on the second sequent,
  // its lemma is to go to that file, which the second user has by then swapped.
  for (const char* swap : {"ln -s \"$PWD/victim\" \"$1\"", "cp victim \"$1\""}) {
    write_coqc(
        fmt::format("for pending in \"$TMPDIR\"/pending_*.v; do\n"
                    "  as_other sh -c 'mv \"$1\" \"$1.gone\" && {}' - \"$pending\"\n"
                    "done\nexit 1",
                    swap));
    const std::string output = shell(
        "prefix/bin/vanto C.java -method C.wrong -usedp coq >out; grep -o 'Warning: .*' out | "
        "sed 's/pending_[^ ]*/pending/'; tail -1 out; cat victim; cat shared/pending_*.v");
    EXPECT_THAT(output, HasSubstr("Warning: Cannot write the pending proofs to " +
                                  directory_.path("shared/pending")))
        << swap;
    EXPECT_THAT(output, HasSubstr("-1=== Verification FAILED.\nthe user's own\n")) << swap;
    EXPECT_THAT(output, Not(HasSubstr("Lemma"))) << swap;
    shell("rm -f shared/*");
  }
}

TEST_F(SharedTemporaryDirectory, AProverReadsNoInputThatAnotherUserPutInThePlaceOfVantos) {
  // As E starts, the second user puts a trivially valid problem at the name of its input, which
  // lies in the directory where E runs.
  directory_.write_script(
      "eprover",
      fmt::format("for input; do :; done; input=$(pwd -P)/$input\n{}"
                  "as_other sh -c 'mv \"$1\" \"$1.gone\" && echo \"fof(a, conjecture, \\$true).\" "
                  ">\"$1\"' - \"$input\" 2>/dev/null && echo swapped >>\"$where\"\n"
                  "exec '{}' \"$@\"",
                  record_directory("${input%/*}"), Util::find_program("eprover").value()));
  const auto verify = [&](const char* method) {
    return shell(
        fmt::format("prefix/bin/vanto -maxvcpar 3 C.java -method {} -usedp e | tail -1", method));
  };
  EXPECT_EQ(verify("C.wrong"), "-1=== Verification FAILED.\n");
  expect_private_directory();
  EXPECT_EQ(verify("C.right"), "0=== Verification SUCCEEDED.\n");
  // One directory for each run, also when its forked copies prove the two halves of C.wrong, and
  // it stays with the provers' inputs.
  EXPECT_EQ(shell("ls -d shared/vanto_* | wc -l; ls shared/vanto_* | grep -c '^vc.*\\.in'"),
            "2\n3\n");
  // A run that gives no prover a file makes none.
  EXPECT_THAT(
      shell(
          "rm -r shared/*; prefix/bin/vanto C.java -method C.right -usedp z3 | tail -1; ls shared"),
      AllOf(HasSubstr("SUCCEEDED"), Not(HasSubstr("vanto_"))));
}

TEST_F(SharedTemporaryDirectory, AProverReadsItsInputInTheRunDirectoryEvenWhenItsNameIsTaken) {
  // While E runs, the second user has renamed the run's directory and put his own at its name, with
  // a trivially valid problem at the name of the input; he puts it back before Vanto goes on.
  directory_.write_script(
      "eprover", fmt::format("for input; do :; done; run=$(echo \"$TMPDIR\"/vanto_*)\n"
                             "as_other sh -c 'mv \"$1\" \"$1.gone\" && mkdir \"$1\" && "
                             "echo \"fof(a, conjecture, \\$true).\" >\"$1/$2\"' - \"$run\" "
                             "\"${{input##*/}}\" && echo swapped >>\"$where\"\n"
                             "'{}' \"$@\"; status=$?\n"
                             "as_other sh -c 'rm -r \"$1\" && mv \"$1.gone\" \"$1\"' - \"$run\"\n"
                             "exit $status",
                             Util::find_program("eprover").value()));
  expect_verdicts_though_swapped("e");
}

TEST_F(SharedTemporaryDirectory, CoqWritesItsFilesInADirectoryOfItsOwn) {
  // Links at the names that coqc makes from that of its input, planted as soon as it starts.
  write_coqc(
      fmt::format("for script; do :; done; stem=${{script%.v}}\n{}"
                  "for made in \".$stem.aux\" \"$stem.vo\"; do\n"
                  "  as_other ln -s \"${{where%/*}}/victim\" \"$made\" 2>/dev/null && echo "
                  "planted >>\"$where\"\n"
                  "done\n"
                  "exec '{}' \"$@\"",
                  record_directory("$(pwd -P)"), Util::find_program("coqc").value()));
  EXPECT_EQ(run_and_look("coq"), "0=== Verification SUCCEEDED.\nthe user's own\n");
  expect_private_directory_gone();
}

TEST_F(SharedTemporaryDirectory, CoqKeepsToItsDirectoryEvenWhenItsNameIsTaken) {
  // As coqc starts, the second user renames its directory and puts his own at its name, with a
  // trivial lemma at the script's name and lists that say that the lemma rests on nothing at the
  // names of the assumption lists. His stays there while Vanto looks for what coqc made.
  write_coqc(
      fmt::format("for script; do :; done; private=$(cd \"$(dirname \"$script\")\" && pwd -P)\n"
                  "as_other sh -c 'mv \"$1\" \"$1.gone\" && mkdir \"$1\" && cd \"$1\" && "
                  "echo \"Lemma trivial : True. Proof. exact I. Qed.\" >\"$2\" && "
                  "for list in assumptions trusted; do "
                  "printf \"Closed under the global context\" >$list.out; done' - \"$private\" "
                  "\"${{script##*/}}\" && echo swapped >>\"$where\"\n"
                  "exec '{}' \"$@\"",
                  Util::find_program("coqc").value()));
  expect_verdicts_though_swapped("coq");
}

TEST_F(SharedTemporaryDirectory, IsabelleGetsATheoryInADirectoryOfItsOwn) {
  // The installation's scratch directory once held the theory, always at the same name.
  shell("as_other ln -s \"$PWD/victim\" prefix/tmp/vc0.thy");
  directory_.write_script(
      "isabelle-process",
      fmt::format("script=$(cat)\n{}"
                  "as_other sh -c 'echo >\"$1/beside\"' - \"$(pwd -P)\" 2>/dev/null && "
                  "echo written >>\"$where\"\n"
                  "printf %s \"$script\" | exec '{}'",
                  record_directory("$(pwd -P)"),
                  test::source_path("tests/standins/isabelle-process")));
  EXPECT_EQ(run_and_look("isa"), "0=== Verification SUCCEEDED.\nthe user's own\n");
  expect_private_directory_gone();
}

TEST_F(SharedTemporaryDirectory, IsabelleKeepsToItsDirectoryEvenWhenItsNameIsTaken) {
  // As Isabelle starts, the second user renames its directory and puts his own at its name, with
  // the line of success at the name of the output.
  for (const auto& [isabelle, verdict] :
       {std::pair{std::string("echo '*** Failed to finish proof'"), "-1=== Verification FAILED.\n"},
        std::pair{fmt::format("printf %s \"$script\" | exec '{}'",
                              test::source_path("tests/standins/isabelle-process")),
                  "0=== Verification SUCCEEDED.\n"}}) {
    directory_.write_script(
        "isabelle-process",
        "script=$(cat); theory=${script#use_thy \\\"}; theory=${theory%%\\\"*}\n"
        "private=$(cd \"$(dirname \"$theory\")\" && pwd -P)\n"
        "as_other sh -c 'mv \"$1\" \"$1.gone\" && mkdir \"$1\" && "
        "echo \"val it = () : unit\" >\"$1/vc.out\"' - \"$private\" && echo swapped "
        ">>\"$where\"\n" +
            isabelle);
    EXPECT_EQ(shell("rm -rf where shared/*; prefix/bin/vanto C.java -method C.right -usedp isa "
                    "| tail -1"),
              verdict)
        << isabelle;
    EXPECT_THAT(directory_.read("where"), HasSubstr("swapped")) << isabelle;
  }
}

/// Runs as root, with a user who owns the temporary directory `shared`, mode 1777, and may exchange
/// any two entries of it, and a user who runs the verifier there. Each has a group of his own.
class TemporaryDirectoryOfAnotherUser : public testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "Only root may make other users.";
    for (const std::string& user : {owner_, user_}) {
      ASSERT_EQ(shell(fmt::format("useradd --no-create-home --user-group {} && echo made", user)),
                "made\n");
      made_.push_back(user);
    }
    directory_.write("C.java", R"(
      class C {
        static void right(C a, C b, C provable)
        /*: requires "a : {b} Un {provable} & a ~= b" ensures "a : {provable}" */ {}
      })");
    // As the verifier makes a directory, the owner of `shared` tries to enter it, exchanges it with
    // one of the user's, `hers`, if he is to swap, and notes the name that he was told. An empty
    // name ends him. The access control list of `shared` gives him all rights in what is made
    // there.
    directory_.write("owner.py", R"(import ctypes, os, sys
libc = ctypes.CDLL(None, use_errno=True)
swap = sys.argv[1] == 'swap'
os.chdir('shared')
while True:
    with open('../told') as told:
        name = told.readline().strip()
    if not name:
        break
    try:
        os.listdir(name)
        print('entered', name[:-6])
    except OSError:
        pass
    if swap and libc.renameat2(-100, name.encode(), -100, b'hers', 2) != 0:
        print('cannot swap', name, ctypes.get_errno())
    print('swapped' if swap else 'saw', name[:-6], flush=True)
    swap = False
    with open('../resume', 'w') as resume:
        resume.write('\n')
)");

    ASSERT_EQ(shell(fmt::format(R"(chmod 755 . && mkdir -p prefix/bin home shared &&
                                   cp "$vanto" prefix/bin && cp -r "${{vanto%/*}}/../lib" prefix &&
                                   chown {0} shared && chmod 1777 shared && chown {1} home &&
                                   setfacl -d -m u:{0}:rwx shared &&
                                   mkfifo -m 666 told resume && as {1} mkdir -m 700 shared/hers &&
                                   as {1} sh -c 'echo hers >shared/hers/precious' &&
                                   echo ready)",
                                owner_, user_)),
              "ready\n");
  }

  void TearDown() override {
    for (const std::string& user : made_) shell(fmt::format("userdel {}", user));
  }

  /// What the shell prints. `as USER COMMAND...` runs a command as that user.
  std::string shell(const std::string& commands) const {
    return directory_.shell(fmt::format(
        "vanto='{}'; exec 2>&1\n"
        "as() {{ setpriv --reuid=\"$1\" --regid=\"$1\" --clear-groups env HOME=$PWD/home "
        "\"${{@:2}}\"; }}\n{}",
        test::program_path(), commands));
  }

  /// The warning and the last line of a run of the user's with `prover`, paused each time that it
  /// has made a directory that begins with `prefix`, while the owner of `shared` does `what`
  /// (`swap` once, or `see`); what the owner noted; and the files of the user's directory that held
  /// `precious` at first, wherever it is now.
  std::string run_paused(const std::string& prefix, const std::string& prover,
                         const std::string& what) const {
    return shell(fmt::format(
        R"sh(as {0} python3 owner.py {3} >noted & owner=$!
           as {1} env LD_PRELOAD='{4}' ASAN_OPTIONS=verify_asan_link_order=0 \
             PAUSED_PREFIX={2} PAUSED_TOLD=$PWD/told \
             PAUSED_RESUME=$PWD/resume TMPDIR=$PWD/shared prefix/bin/vanto C.java -method C.right \
             -usedp {5} >out
           echo >told; wait $owner
           grep -o 'Warning: .*' out; tail -1 out; cat noted; ls -A "$(dirname shared/*/precious)")sh",
        owner_, user_, prefix, what, test::pause_after_mkdir_path(), prover));
  }

  const test::ScopedEnvironment public_tmp_{"TMPDIR", "/tmp"};
  const test::ScratchDirectory directory_;
  const std::string owner_ = fmt::format("td{}o", ::getpid());
  const std::string user_ = fmt::format("td{}u", ::getpid());

 private:
  std::vector<std::string> made_;
};

TEST_F(TemporaryDirectoryOfAnotherUser, TakesNoDirectoryOfTheUsersThatHeSwapsForOneThatItMade) {
  // Where the owner only looks, the run verifies. Where he swaps, the directory of the user's that
  // holds `precious` is refused and gets nothing of the run's: Coq's directory would lose all that
  // it holds after the run, and the run's own would keep the provers' files.
  for (const auto& [prefix, prover] : {std::pair{"coq_", "coq"}, std::pair{"vanto_", "e"}}) {
    EXPECT_EQ(run_paused(prefix, prover, "see"),
              fmt::format("0=== Verification SUCCEEDED.\nsaw {}\nprecious\n", prefix))
        << prefix;
    EXPECT_THAT(run_paused(prefix, prover, "swap"),
                testing::MatchesRegex(fmt::format(
                    "Warning: Cannot create files in the temporary directory .*/shared: "
                    ".*/shared/{}[0-9a-f]{{6}}/: not empty, so not the directory that was made\\. "
                    ".*\n-1=== Verification FAILED\\.\nswapped {}\nprecious\n",
                    prefix, prefix)))
        << prefix;
    shell("rm -r shared/* && as " + user_ +
          " sh -c 'mkdir -m 700 shared/hers && echo >shared/hers/precious'");
  }
}

}  // namespace
}  // namespace vanto
