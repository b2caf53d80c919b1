// The persistent cache and the other files that a run writes by name, in directories that several
// users share, with what another user can leave at their names.
#include <gmock/gmock.h>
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
    // `store FILE` prints the status, the warnings, what is said of the lock and the verdict of a
    // run that stores into the cache FILE; its whole output is in `$out`.
    directory_.write("functions", fmt::format(R"(exec 2>&1; out=$PWD/out-$(id -un) vanto='{}'
      export TMPDIR=$PWD/tmp-$(id -un); mkdir -p $TMPDIR
      store() {{ timeout 30 "$vanto" -fenwa -cachefile "$1" -storecache -method Loop.count \
                   Loop.java -usedp z3 >$out; echo status $?; grep -o 'Warning: .*\|Waiting .*' $out
                 tail -1 $out; }}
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

/// Sets fs.protected_symlinks for the length of a scope.
class ProtectedSymlinks {
 public:
  explicit ProtectedSymlinks(std::string_view value) : old_(Util::read_file(path)) {
    Util::write_file(path, value);
  }
  ~ProtectedSymlinks() {
    try {
      Util::write_file(path, old_);
    } catch (const SystemError&) {
      ADD_FAILURE() << "fs.protected_symlinks is not restored to " << old_;
    }
  }
  ProtectedSymlinks(const ProtectedSymlinks&) = delete;
  ProtectedSymlinks& operator=(const ProtectedSymlinks&) = delete;

  static constexpr const char* path = "/proc/sys/fs/protected_symlinks";

 private:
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

TEST_F(OtherUsers, StoresThroughNoLinkOfAnotherUserInAnyDirectory) {
  if (::access(ProtectedSymlinks::path, W_OK) != 0) GTEST_SKIP() << "No fs.protected_symlinks.";
  // The system protects the links of a sticky directory that all may write only with the setting,
  // and never those of a group's directory.
  for (const char* protect : {"0", "1"}) {
    const ProtectedSymlinks protect_links(protect);
    for (const char* mode : {"1777", "2775"}) {
      // In `pub`, `$a` names a file of `$b`'s and one that `$b` has not made; `$b` names his own.
      const std::string output = shell(fmt::format(
          R"(rm -rf pub home; mkdir -m {} pub; chgrp $g pub; mkdir home; chown $b home
             as $b ': >home/empty.conf'
             as $a 'ln -s ../home/empty.conf pub/c.xml; ln -s ../home/made.rc pub/d.xml'
             as $b 'ln -s ../home/mine.xml pub/e.xml'
             for link in c d e; do as $b "store pub/$link.xml"; done
             find home -type f -size +0 -o -name '*.lock' -o -name made.rc | sort)",
          mode));
      for (const char* link : {"c", "d"}) {
        EXPECT_THAT(output, testing::HasSubstr(fmt::format(
                                "Warning: Not storing the persistent cache: pub/{}.xml: a symbolic "
                                "link of another user, {}a, which is not written through\n"
                                "0=== Verification SUCCEEDED.\n",
                                link, prefix())))
            << mode << " " << protect;
      }
      // Only the link of `$b`'s own is followed, and its cache made where it points.
      EXPECT_THAT(output, testing::EndsWith("Verification SUCCEEDED.\nhome/mine.xml\n"
                                            "home/mine.xml.lock\n"))
          << mode << " " << protect;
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

TEST_F(OtherUsers, OutputsInAGroupsDirectoryFollowNoLinkOfAnotherMember) {
  // In the project's directory, `$a` puts links to a file of `$b`'s at the names of the drawing of
  // the shape analysis and of the ARMC export.
  const std::string output = shell(R"(mkdir -m 2775 project; chgrp $g project; cp Loop.java project
      mkdir home; chown $b home; as $b 'echo mine >home/victim'
      for name in art.dot Loop.count.armc; do as $a "ln -s ../home/victim project/$name"; done
      for options in '-fenwa -printart' -armcout; do
        as $b "cd project; \"\$vanto\" $options -method Loop.count Loop.java -usedp z3 | tail -2"
      done
      cat home/victim)");
  for (const char* name : {"art.dot", "Loop.count.armc"}) {
    EXPECT_THAT(output, testing::HasSubstr(fmt::format(
                            "Vanto exception thrown:\nSys_error(\"{}: a symbolic link of another "
                            "user, {}a, which is not written through\")\n",
                            name, prefix())));
  }
  EXPECT_THAT(output, testing::EndsWith("\nmine\n"));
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
