// The caching dispatcher, its prover groups and the persistent cache.
#include <fmt/core.h>
#include <gmock/gmock.h>
#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>

#include "decision/cached_decider.h"
#include "decision/chain_query.h"
#include "decision/set_trie.h"
#include "form/builders.h"
#include "form/heap_fields.h"
#include "form/parse_form.h"
#include "form/print_form.h"
#include "stand_in.h"
#include "support/formulas.h"
#include "support/output.h"
#include "support/settings.h"
#include "util/files.h"
#include "util/forked_copy.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto {
namespace {

using namespace CachedDecider;
using namespace PersistentCache;
using test::formula, test::sequent;
using testing::ElementsAre, testing::HasSubstr;

TEST(SetTrie, AgreesWithInclusion) {
  // Bit i stands for the element i, so 0b10110 gives {1, 2, 4}, in ascending order.
  const auto members = [](unsigned bits) {
    return Util::filter(std::vector{0, 1, 2, 3, 4}, [&](int i) { return (bits >> i & 1) != 0; });
  };
  SetTrie trie;
  std::vector<unsigned> stored;
  // The empty set is inserted last, because from then on every query has a stored subset.
  for (unsigned bits : {0b10110u, 0b00110u, 0b01001u, 0b11000u, 0b00111u, 0u}) {
    trie.insert(members(bits));
    stored.push_back(bits);
    for (unsigned s = 0; s < 32; ++s) {
      using std::ranges::any_of;
      // `t & ~s` keeps the elements of t that s lacks, so zero means that t is a subset of s. The
      // second check has the roles swapped.
      EXPECT_EQ(trie.exists_subset(members(s)),
                any_of(stored, [&](unsigned t) { return (t & ~s) == 0; }));
      EXPECT_EQ(trie.exists_superset(members(s)),
                any_of(stored, [&](unsigned t) { return (s & ~t) == 0; }));
    }
  }
  EXPECT_EQ(trie.stats().entries, 6);
  // The result lists where membership changes: 0 to 2 are in, 3 is out, 5 is in again and 7 is
  // out.
  EXPECT_THAT(trans_from_set(std::vector{0, 1, 2, 5, 6}), ElementsAre(3, 5, 7));
}

// Sets count repetitions here. {3, 3} is no subset of {0, 3, 9}, which has one 3 only, and storing
// {1} twice neither gives {1, 1} nor a second entry.
TEST(SetTrie, CountsRepeatedElementsAndShowsItsShape) {
  SetTrie trie;
  for (const std::vector<int>& set : {std::vector{3, 3}, {1, 2}, {1}, {1}}) trie.insert(set);
  EXPECT_FALSE(trie.exists_subset(std::vector{0, 3, 9}));
  EXPECT_TRUE(trie.exists_subset(std::vector{0, 3, 3}));
  EXPECT_TRUE(trie.exists_superset(std::vector{3}));
  EXPECT_FALSE(trie.exists_superset(std::vector{1, 1}));
  // A node reads as element, sets with it, sets without it. R marks a stored set that ends there
  // and L that there is none. So the R in `N (3, R, L)` is {3, 3}, and the L beside it says that
  // {3} was not stored. The four nodes and the longest chain of three are the size and depth
  // below.
  EXPECT_EQ(trie.to_string(), "N (1, N (2, R, R), N (3, N (3, R, L), L))");
  const auto [size, depth, entries] = trie.stats();
  EXPECT_THAT((std::vector{size, depth, entries}), ElementsAre(4, 3, 3));
}

// Every key gets a renaming of its own, so two queries can only agree by their canonical form and
// not by names left from an earlier one.
std::optional<Form> key(const char* query) {
  Renaming renaming;
  return key_from_query({}, renaming, formula(query));
}

TEST(CacheKey, IsCanonical) {
  // The key holds the assumptions and the negated goal: `a < 3` turns into `~ (var_2_1 < 3)`, so
  // `a` is `var_2_1` and `b` is `var_2_2`. The first number keeps variables of different types
  // apart, and nothing of the original names is left.
  EXPECT_EQ(key("x : S & b < a & y ~= null --> a < 3"),
            formula("[| var_3_1 : (var_0_1 :: universe set); ~ (var_1_1 :: obj) = null;"
                    "   ~ (var_2_1 :: int) < 3; (var_2_2 :: int) < (var_2_1 :: int) |]"));
  // The goal is the assumption with its sides swapped, so assumptions and negated goal contradict
  // each other and the key collapses to False.
  EXPECT_EQ(key("p x & x..f = y --> y = x..f"), formula("False"));
  // Neither the order of the conjuncts nor the names of fields and variables, free or bound, make
  // a difference.
  EXPECT_EQ(key("tree [f] & (ALL x. x..f ~= a) --> b < 0"),
            key("(ALL y. y..g ~= c) & tree [g] --> d < 0"));
  EXPECT_EQ(alpha_rename(formula("ALL x. r x y")), alpha_rename(formula("ALL u. s u v")));
}

// The cache file holds keys as text. A key that came back with another type or shape would no
// longer be found, or would answer a different query.
TEST(CacheKey, ReadsBackAsItself) {
  for (const char* query : {"(f :: obj => int) (h 1) ~= f (h 2)", "ALL (x :: int set). x <= S",
                            "(A :: obj => int => obj) a 1 ~= (p :: 'a)", "card {x. x : S} = n"}) {
    const std::optional<Form> k = key(query);
    ASSERT_TRUE(k) << query;
    EXPECT_EQ(ParseForm::parse_formula(PrintForm::wr_form(*k)), *k) << query;
  }
}

TEST(CacheKey, KeepsDifferentQueriesApart) {
  EXPECT_NE(key("(g :: obj => int) (h 1) ~= g (h 2) --> g (h 3) = g (h 2)"),
            key("(g :: bool => int) (h 1) ~= g (h 2) --> g (h 3) = g (h 2)"));
  // Two different values certainly exist among the booleans, but among objects this depends on
  // their number.
  EXPECT_NE(key("EX (x :: obj) y. x ~= y"), key("EX (x :: bool) y. x ~= y"));
  // Integers are totally ordered while inclusion of sets is not, so only the first query is valid
  // although both are written alike.
  EXPECT_NE(key("(x :: int) <= y | y <= x"), key("(x :: objset) <= y | y <= x"));
  // Of three booleans two must be equal, which does not hold for three objects. A shared entry
  // would carry the proof over to a false claim.
  EXPECT_NE(key("(x :: bool) = y | y = z | x = z"), key("(x :: obj) = y | y = z | x = z"));
  // `pointsto` and `trancl_pt` have a meaning to the provers and must not be renamed like the
  // unknown `q`.
  EXPECT_NE(key("pointsto A f B"), key("q A f B"));
  EXPECT_NE(key("trancl_pt r a b"), key("q r a b"));
  // `C.x` and `C_x` are different variables that can look alike in print. Merged, the first query
  // would become as trivial as the second.
  EXPECT_NE(key("(C.x :: int) <= C_x"), key("(C_x :: int) <= C_x"));
}

TEST(CacheKey, KeepsWhatProversAssumeOfJavaFields) {
  // With `Node.next` known as a heap field, its name and that of its class have to survive in the
  // key, because provers may use facts about it that hold for no arbitrary function.
  ScopedValue fields(FormUtil::heap_fields, NameSet(Idents{"Node.next"}));
  EXPECT_NE(key("Node.next null = null"), key("(ghost :: obj => obj) null = null"));
  EXPECT_NE(key("pointsto Node Node.next T & a ~: Node --> Node.next a = null"),
            key("pointsto S Node.next T & a ~: S --> Node.next a = null"));
}

/// An abstract value is a lower bound for `n`.
using Bounds = Make<int>;

Bounds make_service() {
  // Tells whether the first bound implies the second: `7 <= n` implies `5 <= n`, so a proof found
  // under 5 also serves under 7, while a failure carries over in the other direction.
  return Bounds([](int p, int q) { return p >= q; });
}

Bounds::Context at_least(int bound) {
  // The function turns a bound into the formula that the provers get to see, `k <= n`.
  return {bound, [](int k) { return FormUtil::mk_lteq(FormUtil::mk_int(k), formula("n")); }};
}

// Its reading ignores the value, so nothing is known about `n`, whatever the number says.
const Bounds::Context anything{0, [](int) { return Form(); }};

class Cache : public testing::Test {
 protected:
  /// Runs `queries` as a new run of the verifier would, and gives what it prints.
  static std::string in_new_process(const std::function<void(Bounds&)>& queries) {
    return test::output_of([&] {
      // The queries run in a forked child that inherits the settings of the test. What they put
      // into the cache in memory or change in the settings dies with that child, so the file is
      // all that one run can pass to the next.
      UnixUtil::ForkedCopy([&] {
        Bounds service = make_service();
        queries(service);
        return "";
      }).answer();
    });
  }

  /// Prints Y or N, and an exclamation mark if the provers were asked.
  static void ask(Bounds& service, const char* question,
                  const Bounds::Context& context = anything) {
    // If the number of hits is the same after the question, no entry has answered it.
    const int hits = service.stats().cache_hits;
    Util::voice().amsg(service.decide(context, formula(question)) ? "Y" : "N");
    if (service.stats().cache_hits == hits) Util::voice().amsg("!");
  }

  // Must be declared before `file_`, whose initial value is a path in this directory.
  const test::ScratchDirectory directory;

 private:
  ScopedValue<std::string> file_{CmdLine::cache_file, directory.path("cache.xml")};
  ScopedValue<std::vector<CmdLine::UsedProver>> provers_{CmdLine::used_provers, {{"z3"}}};
};

TEST_F(Cache, CarriesAnswersOverAlongTheOrderOfContexts) {
  EXPECT_EQ(in_new_process([](Bounds& service) {
              // The proof for 7 answers 7 and 9, but not the weaker 6. The failure for 2 answers
              // 1, but not the stronger 3. So four of the seven questions reach the provers.
              for (int bound : {7, 7, 9, 6, 2, 1, 3}) ask(service, "5 < n", at_least(bound));
              // The same abstract value, read in another way.
              ask(service, "5 < n", {9, anything.formula_of});
              // The row holds one result for each question that was asked: those for 7, 6, 2 and 3
              // and the one with the other reading make 5.
              Util::voice().amsg(std::to_string(service.max_row_length()));
              service.clear_cache();
              // Still answered without the provers, although the service has just been cleared.
              // Only with caching switched off, below, are they asked again.
              ask(service, "5 < n", at_least(7));
              // Needs no restoring, since it happens in the child process.
              CmdLine::caching = false;
              ask(service, "5 < n", at_least(7));
            }),
            "Y!YYY!N!NN!N!5YY!");
}

// `a + 0` makes `a` and `b` integers without an annotation. For them one of the two orders must
// hold, but of two sets neither need include the other, so the proofs above must not answer the
// third question.
TEST_F(Cache, TellsSetsFromIntegers) {
  EXPECT_EQ(in_new_process([](Bounds& service) {
              ask(service, "~ (a + 0 <= b) --> b <= a + 0");
              ask(service, "~ ((a :: int) <= b) --> b <= a");
              ask(service, "null : A & ~ (A <= B) --> B <= A");
            }),
            "Y!Y!N!");
}

TEST_F(Cache, LetsNoFailureAnswerTheEvidentlyValidQueries) {
  EXPECT_EQ(in_new_process([](Bounds& service) {
              // All evidently valid queries share one key, as tested above for this very formula.
              // A failure stored under it would answer N to each of them, so these two insertions
              // must have no effect on the question.
              insert_query({}, formula("p x & x..f = y --> y = x..f"), Undecided{{"Z3"}});
              insert_query({}, formula("(c :: int) <= c"), Decided{false, "Z3"});
              ask(service, "(a :: int) <= a");
            }),
            "Y!");
}

TEST_F(Cache, KeepsNoFailureOfAProverThatCouldNotRun) {
  const std::optional<std::string> z3 = Util::find_program("z3");
  ASSERT_TRUE(z3);
  // The first call leaves a marker file, swallows its input and fails with an error, and once the
  // marker exists the real program runs. The second question must therefore be asked again and
  // succeed, which a stored failure would prevent.
  const test::StandIns stand_ins;
  // Out of memory once, and then the real z3.
  stand_ins.write_script(
      "z3", fmt::format("if [ -e {0} ]; then exec {1} \"$@\"; fi; touch {0}; cat >/dev/null; echo "
                        "'(error \"out of memory\")' >&2; exit 101",
                        stand_ins.path("said"), *z3));
  EXPECT_THAT(in_new_process([](Bounds& service) {
                ask(service, "5 < n", at_least(7));
                ask(service, "5 < n", at_least(7));
                service.store_persistent_cache();
              }),
              testing::EndsWith("N!Y!"));
  EXPECT_THAT(directory.read("cache.xml"), testing::Not(HasSubstr("unknown")));
}

TEST_F(Cache, KeepsTheSizesOfTwoUniversesApart) {
  EXPECT_EQ(in_new_process([](Bounds& service) {
              // There are two booleans, so this proof is right, but it says nothing about the
              // number of objects. The two keys differ only in the type of the universal set.
              insert_query({}, formula("card (UNIV :: bool set) <= 2"), Decided{true, "Z3"});
              ask(service, "card (UNIV :: obj set) <= 2");
            }),
            "N!");
}

TEST_F(Cache, AnswersFromTheFileInALaterRun) {
  in_new_process([](Bounds& service) {
    ask(service, "a < b & b < c & c < 9 --> a < c");
    ask(service, "a < b & b < c --> c < 0");
    // Evidently valid, so it gets no entry and the file ends at number 2. Storing a second time
    // must not add anything either.
    ask(service, "a < b --> a < b");
    service.store_persistent_cache();
    service.store_persistent_cache();
  });
  const std::string file = directory.read("cache.xml");
  EXPECT_THAT(file, HasSubstr("<entry number=\"2\" minimized=\"true\" hits=\"0\">"));
  EXPECT_THAT(file, testing::Not(HasSubstr("number=\"3\"")));

  EXPECT_THAT(in_new_process([](Bounds& service) {
                load_cache();
                ask(service, "x < y & y < z & z < 9 --> x < z");
                // The stored proof was minimized and no longer mentions `c < 9`, so it also covers
                // `c < 7`.
                ask(service, "a < b & b < c & c < 7 --> a < c");
                ask(service, "a < b & b < c --> c < 0");
                // Has fewer assumptions than the query that failed, so it must fail as well and no
                // prover is needed.
                ask(service, "a < b --> c < 0");
                // Has one more assumption than the failed query, so the failure proves nothing
                // about it. The provers are asked and find the assumptions contradictory.
                ask(service, "a < b & b < c & c < a --> c < 0");
                service.store_persistent_cache();
              }),
              testing::EndsWith("Cache entries: 1\nYYNNY!"));
  EXPECT_THAT(directory.read("cache.xml"), testing::ContainsRegex("number=\"3\".*number=\"2\""));
}

// The path may point to some other file of the user. Text that is not XML, broken XML and XML with
// another root must all be reported and left as they are, never overwritten by a store.
TEST_F(Cache, LeavesAFileAloneThatIsNoCache) {
  for (const char* text : {"class Precious {}", "<cache><entry>", "<project/>"}) {
    directory.write("cache.xml", text);
    EXPECT_THAT(in_new_process([](Bounds& service) {
                  ask(service, "a < b");
                  service.store_persistent_cache();
                }),
                HasSubstr("is not a cache file"));
    EXPECT_EQ(directory.read("cache.xml"), text);
  }
  // Assigned directly, as `file_` puts the former value back when the test ends.
  CmdLine::cache_file = "";
  EXPECT_THAT(in_new_process([](Bounds& service) { service.store_persistent_cache(); }),
              HasSubstr("no file is given"));
}

TEST_F(Cache, ReportsDamageAndReadsTheRest) {
  const auto load = [] { return in_new_process([](Bounds&) { load_cache(); }); };
  EXPECT_THAT(load(), HasSubstr("Could not find persistent cache: "));
  directory.write("cache.xml", "<cache><entry>");
  EXPECT_THAT(load(), HasSubstr("Could not parse persistent cache: "));

  const std::string proof = "<prover name='Z3' status='valid'/></entry>";
  // Each entry has one defect: a bad value for `minimized`, an empty key, a key that does not
  // parse, a prover without a status. The good entry behind it has to load all the same, which the
  // count of 1 shows.
  for (const std::string& broken :
       {"<entry minimized='yes'><key>p</key>" + proof, "<entry><key/>" + proof,
        "<entry><key>((</key>" + proof, "<entry><key>p</key><prover name='Z3'/>" + proof}) {
    directory.write("cache.xml", "<cache>" + broken + "<entry><key>q</key>" + proof + "</cache>");
    EXPECT_THAT(load(), HasSubstr("Ignoring broken entry in persistent cache\n"
                                  "Cache size: 1\nCache depth: 1\nCache entries: 1\n"));
  }
}

/// Stores an undecided entry for each of the queries, all at once.
void store_undecided(const std::vector<std::string>& queries) {
  for (const std::string& query : queries) insert_query({}, formula(query), Undecided{{"Z3"}});
  store_cache([](const Entry&) { return true; });
}

/// The names in the directory, but for the cache and its lock.
std::vector<std::string> others_beside_cache(const test::ScratchDirectory& directory) {
  std::vector<std::string> names;
  for (const auto& file : std::filesystem::directory_iterator(directory.path())) {
    const std::string name = file.path().filename();
    if (name != "cache.xml" && name != "cache.xml.lock") names.push_back(name);
  }
  return names;
}

TEST_F(Cache, SurvivesADeathInTheMiddleOfStoring) {
  directory.write("cache.xml", "<cache/>");
  // The limit and the handler are set in the child, so the test process itself can go on writing.
  in_new_process([](Bounds& service) {
    insert_query({}, formula("a < b"), Undecided{{"Z3"}});
    // The first write beyond this size kills the process by SIGKILL, which leaves its draft.
    std::signal(SIGXFSZ, [](int) { ::raise(SIGKILL); });
    // Forty bytes are too few for a file with an entry, so the store is cut off in the middle. The
    // old cache must be untouched then, with the half-written text in a file of its own.
    const rlimit size{40, 40};
    ::setrlimit(RLIMIT_FSIZE, &size);
    service.store_persistent_cache();
  });
  EXPECT_EQ(directory.read("cache.xml"), "<cache/>");
  // The draft has a random part in its name, so just its pattern is compared.
  ASSERT_THAT(others_beside_cache(directory),
              ElementsAre(testing::MatchesRegex("cache\\.xml\\.[0-9a-f]{6}\\.tmp")));

  // The next store removes it, and a SIGTERM while storing leaves no draft in the first place.
  in_new_process([](Bounds&) {
    std::signal(SIGXFSZ, [](int) { ::raise(SIGTERM); });
    // Has to come before the limit is set, since this store must succeed.
    store_undecided({"a < b"});
    const rlimit size{40, 40};
    ::setrlimit(RLIMIT_FSIZE, &size);
    store_undecided({"c < d"});
  });
  // The first store of that process is kept whole, and the interrupted one has left no trace of `c
  // < d`.
  EXPECT_THAT(directory.read("cache.xml"),
              testing::AllOf(HasSubstr("number=\"1\""), testing::Not(HasSubstr("number=\"2\""))));
  EXPECT_THAT(others_beside_cache(directory), ElementsAre());
}

TEST_F(Cache, KeepsWhatTwoRunsStoreAtOnce) {
  // The many old entries make each store slow enough that the two are likely to meet. A run that
  // wrote back only what it had read earlier would then wipe out the entries of the other.
  constexpr int old_entries = 20000, new_entries = 30;
  std::string old = "<cache>";
  for (int i = 0; i < old_entries; ++i) {
    old += fmt::format("<entry><key>p_{0} (var_0_1 :: int)</key><query>p_{0} x</query>", i);
    old += "<prover name='Z3' status='invalid'/></entry>";
  }
  directory.write("cache.xml", old + "</cache>");

  // Both wait for the end of this pipe, so that their stores overlap.
  UnixUtil::Pipe start = UnixUtil::make_pipe();
  const auto run = [&](int first) {
    // `first` is copied because it is a parameter of `run` and is gone when the returned function
    // is called.
    return [&, first] {
      // The child inherits the write end too. Reading ends only when every copy is closed, so
      // without this line it would wait for itself forever.
      start.write_end.close();
      for (std::string ignored; start.read_end.read_some(ignored);) {
      }
      std::vector<std::string> queries;
      for (int i = first; i < first + new_entries; ++i) queries.push_back(fmt::format("a < {}", i));
      store_undecided(queries);
      return "";
    };
  };
  test::output_of([&] {
    UnixUtil::ForkedCopy one(run(0)), other(run(new_entries));
    // Closed after both children exist, which releases them at the same moment.
    start.write_end.close();
    one.answer();
    other.answer();
  });
  const std::string file = directory.read("cache.xml");
  // Collecting the numbers makes a failure show which entries are missing, and so which of the
  // runs has lost them: 0 to 29 belong to the first, 30 to 59 to the second.
  std::vector<int> lost;
  for (int i = 0; i < 2 * new_entries; ++i) {
    if (file.find(fmt::format("<query>(intless a {})</query>", i)) == file.npos) lost.push_back(i);
  }
  EXPECT_THAT(lost, ElementsAre());
  // The highest number is 20000 + 2 * 30 = 20060, so the old entries were counted on and not
  // replaced.
  EXPECT_NE(file.find(fmt::format("number=\"{}\"", old_entries + 2 * new_entries)), file.npos);
}

TEST_F(Cache, SaysWhyItCannotUseTheFileAndLeavesItAlone) {
  // Somewhere that everybody may reach, for the part that a user who is not root plays.
  const test::ScopedEnvironment public_tmp("TMPDIR", "/tmp");
  // Hides the directory of the fixture, which was made before `TMPDIR` was changed. The setting
  // for the file is therefore replaced as well.
  const test::ScratchDirectory directory;
  const std::string path = directory.path("cache.xml");
  const ScopedValue file(CmdLine::cache_file, path);
  const std::pair<std::function<void()>, const char*> cases[] = {
      {[&] { std::filesystem::create_directory(path); }, "Is a directory"},
      {[&] { std::filesystem::permissions(directory.write("cache.xml", "<cache/>"), {}); },
       "Permission denied"},
  };
  // The child may run as another user, who must be able to enter this directory and write to it.
  // Only the path of the cache itself may be the obstacle.
  std::filesystem::permissions(directory.path(), std::filesystem::perms::all);
  for (const auto& [make, reason] : cases) {
    // Clears away what the previous case made, as a directory and a file cannot have the same
    // path.
    std::filesystem::remove(path);
    make();
    const std::string output = in_new_process([](Bounds&) {
      // Root reads any file, so its part is played by somebody else.
      const bool is_root = ::geteuid() == 0;
      // The groups go first and the user last, because after `setuid` the process no longer has
      // the right to change its groups.
      if (is_root && (::setgroups(0, nullptr) || ::setgid(65534) || ::setuid(65534)))
        return Util::voice().amsg("Cannot give up root");
      load_cache();
      store_undecided({"a < b"});
    });
    EXPECT_THAT(output,
                HasSubstr(fmt::format("Could not read persistent cache: {}: {}\n", path, reason)));
    EXPECT_THAT(output,
                HasSubstr(fmt::format("Not storing the persistent cache: {}: {}\n", path, reason)));
  }
  // The last case took away all permissions, so reading is allowed again to see that the content
  // has not changed.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  EXPECT_EQ(directory.read("cache.xml"), "<cache/>");
}

// Members of one group are joined by a plus sign, so "CVC lite+Z3" is a single group of two.
std::vector<std::string> names_of(const Groups& groups) {
  return Util::map(groups, [](const Group& group) {
    std::string names;
    for (const Member& member : group) names += (names.empty() ? "" : "+") + member.name;
    return names;
  });
}

TEST(ProverGroups, FollowTheOptionsAndTheSequent) {
  ScopedValue used(CmdLine::used_provers, {{"card"}, {"mona"}, {"cvcl"}, {"z3"}});
  // The same option `cvcl` leads to CVC lite in the fast round and to CVC3, behind Z3, in the wide
  // one. SCP appears only if the sequent speaks of a cardinality, as the last expectation shows by
  // its absence.
  EXPECT_THAT(names_of(dispatch_provers(Effort::Fast, {}, sequent("card S = 0 ==> p"), 1)),
              ElementsAre("Vanto", "MONA", "CVC lite+Z3"));
  ScopedValue excluded(CmdLine::excluded_provers, {"mona"});
  EXPECT_THAT(names_of(dispatch_provers(Effort::Wide, {}, sequent("card S = 0 ==> p"), 1)),
              ElementsAre("Vanto", "SCP", "Z3+CVC3"));
  EXPECT_THAT(names_of(dispatch_provers(Effort::Wide, {}, sequent("p"), 1)),
              ElementsAre("Vanto", "Z3+CVC3"));
}

TEST(ProverGroups, FilterOnlyForTheirProver) {
  ScopedValue used(CmdLine::used_provers, {{"cvcl"}, {"z3"}});
  // Drops all assumptions, and without `a < b` the goal cannot be proved. It is registered for z3
  // alone, so the proof has to come from CVC3, which still sees the whole sequent.
  const Filter forget = [](const TypeEnv&, const Sequent& s) { return Sequent{{}, s.goal}; };
  const Sequent s = sequent("a < b ==> a < b + 1");
  EXPECT_EQ(run_provers(dispatch_provers(Effort::Wide, {{"z3", {forget}}}, s, 1), {}, s),
            Status(Decided{true, "CVC3"}));
}

Member saying(const char* name, Verdict verdict, const std::string& after = "") {
  return {name, [=](const TypeEnv&, const Sequent&) {
            // The verdict is given only once the command has ended, which lets a test decide who
            // answers first.
            Util::run_command(after);
            return verdict;
          }};
}

// A member that throws counts as one without an answer and must not take the others in its group
// down with it.
const Member crashing{"crashing",
                      [](const TypeEnv&, const Sequent&) -> Verdict { throw NotFound(); }};

TEST(ProverGroups, PreferAProofToAnEarlierCounterModel) {
  // The delay lets the counter-model arrive first.
  const Member finder = saying("finder", Verdict::Invalid), idle = saying("idle", Verdict::Unknown),
               prover = saying("prover", Verdict::Valid, "sleep 0.1");
  for (bool concurrent : {true, false}) {
    ScopedValue mode(CmdLine::concurrency, concurrent);
    // Within one group a proof beats a counter-model, even a later one. Across groups the first
    // group with a decision ends the search, so in the next line the prover is never heard. Both
    // rules hold with and without concurrency.
    EXPECT_EQ(run_provers({{idle}, {finder, prover}}, {}, {}), Status(Decided{true, "prover"}));
    EXPECT_EQ(run_provers({{finder, idle}, {prover}}, {}, {}), Status(Decided{false, "finder"}));
    EXPECT_EQ(run_provers({{idle}, {idle}}, {}, {}), Status(Undecided{{"idle", "idle"}}));
    EXPECT_EQ(run_provers({{crashing, prover}}, {}, {}), Status(Decided{true, "prover"}));
  }
}

TEST(ProverGroups, LeaveNoProcessBehind) {
  const test::StandIns stand_ins;
  stand_ins.write_sleeper("sleeper");
  // `quick` waits until the sleeper is running. If it answered earlier, there might be no process
  // yet to clean up, and the test would show nothing.
  const Group group = {saying("slow", Verdict::Unknown, "exec sleeper"), crashing,
                       saying("quick", Verdict::Valid, stand_ins.await_sleeper())};
  EXPECT_EQ(run_provers({group}, {}, {}), Status(Decided{true, "quick"}));
  EXPECT_FALSE(stand_ins.sleeper_is_alive());
}

TEST(ChainQuery, HasCounterModelsOnlyWhereTheOrderAllows) {
  const test::ScopedEnvironment search_path{
      "PATH", test::source_path("tests/standins") + ":" + std::getenv("PATH")};
  // The two claims marked Unknown are true: no counter-model exists, and this procedure does not
  // turn that into a proof. The last claim would hold for integers, but two sets of which neither
  // contains the other refute it.
  const std::pair<const char*, Verdict> cases[] = {
      {"x < y ==> x >= y", Verdict::Invalid},
      {"(x :: int) <= y ==> y > x", Verdict::Invalid},
      {"[| x < y; z >= y |] ==> z > x", Verdict::Unknown},
      {"[| (x :: int) <= y; x ~= y |] ==> x < y", Verdict::Unknown},
      {"~((A :: obj set) <= B) ==> B <= A", Verdict::Invalid},
  };
  for (const auto& [text, verdict] : cases)
    EXPECT_EQ(refute_on_chain(sequent(text), {{"TimeOut", "30"}}), verdict) << text;
}

}  // namespace
}  // namespace vanto
