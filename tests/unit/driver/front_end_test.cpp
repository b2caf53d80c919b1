#include <gmock/gmock.h>

#include "support/program.h"

namespace vanto {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;

TEST(FrontEnd, ReportsEachFileThatDoesNotParseAndStops) {
  const test::ScratchDirectory directory;
  directory.write("Cut.java", "class Cut {\n  int x");
  directory.write("Binary.java", "\n\n\xca\xfe\xba\xbe");
  const auto run = directory.run_vanto({"Cut.java", "Binary.java", "Missing.java"});
  EXPECT_EQ(run.code, 1);
  EXPECT_EQ(run.errors,
            "file Missing.java, line 1: Sys_error(\"Missing.java: No such file or directory\")\n"
            "file Binary.java, line 3: Failure(\"lexing: empty token\")\n"
            "file Cut.java, line 2: Parsing.Parse_error\n");
  EXPECT_THAT(run.output, HasSubstr("Java file Cut.java failed to parse.\n *** PARSING FAILED.\n"));
}

TEST(FrontEnd, PrintsTheUnitsInCommandLineOrderBeforeTheLibrary) {
  const test::ScratchDirectory directory;
  directory.write("A.java", "class A { private int secret; }");
  directory.write("B.java", "class B {}");
  const auto run = directory.run_vanto({"A.java", "B.java", "-java", "all", "-java", "public"});
  EXPECT_THAT(run.output,
              ContainsRegex("^Here we go!\nclass A [{]\n  ;\n}\nclass B.*public class Array.*"
                            "public class Object.*class A [{]\n  private int secret;"));
}

}  // namespace
}  // namespace vanto
