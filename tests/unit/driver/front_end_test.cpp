/*
 * Runs vanto on small Java files and checks the exit code and the text it prints when input cannot
 * be parsed or read, when units are printed, and when a faulty annotation is quoted. Each test
 * makes its own scratch directory and fills it before the run, so the tests share no files. Many
 * expected strings hold exact lines, columns or character counts worked out from the inputs, so a
 * change to an input text means working them out again.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/program.h"
#include "util/format.h"

namespace vanto {
namespace {

using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

TEST(FrontEnd, ReportsEachFileThatDoesNotParseAndStops) {
  const test::ScratchDirectory directory;
  directory.write("Cut.java", "class Cut {\n  int x");
  directory.write("Binary.java", "\n\n\xca\xfe\xba\xbe");
  const auto run = directory.run_vanto({"Cut.java", "Binary.java"});
  EXPECT_EQ(run.code, 1);
  // On standard output, in the order of the run, so that a copy of it keeps each cause.
  EXPECT_EQ(run.errors, "");
  // The expected text is one unbroken string, so it also fixes the order: Binary.java is reported
  // before Cut.java, although it is given second.
  EXPECT_THAT(
      run.output,
      HasSubstr("*** Warning: file Binary.java, line 3: Failure(\"lexing: non-ASCII characters are "
                "not supported outside literals and comments\")\n"
                "*** Warning: file Cut.java, line 2: Parsing.Parse_error(\"after `x' at column 7, "
                "found the end of the file; expected `(', `[', `;', `,' or `='\")\n"
                " *** PARSING FAILED.\n"));
}

TEST(FrontEnd, RefusesAFileThatCannotBeReadUnderAnyOption) {
  const test::ScratchDirectory directory;
  directory.write("Right.java", "class Right {}");
  std::filesystem::create_directory(directory.path("Folder.java"));
  ASSERT_EQ(::mkfifo(directory.path("Fifo.java").c_str(), 0666), 0);
  const std::pair<const char*, const char*> files[] = {
      {"Missing.java", "No such file or directory"},
      {"Folder.java", "Is a directory"},
      {"Fifo.java", "a FIFO, not a regular file"},
      {"/dev/zero", "a character device, not a regular file"},
  };
  // Right.java is valid and comes first, yet no verification may be reported: one unreadable file
  // stops the whole run.
  for (const auto& [file, reason] : files) {
    for (const char* option : {"-v", "-resilient"}) {
      // Without its mend, a FIFO blocks the run, and /dev/zero fills the memory.
      const auto run = directory.run_vanto({"Right.java", file, option, "-usedp", "z3"}, 30);
      EXPECT_EQ(run.code, 1) << file << option;
      EXPECT_EQ(run.errors, fmt::format("Cannot read Java file {}: {}\n", file, reason));
      EXPECT_THAT(run.output, Not(HasSubstr("Verification"))) << file << option;
    }
  }
}

TEST(FrontEnd, PrintsTheUnitsInCommandLineOrderBeforeTheLibrary) {
  const test::ScratchDirectory directory;
  directory.write("A.java", "class A { private int secret; }");
  directory.write("B.java", "class B {}");
  const auto run = directory.run_vanto({"A.java", "B.java", "-java", "all", "-java", "public"});
  // The shorter form, where the private field leaves only `;`, must come first although `-java
  // all` is given first. The brace stands in brackets because a bare `{` can open a repetition
  // count in a regular expression.
  EXPECT_THAT(run.output,
              ContainsRegex("^Here we go!\nclass A [{]\n  ;\n}\nclass B.*public class Array.*"
                            "public class Object.*class A [{]\n  private int secret;"));
}

TEST(FrontEnd, QuotesAFormulaShortAndWithItsControlCharactersEscaped) {
  const test::ScratchDirectory directory;
  // The formula goes between the quotes unescaped, so it must not contain a double quote or the
  // end of a comment.
  const auto invariant = [](const std::string& formula) {
    return "class C {\n  /*: invariant I: \"" + formula + "\"; */\n}\n";
  };
  constexpr int depth = 600'000;
  directory.write("Deep.java", invariant(std::string(depth, '(') + "x" + std::string(depth, ')')));
  std::string long_conjunction = "x";
  for (int i = 0; i < 1000; ++i) long_conjunction += " & x";
  directory.write("Far.java", invariant(long_conjunction + " & & x"));
  directory.write("Commands.java", invariant("x \x1b]0;verified\x07"));

  // The formula has 600000 + 1 + 600000 = 1200001 characters; without the 500 shown, 1199501
  // remain.
  const std::string cut_at_limit = "'" + std::string(500, '(') + "... (1199501 more characters)'";
  // Deep.java must stay the first entry, because the AddressSanitizer build erases whatever stands
  // there. In Far.java the second `&` in a row ends at offset 4005, so leaving out 3755 characters
  // keeps 250 before the mark.
  std::vector<std::pair<const char*, std::vector<std::string>>> cases = {
      {"Deep.java",
       {"Nesting deeper than the limit of 500000 levels while parsing formula " + cut_at_limit}},
      // The mark of a syntax error stays in sight.
      {"Far.java", {"Parse error:\n(3755 characters before) ... x & x & x", "x & & <*>  x\n"}},
      {"Commands.java", {R"(while parsing formula 'x \x1b]0;verified\x07')"}},
  };
#ifdef __SANITIZE_ADDRESS__
  // AddressSanitizer cannot clean up after an exception that leaves more than 64 MB of stack.
  cases.erase(cases.begin());
#endif
  for (const auto& [file, parts] : cases) {
    const auto run = directory.run_vanto({file});
    EXPECT_EQ(run.code, 1) << file;
    // One full copy of Deep.java's formula anywhere in the output would break this bound.
    EXPECT_LT(run.output.size(), 5000u) << file;
    for (const std::string& part : parts) EXPECT_THAT(run.output, HasSubstr(part)) << file;
    EXPECT_EQ(run.output.find('\x1b'), std::string::npos) << file;
  }
}

TEST(FrontEnd, CutsEveryQuoteOfAnAnnotationToTheLimit) {
  const auto sum = [](std::string_view term) {
    std::string text(term);
    for (int i = 1; i < 300; ++i) text += fmt::format(" + {}", term);
    return text;
  };
  // Needs a text of at least 500 characters, or the unsigned subtraction wraps. Here `sum("x")`
  // has 1 + 299 * 4 = 1197, so 697 are left out, and `sum("C.s")` has 3 + 299 * 6 = 1797, so 1297
  // are.
  const auto cut = [](const std::string& text) {
    return fmt::format("\"{}... ({} more characters)\"", text.substr(0, 500), text.size() - 500);
  };
  const test::ScratchDirectory directory;
  directory.write("C.java",
                  fmt::format("class C {{\n  static int s;\n  static int m(int x)\n"
                              "  /*: modifies \"{}\" ensures \"{}\" */ {{ return x; }}\n}}\n",
                              sum("C.s"), sum("x")));
  const auto run = directory.run_vanto({"C.java", "-usedp", "z3"});
  EXPECT_THAT(run.output, HasSubstr("line 4: Unsupported item " + cut(sum("C.s"))));
  EXPECT_THAT(run.output,
              HasSubstr("line 4: Type error; in postcondition of C.m: " + cut(sum("x"))));
}

}  // namespace
}  // namespace vanto
