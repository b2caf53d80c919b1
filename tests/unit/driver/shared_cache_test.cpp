// The persistent cache and the other files that a run writes by name, in directories that several
// users share, with what another user can leave at their names.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "support/program.h"
#include "util/errors.h"
#include "util/files.h"
#include "util/format.h"

namespace vanto {
namespace {

/// Runs of the shape analysis that store into a cache, in a directory that every user may write.
class SharedCache : public testing::Test {
 protected:
  SharedCache() {
    ::chmod(directory_.path().c_str(), 01777);
    directory_.write("Loop.java", R"(
      class Loop {
        static int count(int n) /*: requires "0 <= n" ensures "result = n" */
        { int i = 0; while (i < n) { i = i + 1; } return i; }
      })");
    // `store FILE [OPTIONS]` prints the status, the warnings, what is said of the lock and the
    // verdict of a run that stores into the cache FILE; its whole output is in `$out`.
    directory_.write("functions", fmt::format(R"(exec 2>&1; out=$PWD/out-$(id -un) vanto='{}'
      export TMPDIR=$PWD/tmp-$(id -un); mkdir -p $TMPDIR
      store() {{ timeout 30 "$vanto" "${{@:2}}" -fenwa -cachefile "$1" -storecache \
                   -method Loop.count Loop.java -usedp z3 >$out; echo status $?
                 grep -o 'Warning: .*\|Waiting .*' $out; tail -1 $out; }}
      )",
                                              test::program_path()));
  }

  /// What the shell prints. `as USER COMMANDS` runs the commands as that user, who has `store` too.
  std::string shell(const std::string& commands) const {
    const std::string script =
        ". ./functions; as() { runuser -u \"$1\" -- bash -c \". ./functions; $2\"; }\n" + commands;
    return directory_.shell(script);
  }

  /// The private TMPDIR of the tests is closed to other users.
  const test::ScopedEnvironment open_tmp_{"TMPDIR", "/tmp"};
  const test::ScratchDirectory directory_;
};

TEST_F(SharedCache, UsesOnlyALockThatIsARegularFile) {
  // Opening a FIFO would wait for a writer that never comes.
  for (const auto& [make, kind] : {std::pair{"mkfifo c.xml.lock", "a FIFO"},
                                   {"mkfifo fifo; ln -s fifo c.xml.lock", "a symbolic link"}}) {
    EXPECT_EQ(shell(fmt::format("rm -f c.xml.lock fifo; {}; store c.xml; test -e c.xml || echo no "
                                "cache",
                                make)),
              fmt::format("status 0\n"
                          "Warning: Could not find persistent cache: c.xml\n"
                          "Warning: Not storing the persistent cache: c.xml.lock: {}, not a "
                          "regular file\n"
                          "0=== Verification SUCCEEDED.\nno cache\n",
                          kind))
        << make;
  }
}

TEST_F(SharedCache, SaysOnceThatItWaitsForAHeldLockAndKeepsWhatTheHolderStored) {
  // The holder replaces the cache once the store waits, and only then lets it go.
  EXPECT_EQ(shell(R"(echo '<cache/>' >c.xml; mkfifo held
                     (flock 9; echo >held
                      timeout 30 sh -c "until grep -qs Waiting $out; do sleep 0.1; done"
                      echo '<cache><entry number="1"><key>held</key></entry></cache>' >new
                      mv new c.xml) 9>c.xml.lock &
                     read <held; store c.xml; wait
                     grep -c '<key>held</key>' c.xml; grep -c '<entry' c.xml | awk '{print ($1 > 1 ? "more" : $1)}'
                     store c.xml | grep -c Waiting)"),
            "status 0\n"
            "Waiting for the lock of the persistent cache c.xml, which another process holds.\n"
            "0=== Verification SUCCEEDED.\n1\nmore\n0\n");
}

TEST_F(SharedCache, KeepsThePermissionsOfTheCacheButNoSetIdOrStickyBit) {
  EXPECT_EQ(shell("echo '<cache/>' >c.xml; chmod 7754 c.xml; store c.xml >/dev/null; "
                  "grep -q '<entry' c.xml && echo entries; stat -c %a c.xml"),
            "entries\n754\n");
}

TEST_F(SharedCache, WaitsForAHeldLockAsLongAsTheTimeoutSays) {
  const char* const prefix = "Warning: Not storing the persistent cache: c.xml.lock: ";
  const std::pair<const char*, std::string> cases[] = {
      {"0", "held by another process; the lock is a file of root\n"},
      {"1", "still held by another process after 1 second; the lock is a file of root\n"},
  };
  for (const auto& [timeout, printed] : cases) {
    const std::string output = shell(fmt::format(
        R"(rm -f c.xml c.xml.lock held; mkfifo held
           (flock 9; echo >held; exec sleep 20) 9>c.xml.lock & holder=$!
           read <held; store c.xml -timeout {}; kill $holder)",
        timeout));
    const std::string waiting =
        *timeout == '0' ? ""
                        : "Waiting for the lock of the persistent cache c.xml, which another "
                          "process holds.\n";
    EXPECT_EQ(output,
              fmt::format("status 0\nWarning: Could not find persistent cache: c.xml\n{}{}{}"
                          "0=== Verification SUCCEEDED.\n",
                          waiting, prefix, printed))
        << timeout;
  }
}

TEST_F(SharedCache, TakesTheLockAnewWhereTheCacheOrItsLockMovedWhileItWaited) {
  struct Case {
    const char* change;  ///< made while the store waits, before the first lock is let go
    const char* lock;    ///< the lock that the store then finds held
  };
  const Case cases[] = {
      // The link comes to name another cache, whose lock is held too.
      {"hold own/two/c.xml.lock; ln -sfn two/c.xml own/c.xml", "own/two/c.xml.lock"},
      // Another lock, held, takes the name of the one that the store waits for.
      {"hold own/one/new.lock; mv own/one/new.lock own/one/c.xml.lock", "own/one/c.xml.lock"},
  };
  for (const Case& c : cases) {
    const std::string output = shell(fmt::format(
        R"(rm -rf own held; mkfifo held; mkdir -m 755 own own/one own/two
           echo '<cache/>' | tee own/one/c.xml own/two/c.xml >/dev/null; ln -s one/c.xml own/c.xml
           hold() {{ (flock 9; echo >held; exec sleep 30) 9>"$1" & holder=$!; read <held; }}
           hold own/one/c.xml.lock; first=$holder
           store own/c.xml -timeout 4 >result & storer=$!
           timeout 30 sh -c "until grep -qs Waiting $out; do sleep 0.1; done"
           {}; kill $first; wait $storer; cat result; kill $holder
           grep -c '<entry' own/one/c.xml own/two/c.xml)",
        c.change));
    EXPECT_EQ(output,
              fmt::format("status 0\nWaiting for the lock of the persistent cache own/c.xml, "
                          "which another process holds.\nWarning: Not storing the "
                          "persistent cache: {}: still held by another process after 4 "
                          "seconds; the lock is a file of root\n0=== Verification "
                          "SUCCEEDED.\nown/one/c.xml:0\nown/two/c.xml:0\n",
                          c.lock))
        << c.change;
  }
}

TEST_F(SharedCache, GivesUpAfterTheTimeoutWhereTheLockIsMadeAnewWheneverItIsTaken) {
  // Each time that the store has taken the lock, a new one has taken its name: strace slows down
  // every flock, and the lock is renewed more often. Whoever may do that keeps the store from the
  // lock as a holder does. The leak checker of a sanitized build cannot run under strace.
  EXPECT_EQ(shell(R"(echo '<cache/>' >c.xml; : >c.xml.lock
                     (while :; do : >new.lock; mv new.lock c.xml.lock; sleep 0.05; done) & renewer=$!
                     ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" timeout 30 strace -f -qq -o /dev/null -e trace=flock \
                       -e inject=flock:delay_exit=300000 "$vanto" -timeout 2 -fenwa -cachefile \
                       c.xml -storecache -method Loop.count Loop.java -usedp z3 >$out
                     echo status $?; kill $renewer; grep -o 'Warning: .*' $out; tail -1 $out)"),
            "status 0\nWarning: Not storing the persistent cache: c.xml.lock: still held by "
            "another process after 2 seconds; the lock is a file of root\n"
            "0=== Verification SUCCEEDED.\n");
}

TEST_F(SharedCache, ReadsTheCacheThroughNoLinkThatAStoreWouldNotWriteThrough) {
  // The cache behind a link of the user's own: followed where only its owner may write the
  // directory that holds the link, and neither read nor stored through where its group may.
  const std::string refusal =
      "own/d/c.xml: a symbolic link in a directory that its group may write, which is not written "
      "through\n";
  const std::pair<const char*, std::string> cases[] = {
      {"755", "status 0\n0=== Verification SUCCEEDED.\nentries\n"},
      {"775", "status 0\nWarning: Could not read persistent cache: " + refusal +
                  "Warning: Not storing the persistent cache: " + refusal +
                  "0=== Verification SUCCEEDED.\n"},
  };
  for (const auto& [mode, printed] : cases) {
    const std::string output = shell(fmt::format(
        R"(rm -rf own; mkdir -m 755 own; mkdir -m {} own/d; echo '<cache/>' >own/real.xml
           ln -s ../real.xml own/d/c.xml; store own/d/c.xml
           grep -q '<entry' own/real.xml && echo entries)",
        mode));
    EXPECT_EQ(output, printed) << mode;
  }
}

/// Sets a setting of the kernel's protection of links for the length of a scope, and restores it
/// even when the test fails. The setting is the machine's, and tests run side by side, so each
/// holds a lock of the machine's, one for each setting, for as long as it has changed one: else two
/// could each take the other's value for the one to restore.
class LinkProtection {
 public:
  LinkProtection(std::string_view name, std::string_view value)
      : path_(fmt::format("/proc/sys/fs/{}", name)),
        held_(fmt::format("/run/vanto-tests-{}.lock", name)),
        old_(Util::read_file(path_)) {
    Util::write_file(path_, value);
  }
  ~LinkProtection() {
    try {
      Util::write_file(path_, old_);
    } catch (const SystemError&) {
      ADD_FAILURE() << path_ << " is not restored to " << old_;
    }
  }
  LinkProtection(const LinkProtection&) = delete;
  LinkProtection& operator=(const LinkProtection&) = delete;

  /// Whether the test may change the setting.
  static bool settable(std::string_view name) {
    return ::access(fmt::format("/proc/sys/fs/{}", name).c_str(), W_OK) == 0;
  }

 private:
  /// Holds `flock` on a file for as long as it lives.
  class MachineLock {
   public:
    explicit MachineLock(const std::string& path)
        : fd_(::open(path.c_str(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600)) {
      if (fd_ < 0 || TEMP_FAILURE_RETRY(::flock(fd_, LOCK_EX)) != 0)
        ADD_FAILURE() << "cannot lock " << path;
    }
    ~MachineLock() {
      if (fd_ >= 0) ::close(fd_);
    }
    MachineLock(const MachineLock&) = delete;
    MachineLock& operator=(const MachineLock&) = delete;

   private:
    int fd_;
  };

  std::string path_;
  MachineLock held_;  ///< before `old_`, which is read only once the lock is held
  std::string old_;
};

/// Two users, `$a` and `$b`, of a group `$g`, and `$c`, of none, made for the test suite and
/// removed after it.
class OtherUsers : public SharedCache {
 protected:
  static void SetUpTestSuite() {
    if (::geteuid() != 0) return;
    made_ = Util::run_command(fmt::format("groupadd {0}g && useradd -M -G {0}g {0}a && "
                                          "useradd -M -G {0}g {0}b && useradd -M {0}c",
                                          prefix())) == 0;
  }
  static void TearDownTestSuite() {
    if (::geteuid() != 0) return;
    Util::run_command(
        fmt::format("userdel {0}a; userdel {0}b; userdel {0}c; groupdel {0}g", prefix()));
  }

  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "Only root may make the users that share a cache.";
    if (!made_) GTEST_SKIP() << "useradd could not make the users that share a cache.";
  }

  std::string shell(const std::string& commands) const {
    return SharedCache::shell(fmt::format("a={0}a b={0}b c={0}c g={0}g\n{1}", prefix(), commands));
  }

  /// The names of the users and of the group begin with this.
  static std::string prefix() { return fmt::format("wr{}", ::getpid()); }

  static inline bool made_ = false;
};

TEST_F(OtherUsers, StoresThroughNoLinkThatAnotherUserCouldHaveBroughtToItsName) {
  if (!LinkProtection::settable("protected_symlinks")) GTEST_SKIP() << "No fs.protected_symlinks.";
  // Without the kernel's protection of hard links, `$a` may give a link of `$b`'s a second name.
  const LinkProtection hard_links("protected_hardlinks", "0");
  struct Case {
    const char* mode;
    const char* refused;  ///< the links
    const char* refusal;
  };
  // Whoever may add names to a directory, sticky or not, may bring any link to a name in it: none
  // is followed, not even one of `$b`'s own. Only in a sticky one may `$a` not rename `g`.
  const Case cases[] = {
      {"1777", "cdef", "a symbolic link in a directory that everybody may write"},
      {"2775", "cdefg", "a symbolic link in a directory that its group may write"},
  };
  for (const char* protect : {"0", "1"}) {
    const LinkProtection symbolic_links("protected_symlinks", protect);
    for (const Case& c : cases) {
      // In `pub`, `$a` names a file of `$b`'s and one that `$b` has not made; `$b` names his own,
      // one of which `$a` gives a second name, and a file in his private directory, whose link
      // `$a` renames where he may.
      const std::string output = shell(fmt::format(
          R"(rm -rf pub home; mkdir -m {} pub; chgrp $g pub; mkdir home; chown $b home
             as $b ': >home/empty.conf; mkdir -m 700 home/private'
             as $a 'ln -s ../home/empty.conf pub/c.xml; ln -s ../home/made.rc pub/d.xml'
             as $b 'ln -s ../home/mine.xml pub/e.xml; ln -s ../home/twin.xml pub/twin.xml'
             as $b 'ln -s ../home/private/c.xml pub/kept.xml'
             as $a 'ln -P pub/twin.xml pub/f.xml; mv pub/kept.xml pub/g.xml 2>/dev/null'
             for link in c d e f g; do as $b "store pub/$link.xml"; done
             find home -type f -size +0 -o -name '*.lock' -o -name made.rc | sort)",
          c.mode));
      for (const char link : std::string_view(c.refused)) {
        EXPECT_THAT(output, testing::HasSubstr(fmt::format(
                                "Warning: Not storing the persistent cache: pub/{}.xml: {}, "
                                "which is not written through\n0=== Verification SUCCEEDED.\n",
                                link, c.refusal)))
            << c.mode << " " << protect << " " << link;
      }
      EXPECT_THAT(output, testing::EndsWith("Verification SUCCEEDED.\n"))
          << c.mode << " " << protect;
    }
  }
}

TEST_F(OtherUsers, NobodyElseOpensTheDraftOfAStoreBeforeItIsWhole) {
  // Another user who watches the directory opens each draft that he finds there, to read it or to
  // write into what becomes the cache. A large cache keeps the draft there for a while.
  directory_.write("watch.py", R"(import os, sys
directory, purpose = sys.argv[1:]
caught = None
open('watching', 'w').close()
while caught is None and not os.path.exists('stored'):
    for name in os.listdir(directory):
        try:
            if name.endswith('.tmp'):
                caught = os.open(os.path.join(directory, name), os.O_RDONLY if purpose == 'read' else os.O_WRONLY)
        except OSError:
            pass
while not os.path.exists('stored'):
    pass
if caught is None:
    print('caught nothing')
elif purpose == 'read':
    print('read the cache' if b'<cache' in os.read(caught, 100) else 'read nothing')
else:
    os.ftruncate(caught, 31)
    print('cut the cache')
)");
  struct Case {
    const char* directory;
    const char* umask;
    const char* cache;
    const char* purpose;
  };
  // A cache that `$a` may not read, and one of a directory of his group that he may not write.
  for (const Case& c : {Case{"755", "022", "600", "read"}, Case{"2755", "002", "644", "write"}}) {
    const std::string output = shell(fmt::format(
        R"(rm -rf d watching stored; mkdir d; chown $b:$g d; chmod {0} d
           as $b "{{ printf '<cache pad=\"'; head -c 20000000 /dev/zero | tr '\\0' x; printf '\"/>'
                   }} >d/c.xml; chmod {2} d/c.xml"
           as $a 'python3 watch.py d {3}' >watched & watcher=$!
           until test -e watching; do sleep 0.01; done
           as $b 'umask {1}; store d/c.xml'; touch stored; wait $watcher; cat watched
           grep -q '<entry' d/c.xml && echo -n entries; stat -c ' %a' d/c.xml)",
        c.directory, c.umask, c.cache, c.purpose));
    EXPECT_EQ(output, fmt::format("status 0\n0=== Verification SUCCEEDED.\ncaught nothing\n"
                                  "entries {}\n",
                                  c.cache))
        << c.directory << " " << c.purpose;
  }
}

TEST_F(OtherUsers, NobodyWhoMayNotWriteTheCacheHoldsItsLock) {
  // `$a` may read the cache of `$b`, and holds what he can of its lock while `$b` stores. Earlier
  // runs gave the lock the cache's mode.
  for (const char* lock : {"", "as $b ': >d/c.xml.lock; chmod 644 d/c.xml.lock'"}) {
    const std::string output = shell(fmt::format(
        R"(rm -rf d; mkdir d; chown $b d; chmod 755 d
           as $b "echo '<cache/>' >d/c.xml; chmod 644 d/c.xml"; {}
           as $b 'store d/c.xml' >/dev/null; stat -c %a d/c.xml.lock
           as $a 'exec 9<d/c.xml.lock && flock 9 && echo held && sleep 10' >held & holder=$!
           until test -s held || ! kill -0 $holder 2>/dev/null; do sleep 0.01; done
           as $b 'store d/c.xml'; wait $holder; sed 's/.*: //' held)",
        lock));
    EXPECT_EQ(output, "600\nstatus 0\n0=== Verification SUCCEEDED.\nPermission denied\n") << lock;
  }
}

TEST_F(OtherUsers, AStoreTakesNoLockThatAReaderMadeAndWaitsForNoneWithoutEnd) {
  struct Case {
    const char* set_up;  ///< in the group's directory d, before `$a` holds c.xml.lock
    const char* printed;
  };
  const std::string reader =
      fmt::format("made by {}a, who may not write d/c.xml, so it is not taken", prefix());
  const Case cases[] = {
      // The cache has no lock, and a member who may only read it makes one.
      {"chmod 3775 d; as $b \"echo '<cache/>' >d/c.xml; chmod 644 d/c.xml\"; as $a ': "
       ">d/c.xml.lock'",
       "Warning: Not storing the persistent cache: d/c.xml.lock: "},
      // A member made the lock while he could write the cache, which `$b` then takes from him.
      {"chmod 3775 d; as $b \"echo '<cache/>' >d/c.xml; chmod 664 d/c.xml\"; as $a 'store d/c.xml'"
       ">/dev/null; chmod 644 d/c.xml",
       "Warning: Not storing the persistent cache: d/c.xml.lock: "},
      // A member who may write the cache holds its lock for longer than a prover may take.
      {"chmod 2775 d; as $b \"echo '<cache/>' >d/c.xml; chmod 664 d/c.xml; : >d/c.xml.lock\"", ""},
  };
  for (const Case& c : cases) {
    const std::string output = shell(fmt::format(
        R"(rm -rf d held; mkdir d; chown $b:$g d; {}
           as $a 'exec 9<d/c.xml.lock && flock 9 && echo held && sleep 20' >held & holder=$!
           until test -s held || ! kill -0 $holder 2>/dev/null; do sleep 0.01; done
           as $b 'store d/c.xml -timeout 2'; kill $holder; grep -c '<entry' d/c.xml)",
        c.set_up));
    if (*c.printed) {
      EXPECT_EQ(output,
                fmt::format("status 0\n{}{}\n0=== Verification SUCCEEDED.\n0\n", c.printed, reader))
          << c.set_up;
    } else {
      EXPECT_EQ(output,
                fmt::format("status 0\nWaiting for the lock of the persistent cache d/c.xml, "
                            "which another process holds.\nWarning: Not storing the "
                            "persistent cache: d/c.xml.lock: still held by another process "
                            "after 2 seconds; the lock is a file of {}b\n"
                            "0=== Verification SUCCEEDED.\n0\n",
                            prefix()))
          << c.set_up;
    }
  }
}

TEST_F(OtherUsers, AStoreChangesTheModeOfNoFileThatAnotherPutAtTheNameOfTheLock) {
  if (!LinkProtection::settable("protected_hardlinks"))
    GTEST_SKIP() << "No fs.protected_hardlinks.";
  struct Case {
    const char* protect;
    const char* victim;  ///< who stores
    const char*
        file;  ///< the file of the victim's that `$a` links at the lock's name, and its mode
  };
  // With the kernel's protection, `$a` may link only a file that he may read and write.
  const Case cases[] = {{"0", "$b", "600"}, {"0", "root", "644"}, {"1", "$b", "664"}};
  for (const Case& c : cases) {
    const LinkProtection hard_links("protected_hardlinks", c.protect);
    const std::string output = shell(fmt::format(
        R"(victim={0}; rm -rf d home; mkdir -m 2775 d; chgrp $g d; mkdir home
           echo '<cache/>' >d/c.xml; chown $b:$g d/c.xml; chmod 664 d/c.xml
           echo secret >home/file; chown $victim:$g home/file; chmod {1} home/file
           as $a 'ln -f home/file d/c.xml.lock'
           if test $victim = root; then store d/c.xml; else as $b 'store d/c.xml'; fi
           stat -c %a home/file)",
        c.victim, c.file));
    EXPECT_EQ(output, fmt::format("status 0\nWarning: Not storing the persistent cache: "
                                  "d/c.xml.lock: a file with a second name, which is not taken\n"
                                  "0=== Verification SUCCEEDED.\n{}\n",
                                  c.file))
        << c.protect << " " << c.victim;
  }
}

TEST_F(OtherUsers, TheLockFollowsTheGroupAndModeOfTheCache) {
  // `$b` makes the cache in a directory that is not setgid, so that it has his own group, then
  // gives it to the group and stores once. After that `$a` stores too.
  const std::string output = shell(R"(rm -rf d; mkdir -m 777 d
      as $b "store d/c.xml" >/dev/null; chgrp $g d/c.xml; chmod 664 d/c.xml
      as $b "store d/c.xml" >/dev/null; stat -c '%G %a' d/c.xml.lock | sed "s/^$g /group /"
      as $a 'store d/c.xml'; stat -c '%G %a' d/c.xml | sed "s/^$g /group /")");
  EXPECT_EQ(output, "group 660\nstatus 0\n0=== Verification SUCCEEDED.\ngroup 664\n");
}

TEST_F(OtherUsers, OutputsInASharedDirectoryGoThroughNoLinkAndIntoNoFileThatCouldBeAnothers) {
  if (!LinkProtection::settable("protected_hardlinks"))
    GTEST_SKIP() << "No fs.protected_hardlinks.";
  // Without the kernel's protection, `$a` may give a file of `$b`'s that he may not read a name.
  const LinkProtection hard_links("protected_hardlinks", "0");
  struct Case {
    const char* mode;    ///< of the directory where `$b` runs
    const char* placed;  ///< what `$a` puts at the names of the outputs
    std::string refusal;
    const char* left;  ///< in `art.dot` after the runs
  };
  const std::string group = "a directory that its group may write";
  const std::string everybody = "a directory that everybody may write";
  const std::string link = ", which is not written through";
  const Case cases[] = {
      {"2775", "as $a \"ln -s ../home/victim project/$name\"", "a symbolic link in ", "mine"},
      // A link of `$b`'s own, which `$a` renames in the group's directory, or from it to a sticky
      // one that everybody may write.
      {"2775",
       "as $b \"ln -s ../home/victim project/$name.link\"; as $a \"mv project/$name.link "
       "project/$name\"",
       "a symbolic link in ", "mine"},
      {"1777",
       "as $b \"ln -s ../home/victim group/kept/$name\"; as $a \"mv group/kept/$name "
       "project/$name\"",
       "a symbolic link in ", "mine"},
      {"2775", "as $a \"ln home/victim project/$name\"", "a file with a second name in ", "mine"},
      // A file that `$a` makes for everybody to write, to read what `$b` writes into it.
      {"1777", "as $a \"echo his >project/$name; chmod 666 project/$name\"",
       fmt::format("a file of another user, {}a, in ", prefix()), "his"},
  };
  for (const Case& c : cases) {
    // The drawing of the shape analysis and the ARMC export, in the project's directory.
    const std::string output = shell(fmt::format(
        R"(rm -rf project home group; mkdir -m {} project; chgrp $g project; cp Loop.java project
           mkdir -m 2775 group group/kept; chgrp -R $g group; chown $b group/kept
           mkdir home; chown $b home; as $b 'echo mine >home/victim; chmod 600 home/victim'
           for name in art.dot Loop.count.armc; do {}; done
           for options in '-fenwa -printart' -armcout; do
             as $b "cd project; \"\$vanto\" $options -method Loop.count Loop.java -usedp z3 | tail -2"
           done
           cat home/victim; stat -c %a home/victim; cat project/art.dot)",
        c.mode, c.placed));
    const bool is_link = c.refusal.starts_with("a symbolic link");
    for (const char* name : {"art.dot", "Loop.count.armc"}) {
      const std::string refusal =
          fmt::format("{}{}{}", c.refusal, std::string_view(c.mode) == "1777" ? everybody : group,
                      is_link ? link : ", which is not written into");
      EXPECT_THAT(output, testing::HasSubstr(fmt::format(
                              "Vanto exception thrown:\nSys_error(\"{}: {}\")\n", name, refusal)))
          << c.placed;
    }
    EXPECT_THAT(output, testing::EndsWith(fmt::format("\nmine\n600\n{}\n", c.left))) << c.placed;
  }
}

TEST_F(OtherUsers, BelievesNoLemmaFileThatAnotherUserCouldHaveChosen) {
  // The lemma file in the working directory proves whatever it says, so one that `$a` puts at its
  // name, brings there as a link or chooses among `$b`'s own files is not read, and `$b`'s wrong
  // method fails.
  struct Case {
    const char* mode;    ///< of the working directory
    const char* placed;  ///< how the false lemma comes to the name
    std::string refusal;
  };
  const std::string keep = "; keep it in a directory that no other user may write";
  const Case cases[] = {
      {"1777", "as $a \"cp w/lemma $file\"",
       fmt::format("a file of another user, {}a, in a directory that everybody may write, which "
                   "is not believed",
                   prefix())},
      {"2775", "as $a \"cp w/lemma $file\"",
       fmt::format("a file of another user, {}a, in a directory that its group may write, which "
                   "is not believed",
                   prefix())},
      // A link of `$b`'s own, to a file of his, which `$a` renames to the name.
      {"2775", "as $b \"cp w/lemma w/mine.thy; ln -s mine.thy w/link\"; as $a \"mv w/link $file\"",
       "a symbolic link in a directory that its group may write, which is not read through"},
      // A draft of `$b`'s own, which no prover has checked, and which `$a` renames to the name
      // there, or brings there from a directory of the group: the sticky bit keeps only its own
      // files from another's renames.
      {"2775",
       "as $b \"cp w/lemma w/draft.thy; chmod 600 w/draft.thy\"; as $a \"mv w/draft.thy $file\"",
       "a file in a directory that its group may write, which is not believed"},
      {"1777",
       "as $b \"cp w/lemma group/draft.thy; chmod 600 group/draft.thy\"; as $a \"mv "
       "group/draft.thy "
       "$file\"",
       "a file in a directory that everybody may write, which is not believed"},
  };
  const std::string lemma = R"thy(theory "m_Wrong-lemmas" imports Vanto begin
lemma p: "!!x. ((intless 0 x) ==> (intless x 0))"
  by simp
end
)thy";
  for (const Case& c : cases) {
    const std::string output = shell(fmt::format(
        R"(rm -rf w own group; mkdir -m {} w; chgrp $g w; mkdir -m 2775 group; chgrp $g group
           file=w/m_Wrong-lemmas.thy
           printf 'class Wrong {{ static void m(int x) /*: requires "0 < x" ensures "x < 0" */ {{ }} }}' >w/Wrong.java
           cat >w/lemma <<'EOF'
{}EOF
           {}
           run() {{ as $b "cd $1; \"\$vanto\" -method Wrong.m Wrong.java -usedp proven_lemmas" >out
                   grep -o 'Warning: .*' out; tail -1 out; }}
           run w; mkdir -m 755 own; chown $b own; cp w/Wrong.java own
           as $b "cp w/lemma own/m_Wrong-lemmas.thy"; run own)",
        c.mode, lemma, c.placed));
    // In a directory of `$b`'s own, the same lemma is believed.
    EXPECT_EQ(output, fmt::format("Warning: file m_Wrong-lemmas.thy: The lemma file is not read: "
                                  "m_Wrong-lemmas.thy: {}{}.\n-1=== Verification FAILED.\n"
                                  "0=== Verification SUCCEEDED.\n",
                                  c.refusal, keep))
        << c.mode << " " << c.placed;
  }
}

/// `fresh` makes `top`, root's, that holds `top/w`, a directory of `$b`'s, where `run` runs `$b`'s
/// wrong method with its lemma file `$file`, which `lemma` makes true; `top/mine`, `$b`'s too,
/// which holds `proved`; and `top/S`, of the group, as a group's cache has it, where `$b` has
/// `proved` and `drafts`. `top/lemma` is a draft of a false lemma.
constexpr const char* lemma_layout = R"(file=top/w/m_Wrong-lemmas.thy
  fresh() {{ rm -rf top; mkdir -m 755 top; mkdir -m 2775 top/S; chgrp $g top/S
            mkdir -m 755 top/w top/mine; chown $b top/w top/mine
            as $b "mkdir top/S/proved top/S/drafts top/mine/proved"
            printf 'class Wrong {{ static void m(int x) /*: requires "0 < x" ensures "x < 0" */ {{ }} }}' >top/w/Wrong.java
            printf '%s' '{}' >top/lemma; }}
  run() {{ as $b "cd top/w; \"\$vanto\" -method Wrong.m Wrong.java -usedp proven_lemmas" >out
          grep -o 'Warning: .*' out; tail -1 out; }}
  )";

constexpr const char* false_lemma = R"thy(theory "m_Wrong-lemmas" imports Vanto begin
lemma p: "!!x. ((intless 0 x) ==> (intless x 0))"
  by simp
end
)thy";

TEST_F(OtherUsers, BelievesALemmaFileOnlyWhereNobodyElseMayWriteItOrADirectoryOnItsWay) {
  // Each way in which another user chooses what the lemma file of `$b`'s working directory says,
  // which `$b` would believe, beside its twin: the same lemma in places that are `$b`'s alone.
  struct Case {
    const char* placed;  ///< how the false lemma comes to be read at `$file`
    const char* twin;
    std::string refusal;
  };
  const std::string keep = "; keep it in a directory that no other user may write";
  const std::string file = "m_Wrong-lemmas.thy: ";
  const std::string own = "as $b \"cp top/lemma $file\"";
  const Case cases[] = {
      // `$b`'s file, that others may write: the umask 002 in the group's setgid directory, 666, or
      // an entry of its access control list.
      {"as $b \"umask 002; touch top/S/f; mv top/S/f $file\"; as $a \"cat top/lemma >$file\"",
       own.c_str(),
       file + "a file that its group may write, which is not believed; keep it where no other "
              "user may write it"},
      {"as $b \"touch $file; chmod 666 $file\"; as $c \"cat top/lemma >$file\"", own.c_str(),
       file + "a file that everybody may write, which is not believed; keep it where no other "
              "user may write it"},
      {"as $b \"touch $file; setfacl -m u:$c:rw $file\"; as $c \"cat top/lemma >$file\"",
       own.c_str(),
       fmt::format("{}a file that the user {}c may write, which is not believed; keep it where "
                   "no other user may write it",
                   file, prefix())},
      // `$b`'s own link, to `$b`'s own directory in the group's: another member puts `$b`'s
      // drafts in its place.
      {"as $b \"ln -s ../S/proved/m_Wrong-lemmas.thy $file; cp top/lemma "
       "top/S/drafts/m_Wrong-lemmas.thy\"\n"
       "as $a \"cd top/S; mv proved proved.old; mv drafts proved\"",
       "as $b \"ln -s ../mine/proved/m_Wrong-lemmas.thy $file; cp top/lemma "
       "top/mine/proved/m_Wrong-lemmas.thy\"",
       "../S/proved: a directory in a directory that its group may write, which is not read "
       "through" +
           keep},
      // A directory of `$b`'s that a named user or group may write by its access control list.
      {"as $b \"cp top/lemma $file; setfacl -m u:$c:rwx top/w\"", own.c_str(),
       fmt::format("{}a file in a directory that the user {}c may write, which is not believed{}",
                   file, prefix(), keep)},
      {"as $b \"cp top/lemma $file; setfacl -m g:$g:rwx top/w\"", own.c_str(),
       fmt::format("{}a file in a directory that the group {}g may write, which is not believed{}",
                   file, prefix(), keep)},
  };
  for (const Case& c : cases) {
    const std::string output =
        shell(fmt::format(fmt::runtime(lemma_layout), false_lemma) +
              fmt::format("fresh; {}\nrun; fresh; {}\nrun", c.placed, c.twin));
    EXPECT_EQ(output, fmt::format("Warning: file m_Wrong-lemmas.thy: The lemma file is not read: "
                                  "{}.\n-1=== Verification FAILED.\n"
                                  "0=== Verification SUCCEEDED.\n",
                                  c.refusal))
        << c.placed;
  }
}

TEST_F(OtherUsers, LooksForATheoryBesideTheLemmaFileWhereItsPathEnds) {
  // Isabelle would check the draft under the `Vanto.thy` beside it, not Vanto's: through `$b`'s own
  // link from the working directory to it, it is not believed either.
  const std::string output = shell(
      fmt::format(fmt::runtime(lemma_layout), false_lemma) +
      R"(fresh; as $b "cp top/lemma top/mine/proved/m_Wrong-lemmas.thy; ln -s ../mine/proved/m_Wrong-lemmas.thy $file"
         as $b "touch top/mine/proved/Vanto.thy"; run; as $b "rm top/mine/proved/Vanto.thy"; run)");
  EXPECT_EQ(output,
            "Warning: The lemma file m_Wrong-lemmas.thy is not read: a Vanto.thy stands beside it, "
            "which Isabelle would load in place of Vanto's.\n-1=== Verification FAILED.\n"
            "0=== Verification SUCCEEDED.\n");
}

TEST_F(OtherUsers, WritesThroughNoDirectoryThatAnotherCouldHaveBroughtToItsName) {
  // `$b`'s own link leads to his directory `out` in the group's, but another member has put
  // `$b`'s `keep` in its place, which holds a file of `$b`'s by the name of the output. In `$b`'s
  // own directory the output is written through the same link; a cache in the group's directory
  // itself is stored there, as a group keeps one.
  const std::string output =
      shell(R"(rm -rf top; mkdir -m 755 top; mkdir -m 2775 top/S; chgrp $g top/S
      mkdir -m 755 top/w top/mine; chown $b top/w top/mine; cp Loop.java top/w
      as $b "mkdir top/S/out top/S/keep top/mine/out; echo mine >top/S/keep/Loop.count.armc"
      as $a "cd top/S; mv out out.old; mv keep out"
      through() { as $b "cd top/w; ln -sf ../$1/out/Loop.count.armc .; \"\$vanto\" -armcout -method Loop.count Loop.java -usedp z3" | tail -1; }
      through S; cat top/S/out/Loop.count.armc; through mine; test -s top/mine/out/Loop.count.armc && echo written
      as $b "store top/S/c.xml"; test -s top/S/c.xml && echo stored)");
  EXPECT_EQ(output,
            "Sys_error(\"../S/out: a directory in a directory that its group may write, which is "
            "not written through\")\nmine\n-1=== Verification FAILED.\nwritten\n"
            "status 0\nWarning: Could not find persistent cache: top/S/c.xml\n"
            "0=== Verification SUCCEEDED.\nstored\n");
}

TEST_F(OtherUsers, UsesTheHintsOfNoCoqModuleThatAnotherUserCouldHaveChosen) {
  // In a sticky directory of the group, as a group's TMPDIR is, another member puts a module of
  // hints, which Coq checks and which would decide the verdict; beside it, the same module is
  // `$b`'s own in a directory of his own.
  const std::string output = shell(R"(lib=$(dirname "$vanto")/../lib
      rm -rf top; mkdir -m 755 top top/build; mkdir -m 3775 top/G; chgrp $g top/G
      mkdir -m 755 top/own; chown $b top/own
      printf '%s\n' 'class C { static int right(int i) /*: ensures "-1 <= result" */ { return i * i - 1; } }' >top/build/C.java
      printf '%s\n' 'Require Import Vanto.' 'Lemma square : forall i : Z, -1 <= Z.sub (i * i) 1. Proof. nia. Qed.' \
        '#[export] Hint Resolve square : core.' >top/build/already_proven_right_C.v
      (cd top/build; coqc -Q "$lib" "" already_proven_right_C.v) || echo not compiled
      cp top/build/C.java top/G; cp top/build/C.java top/own
      as $a "cp top/build/already_proven_right_C.vo top/G"; as $b "cp top/build/already_proven_right_C.vo top/own"
      for directory in G own; do
        as $b "cd top/$directory; \"\$vanto\" C.java -method C.right -usedp coq" >out
        grep -o 'Warning: .*' out; tail -1 out
      done)");
  EXPECT_EQ(output,
            fmt::format("Warning: file already_proven_right_C.vo: The hints of the last run are "
                        "left out: already_proven_right_C.vo: a file of another user, {}a, in a "
                        "directory that its group may write, which is not believed; keep it in a "
                        "directory that no other user may write.\n-1=== Verification FAILED.\n"
                        "0=== Verification SUCCEEDED.\n",
                        prefix()));
}

TEST_F(OtherUsers, AFileThatARunMakesGetsTheAccessThatTheDefaultListOfItsDirectoryGives) {
  // The directory of `$b`'s, which everybody may enter, gives the files made in it read and write
  // for `$c` and nothing for the others, whatever the umask: so does every file of the run there.
  const std::string output = shell(R"(rm -rf d; mkdir -m 755 d; chown $b d; cp Loop.java d
      setfacl -d -m u:$c:rw-,g::---,o::--- d
      as $b 'umask 022; cd d; touch touched
             "$vanto" -fenwa -printart -cachefile c.xml -storecache -printvc vc -method Loop.count \
               Loop.java -usedp z3 | tail -1
             "$vanto" -armcout -method Loop.count Loop.java -usedp z3 >/dev/null'
      cd d; rm Loop.java; for file in *; do getfacl -c $file | sed "s/:$c:/:c:/" | tr '\n' ' '; echo $file; done)");
  const std::string list = "user::rw- user:c:rw- group::--- mask::rw- other::---  ";
  EXPECT_EQ(output, fmt::format("0=== Verification SUCCEEDED.\n{0}Loop.count.armc\n{0}art.dot\n"
                                "{0}c.xml\n{0}c.xml.lock\n{0}touched\n{0}vc_Loop_count.vc\n",
                                list));
}

TEST_F(OtherUsers, AStoreLeavesAFileOfTheUsersThatAnotherRenamedToTheLockAsItIs) {
  struct Case {
    const char* content;  ///< of the private file of `$b`'s, which `$a` renames to the lock
    const char* printed;  ///< what the store says, whether it stored, the private file's mode and
                          ///< content, and then the mode of the lock
  };
  const Case cases[] = {
      // Taken, it is left as it is, and a new lock of the cache's group and mode takes its name.
      {"", "0=== Verification SUCCEEDED.\nentries\n600\n660 group\n"},
      {"notes",
       "Warning: Not storing the persistent cache: d/c.xml.lock: not empty, so it is not taken\n"
       "0=== Verification SUCCEEDED.\nnone\n600\nnotes600 group\n"},
  };
  for (const Case& c : cases) {
    // The set-up for a group's cache, where `$b` keeps a private file.
    const std::string output = shell(fmt::format(
        R"(rm -rf d; mkdir -m 2775 d; chgrp $g d
           as $b "echo '<cache/>' >d/c.xml; chmod 664 d/c.xml; printf '{}' >d/own; chmod 600 d/own"
           as $a 'mv d/own d/c.xml.lock'; exec 9<d/c.xml.lock
           as $b 'store d/c.xml'; grep -q '<entry' d/c.xml && echo entries || echo none
           stat -L -c %a /dev/fd/9; cat /dev/fd/9; stat -c '%a %G' d/c.xml.lock | sed "s/ $g$/ group/")",
        c.content));
    EXPECT_EQ(output, std::string("status 0\n") + c.printed) << c.content;
  }
}

TEST_F(OtherUsers, AStoreKeepsTheAccessControlListOfTheCacheForItAndItsLock) {
  // `$c`, of no group, may write the cache of `$b`'s, and the members of its group may only read
  // it: neither the cache nor its lock lets them write.
  const std::string kept = shell(R"(rm -rf d; mkdir -m 755 d; chown $b d
      as $b "echo '<cache/>' >d/c.xml; setfacl -m u:$c:rw-,g::r--,m::rw-,o::--- d/c.xml"
      chgrp $g d/c.xml; as $b 'store d/c.xml'
      for file in c.xml c.xml.lock; do getfacl -c d/$file | sed "s/:$c:/:c:/" | tr '\n' ' '; echo; done
      stat -c %a d/c.xml d/c.xml.lock | tr '\n' ' '; echo
      as $a 'exec 9<d/c.xml.lock' 2>&1 | sed 's/.*: //'
      as $c 'exec 9<>d/c.xml.lock && exec 8<>d/c.xml && echo c may write both')");
  EXPECT_EQ(kept,
            "status 0\n0=== Verification SUCCEEDED.\n"
            "user::rw- user:c:rw- group::r-- mask::rw- other::---  \n"
            "user::rw- user:c:rw- group::--- mask::rw- other::---  \n"
            "660 660 \nPermission denied\nc may write both\n");
  // A member of the group, who may write the cache, cannot keep the list of another's file.
  const std::string refused = shell(R"sh(rm -rf d; mkdir -m 2775 d; chgrp $g d
      as $b "echo '<cache/>' >d/c.xml; setfacl -m u:$c:rw-,g::rw-,m::rw-,o::--- d/c.xml"
      as $a 'store d/c.xml'; getfacl -c d/c.xml | sed "s/:$c:/:c:/" | tr '\n' ' '; echo
      test "$(stat -c %U d/c.xml)" = $b && echo still of b; as $b 'store d/c.xml')sh");
  EXPECT_EQ(refused, fmt::format("status 0\nWarning: Not storing the persistent cache: d/c.xml: a "
                                 "file with an access control list of {}b's, which a file of yours "
                                 "in its place would not keep\n0=== Verification SUCCEEDED.\n"
                                 "user::rw- user:c:rw- group::rw- mask::rw- other::---  \n"
                                 "still of b\nstatus 0\n0=== Verification SUCCEEDED.\n",
                                 prefix()));
}

TEST_F(OtherUsers, AStoreGivesTheCacheAndItsLockNoListThatTheirDirectoryGivesNewFiles) {
  // The group's cache has no access control list, and its directory, where each member stores in
  // turn, gives one to every file made in it, the draft and the lock among them: for `$c`, who may
  // write neither the directory nor the cache, or for the group itself. The cache and its lock
  // keep the access of a cache and a lock in a directory without such a list.
  for (const char* list : {"", "setfacl -d -m u:$c:rw d", "setfacl -d -m g:$g:rwx d"}) {
    const std::string output = shell(fmt::format(
        R"(rm -rf d; mkdir -m 2775 d; chown $b:$g d
           as $b "umask 002; echo '<cache/>' >d/c.xml"; {}
           for member in $b $a $b; do as $member 'umask 002; store d/c.xml'; done
           for file in c.xml c.xml.lock; do
             getfacl -c d/$file | tr '\n' ' '; stat -c '%a %G' d/$file | sed "s/ $g$/ group/"
           done
           grep -q '<entry' d/c.xml && echo entries)",
        list));
    EXPECT_EQ(output,
              "status 0\n0=== Verification SUCCEEDED.\n"
              "status 0\n0=== Verification SUCCEEDED.\n"
              "status 0\n0=== Verification SUCCEEDED.\n"
              "user::rw- group::rw- other::r--  664 group\n"
              "user::rw- group::rw- other::---  660 group\nentries\n")
        << list;
  }
}

TEST_F(OtherUsers, StoresOnlyWhereItMayWriteTheCacheAndReplaceIt) {
  struct Case {
    const char* directory;  ///< its owner and mode
    const char* cache;      ///< its owner and mode, of the group
    const char* storer;
    std::string printed;
  };
  const std::string another = fmt::format(
      "Warning: Not storing the persistent cache: d/c.xml: a file of another user, {}a, in a "
      "directory ",
      prefix());
  const Case cases[] = {
      {"$b 755", "$b 444", "$b",
       "Warning: Not storing the persistent cache: d/c.xml: Permission denied\n"
       "0=== Verification SUCCEEDED.\nnone $b 444\n"},
      // Only the owner of a file may rename over it in a sticky directory.
      {"$a 3775", "$a 664", "$b",
       "Warning: Not storing the persistent cache: d/c.xml: Operation not permitted: the directory "
       "is sticky and the file belongs to another user, so only its owner can replace it\n"
       "0=== Verification SUCCEEDED.\nnone $a 664\n"},
      // The way for a group to share a cache.
      {"$a 2775", "$a 664", "$b", "0=== Verification SUCCEEDED.\nentries $b 664\n"},
      // A file that another user made where everybody may, or in a directory of his, is not
      // taken for the cache, and its owner would get the new one.
      {"root 1777", "$a 666", "root",
       another + "that everybody may write, which is not replaced\n"
                 "0=== Verification SUCCEEDED.\nnone $a 666\n"},
      {"$a 755", "$a 644", "root",
       another + fmt::format("of another user, {}a, which is not replaced\n"
                             "0=== Verification SUCCEEDED.\nnone $a 644\n",
                             prefix())},
  };
  for (const Case& c : cases) {
    const std::string output = shell(fmt::format(
        R"sh(set -- {0} {1}; rm -rf d; mkdir d; chown $1:$g d; chmod $2 d
           as $3 "echo '<cache/>' >d/c.xml; chmod $4 d/c.xml"; chgrp $g d/c.xml
           as {2} 'store d/c.xml'; grep -q '<entry' d/c.xml && echo -n entries || echo -n none
           test "$(stat -c %G d/c.xml)" = $g || echo -n ' not of the group'
           stat -c ' %U %a' d/c.xml | sed "s/ $a / \$a /; s/ $b / \$b /")sh",
        c.directory, c.cache, c.storer));
    EXPECT_EQ(output, "status 0\n" + c.printed) << c.directory << " " << c.cache;
  }
}

}  // namespace
}  // namespace vanto
