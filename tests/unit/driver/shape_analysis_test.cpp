/*
 * Runs the verifier on small Java loops that carry no invariant and checks its printed output and,
 * in most tests, its exit code. The fixture writes the Java source into a scratch directory, and
 * its helper adds the method, the source and the prover to the options a test passes. Later tests
 * also use files in that directory: the drawn tree, and a proof cache that is stored and read
 * back, blocked by a directory, or filled with huge keys.
 */
#include <fmt/core.h>
#include <gmock/gmock.h>

#include <filesystem>
#include <string>

#include "support/program.h"

namespace vanto {
namespace {

using test::ScratchDirectory;
using testing::EndsWith;
using testing::HasSubstr;
using testing::Not;

// In `m` and `wrong` the loop never touches `k`, so with k = 5 both return 5: the first contract
// holds and the second, which wants 6, is truly violated. `count` needs i <= n at the loop's exit
// to conclude i = n, and its precondition matters: n = -1 would skip the loop and return 0.
constexpr char loops[] = R"(
class Loop {
  public static int m(int k, int n)
  /*: requires "k = 5" ensures "result = 5" */
  { int i = 0; while (i < n) { i = i + 1; } return k; }

  public static int wrong(int k, int n)
  /*: requires "k = 5" ensures "result = 6" */
  { int i = 0; while (i < n) { i = i + 1; } return k; }

  public static int count(int n)
  /*: requires "0 <= n" ensures "result = n" */
  { int i = 0; while (i < n) { i = i + 1; } return i; }
})";

constexpr char succeeded[] = "0=== Verification SUCCEEDED.\n";

class ShapeAnalysis : public testing::Test {
 protected:
  // Takes the options by value because it appends to them; the test's own options come first on
  // the command line.
  Util::RunResult run(const std::string& method, std::vector<std::string> options) const {
    options.insert(options.end(), {"-method", "Loop." + method, source_, "-usedp", "z3"});
    return directory_.run_vanto(options);
  }

  // Must stay declared before `source_`, whose initializer writes through it: members are
  // initialized in declaration order.
  const ScratchDirectory directory_;
  const std::string source_ = directory_.write("Loop.java", loops);
};

TEST_F(ShapeAnalysis, SuppliesTheMissingInvariant) {
  // The control run: without `-fenwa` the same method fails, so the success below is due to the
  // analysis.
  const Util::RunResult plain = run("m", {});
  EXPECT_THAT(plain.output, EndsWith("-1=== Verification FAILED.\n"));
  EXPECT_EQ(plain.code, 1);

  const Util::RunResult result = run("m", {"-fenwa", "-ast"});
  EXPECT_THAT(result.output, HasSubstr("[Loop.m: (b) (b) (b) (b) (b) (f)"));
  EXPECT_THAT(result.output, HasSubstr("\n:Loop.m]\n"));
  // Searches only the text from the heading onwards. If the heading is absent, `find` gives npos
  // and `substr` throws, which fails the test too.
  EXPECT_THAT(result.output.substr(result.output.find("Ast after annotation:\n")),
              HasSubstr("Fenwa carry claims"));
  EXPECT_THAT(result.output, EndsWith(succeeded));
  EXPECT_EQ(result.code, 0);
}

TEST_F(ShapeAnalysis, ReportsARealCounterexample) {
  const Util::RunResult result = run("wrong", {"-fenwa"});
  for (const char* text : {"COUNTEREXAMPLE:", "Error trace:", "Violated property:"})
    EXPECT_THAT(result.output, HasSubstr(text));
  EXPECT_THAT(result.output, EndsWith("Vanto exception thrown:\n"
                                      "FenwaRefine.RealCounterexample(\"FenwaCounterexample\")\n"));
  EXPECT_EQ(result.code, 1);
}

TEST_F(ShapeAnalysis, GivesUpWhenRefinementMakesNoProgress) {
  // `count` verifies with `-fenwa` alone in the cache tests, so the abort here comes from the
  // added option.
  const Util::RunResult result = run("count", {"-fenwa", "-noprogress"});
  EXPECT_THAT(result.output, EndsWith("\nDeadlock in refinement detected. Abort analysis.\n"));
  EXPECT_EQ(result.code, 1);
}

TEST_F(ShapeAnalysis, DrawsTheTree) {
  run("count", {"-fenwa", "-printart"});
  EXPECT_THAT(directory_.read("art.dot"), HasSubstr("0 -> 1;"));
  // Having Graphviz render the file shows that the whole of it parses, which the substring check
  // above cannot.
  const Util::RunResult drawn = Util::run_with_timeout(
      {.program = "dot", .arguments = {"-Tsvg", directory_.path("art.dot")}, .seconds = 60});
  EXPECT_THAT(drawn.output, HasSubstr("</svg>"));
}

TEST_F(ShapeAnalysis, AnswersASecondRunFromTheStoredCache) {
  const std::vector<std::string> options = {"-fenwa", "-v", "-cachefile", "cache.xml",
                                            "-storecache"};
  // The first run must show a nonzero time, or the 0.00s of the second would prove nothing about
  // the cache.
  EXPECT_THAT(run("count", options).output, Not(HasSubstr("time spent in DPs: 0.00s")));
  const std::string again = run("count", options).output;
  EXPECT_THAT(again, HasSubstr("time spent in DPs: 0.00s"));
  EXPECT_THAT(again, EndsWith(succeeded));
}

TEST_F(ShapeAnalysis, GoesOnToItsVerdictWhenTheCacheIsADirectory) {
  // A directory at the cache's name makes both the reading and the storing fail, and neither may
  // change the verdict or the exit code.
  std::filesystem::create_directory(directory_.path("cache.xml"));
  const Util::RunResult result = run("count", {"-fenwa", "-cachefile", "cache.xml", "-storecache"});
  EXPECT_THAT(result.output,
              HasSubstr("Could not read persistent cache: cache.xml: Is a directory"));
  EXPECT_THAT(result.output,
              HasSubstr("Not storing the persistent cache: cache.xml: Is a directory"));
  EXPECT_THAT(result.output, EndsWith(succeeded));
  EXPECT_EQ(result.code, 0);
}

TEST_F(ShapeAnalysis, ReachesItsVerdictPastKeysOfAnySize) {
  // The expected reports below repeat these sizes as literals: p_0 to p_799999 give the 800000,
  // and the depth must stay above the 500000 limit.
  constexpr int conjuncts = 800000, depth = 4000000;
  std::string wide = "[| p_0";
  for (int i = 1; i < conjuncts; ++i) wide += fmt::format("; p_{}", i);
  const std::string deep = std::string(depth, '(') + "p" + std::string(depth, ')');
  const std::pair<std::string, const char*> cases[] = {
      {wide + " |]", "Cache size: 800000\nCache depth: 800000\nCache entries: 1\n"},
      {deep, "Nesting deeper than the limit of 500000 levels while parsing formula"},
  };
  // The texts are too long to show.
  const auto contains = [](const std::string& text, const std::string& part) {
    return text.find(part) != text.npos;
  };
  for (const auto& [key, report] : cases) {
    // Written afresh for each case, since the previous run stored into the same file.
    directory_.write("cache.xml", "<cache><entry><key>" + key +
                                      "</key><prover name='Z3' status='valid'/></entry></cache>");
    const Util::RunResult result =
        run("count", {"-fenwa", "-cachefile", "cache.xml", "-storecache"});
    EXPECT_TRUE(contains(result.output, report)) << report;
    EXPECT_TRUE(result.output.ends_with(succeeded)) << result.output.substr(0, 1000);
    EXPECT_EQ(result.code, 0);
    // The key must survive the store verbatim, even the one reported as too deep to parse.
    EXPECT_TRUE(contains(directory_.read("cache.xml"), "<key>" + key + "</key>"));
  }
}

}  // namespace
}  // namespace vanto
