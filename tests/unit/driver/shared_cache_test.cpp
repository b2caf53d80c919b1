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
  for (const char* make : {"mkfifo c.xml.lock", "mkfifo fifo; ln -s fifo c.xml.lock"}) {
    EXPECT_EQ(shell(fmt::format("rm -f c.xml.lock fifo; {}; store c.xml; test -e c.xml || echo no "
                                "cache",
                                make)),
              "status 0\n"
              "Warning: Could not find persistent cache: c.xml\n"
              "Warning: Not storing the persistent cache: c.xml.lock: not a regular file\n"
              "0=== Verification SUCCEEDED.\nno cache\n")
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

/// Two users, `$a` and `$b`, of a group `$g`, made for the test suite and removed after it.
class OtherUsers : public SharedCache {
 protected:
  static void SetUpTestSuite() {
    if (::geteuid() != 0) return;
    made_ = Util::run_command(fmt::format("groupadd {0}g && useradd -M -G {0}g {0}a && "
                                          "useradd -M -G {0}g {0}b",
                                          prefix())) == 0;
  }
  static void TearDownTestSuite() {
    if (::geteuid() != 0) return;
    Util::run_command(fmt::format("userdel {0}a; userdel {0}b; groupdel {0}g", prefix()));
  }

  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "Only root may make the users that share a cache.";
    if (!made_) GTEST_SKIP() << "useradd could not make the users that share a cache.";
  }

  std::string shell(const std::string& commands) const {
    return SharedCache::shell(fmt::format("a={0}a b={0}b g={0}g\n{1}", prefix(), commands));
  }

  /// The names of the users and of the group begin with this.
  static std::string prefix() { return fmt::format("vsc{}", ::getpid()); }

  static inline bool made_ = false;
};

TEST_F(OtherUsers, StoresThroughNoLinkThatAnotherUserCouldHaveBroughtToItsName) {
  if (!LinkProtection::settable("protected_symlinks")) GTEST_SKIP() << "No fs.protected_symlinks.";
  // Without the kernel's protection of hard links, `$a` may give a link of `$b`'s a second name.
  const LinkProtection hard_links("protected_hardlinks", "0");
  const std::string other = fmt::format("a symbolic link of another user, {}a", prefix());
  const std::string second =
      "a symbolic link with a second name in a directory that other users "
      "may write";
  const std::string shared = "a symbolic link in a directory that other users may write";
  struct Case {
    const char* mode;
    std::vector<std::string> refusals;  ///< of c, d, e, f and g
    const char* followed;
  };
  // In a sticky directory only a link of `$b`'s own, by one name, is followed. Where `$a` may
  // rename the entries, he may bring any link to the name: none is followed.
  const Case cases[] = {
      {"1777", {other, other, "", second, ""}, "home/mine.xml\nhome/mine.xml.lock\n"},
      {"2775", {shared, shared, shared, shared, shared}, ""},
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
      for (std::size_t i = 0; i < c.refusals.size(); ++i) {
        if (c.refusals[i].empty()) continue;
        EXPECT_THAT(output, testing::HasSubstr(fmt::format(
                                "Warning: Not storing the persistent cache: pub/{}.xml: {}, "
                                "which is not written through\n0=== Verification SUCCEEDED.\n",
                                char('c' + i), c.refusals[i])))
            << c.mode << " " << protect << " " << char('c' + i);
      }
      EXPECT_THAT(output, testing::EndsWith(std::string("Verification SUCCEEDED.\n") + c.followed))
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

TEST_F(OtherUsers, OutputsInAGroupsDirectoryGoThroughNoLinkAndIntoNoFileWithASecondName) {
  if (!LinkProtection::settable("protected_hardlinks"))
    GTEST_SKIP() << "No fs.protected_hardlinks.";
  // Without the kernel's protection, `$a` may give a file of `$b`'s that he may not read a name.
  const LinkProtection hard_links("protected_hardlinks", "0");
  struct Case {
    const char* placed;  ///< what `$a` puts at the names of the outputs
    const char* refusal;
  };
  const Case cases[] = {
      {"as $a \"ln -s ../home/victim project/$name\"",
       "a symbolic link in a directory that other users may write, which is not written through"},
      // A link of `$b`'s own, which `$a` renames.
      {"as $b \"ln -s ../home/victim project/$name.link\"; as $a \"mv project/$name.link "
       "project/$name\"",
       "a symbolic link in a directory that other users may write, which is not written through"},
      {"as $a \"ln home/victim project/$name\"",
       "a file with a second name in a directory that other users may write, which is not written "
       "into"},
  };
  for (const Case& c : cases) {
    // The drawing of the shape analysis and the ARMC export, in the project's directory.
    const std::string output = shell(fmt::format(
        R"(rm -rf project home; mkdir -m 2775 project; chgrp $g project; cp Loop.java project
           mkdir home; chown $b home; as $b 'echo mine >home/victim; chmod 600 home/victim'
           for name in art.dot Loop.count.armc; do {}; done
           for options in '-fenwa -printart' -armcout; do
             as $b "cd project; \"\$vanto\" $options -method Loop.count Loop.java -usedp z3 | tail -2"
           done
           cat home/victim; stat -c %a home/victim)",
        c.placed));
    for (const char* name : {"art.dot", "Loop.count.armc"}) {
      EXPECT_THAT(output, testing::HasSubstr(fmt::format(
                              "Vanto exception thrown:\nSys_error(\"{}: {}\")\n", name, c.refusal)))
          << c.placed;
    }
    EXPECT_THAT(output, testing::EndsWith("\nmine\n600\n")) << c.placed;
  }
}

TEST_F(OtherUsers, StoresOnlyWhereItMayWriteTheCacheAndReplaceIt) {
  struct Case {
    const char* owner;
    const char* directory;
    const char* cache;
    const char* printed;
  };
  const Case cases[] = {
      {"$b", "755", "444",
       "Warning: Not storing the persistent cache: d/c.xml: Permission denied\n"
       "0=== Verification SUCCEEDED.\nnone 444\n"},
      // Only the owner of a file may rename over it in a sticky directory.
      {"$a", "3775", "664",
       "Warning: Not storing the persistent cache: d/c.xml: Operation not permitted: the directory "
       "is sticky and the file belongs to another user, so only its owner can replace it\n"
       "0=== Verification SUCCEEDED.\nnone of the group 664\n"},
      // The way for a group to share a cache.
      {"$a", "2775", "664", "0=== Verification SUCCEEDED.\nentries of the group 664\n"},
  };
  for (const Case& c : cases) {
    const std::string output = shell(fmt::format(
        R"sh(rm -rf d; mkdir d; chown {0}:$g d; chmod {1} d
           as {0} "echo '<cache/>' >d/c.xml; chmod {2} d/c.xml"
           as $b 'store d/c.xml'; grep -q '<entry' d/c.xml && echo -n entries || echo -n none
           test "$(stat -c %G d/c.xml)" = $g && echo -n ' of the group'; stat -c ' %a' d/c.xml)sh",
        c.owner, c.directory, c.cache));
    EXPECT_EQ(output, std::string("status 0\n") + c.printed) << c.directory << " " << c.cache;
  }
}

}  // namespace
}  // namespace vanto
