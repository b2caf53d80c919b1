// The warnings about what the user wrote name where, beyond the readers of Java and annotations.
#include <gmock/gmock.h>

#include "support/program.h"

namespace vanto {
namespace {

using testing::HasSubstr;

// The sources, lemma file and cache files share one scratch directory, and each case runs the
// program there with its own arguments. A case looks for its text anywhere in the output, so
// further messages do not disturb it.
TEST(WarningPlaces, NameTheMethodOrTheFileThatTheyAreAbout) {
  const test::ScratchDirectory directory;
  directory.write("Havoc.java", R"(class Havoc {
    /*: private ghost specvar g :: int; */
    public void forget()
    { /*: havoc g; */ }
})");
  directory.write("Grid.java", R"(class Grid {
    static int[][] make()
    { return new int[2][3]; }
})");
  // The local v0 looks like one of the reserved names, v followed by a number, so the expected
  // warning says that no invariants are inferred for m.
  directory.write("Reserved.java", R"(class Reserved {
    static void m(Object y)
    { Object v0 = y; }
})");
  directory.write("Track.java",
                  "class Track {\n  static void m()\n  { int i = 0; //: track(i);\n  }\n}\n");
  directory.write("Lemmas.java", "class Lemmas {\n  static void m() {}\n}\n");
  directory.write("m_Lemmas-lemmas.thy", "theory \"m_Lemmas-lemmas\" imports Main begin\nend\n");
  directory.write("Ok.java", "class Ok {\n  static void m() {}\n}\n");
  // These elements are left open, so the cache cannot be parsed as a whole. The next file is well
  // formed, and there the complaint is about one entry.
  directory.write("cut.xml", "<cache><entry>");
  directory.write("broken.xml",
                  "<cache><entry><key/><prover name='Z3' status='valid'/></entry>"
                  "</cache>");

  const struct {
    std::vector<std::string> arguments;
    // The text right after "Warning: ", beginning with the place.
    const char* placed;
  } cases[] = {
      {{"Havoc.java"}, "file Havoc.java, line 3: sast.region_to_id: havoc of complex regions"},
      {{"Grid.java"}, "file Grid.java, line 2: vcgen.wp_array_alloc: multidim array"},
      {{"Reserved.java", "-fenwa", "-method", "Reserved.m"},
       "file Reserved.java, line 2: Fenwa: no invariants are inferred for m"},
      {{"Track.java", "-fenwa", "-method", "Track.m"},
       "file Track.java, line 2: Tracked unknown specvar 'i'"},
      {{"Lemmas.java"}, "file m_Lemmas-lemmas.thy: The lemma file m_Lemmas-lemmas.thy is not read"},
      {{"Ok.java", "-fenwa", "-method", "Ok.m", "-cachefile", "cut.xml"},
       "file cut.xml: Could not parse persistent cache: "},
      {{"Ok.java", "-fenwa", "-method", "Ok.m", "-cachefile", "broken.xml"},
       "file broken.xml: Ignoring broken entry in persistent cache"},
  };
  for (const auto& [arguments, placed] : cases) {
    std::vector<std::string> run_with = arguments;
    run_with.insert(run_with.end(), {"-usedp", "z3"});
    EXPECT_THAT(directory.run_vanto(run_with).output, HasSubstr(std::string("Warning: ") + placed))
        << arguments.front();
  }
}

}  // namespace
}  // namespace vanto
