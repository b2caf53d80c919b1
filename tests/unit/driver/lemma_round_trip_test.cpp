// The language of the lemma file is the one that Vanto prints for Isabelle: a pending theory, put
// back as the lemma file, reads as it was written.
#include <gmock/gmock.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

#include "decision/isabelle/theory_lemmas.h"
#include "support/program.h"
#include "util/files.h"
#include "util/lists.h"

namespace vanto {
namespace {

namespace fs = std::filesystem;
using Arguments = std::vector<std::string>;
using testing::HasSubstr;
using testing::Not;

/// The options of the first run of an example, before its provers, if it is a plain verification.
std::optional<Arguments> plain_run(const fs::path& example) {
  std::ifstream in(example);
  std::string line;
  while (std::getline(in, line) && !line.starts_with("// run:")) {
  }
  std::istringstream words(line.substr(std::string_view("// run:").size()));
  Arguments options;
  for (std::string word; words >> word && word != "-usedp";) options.push_back(word);
  for (const char* analysis : {"-fenwa", "-commute", "-infer", "-interpret", "-armcout", "-static"})
    if (Util::contains(options, analysis)) return std::nullopt;
  return options;
}

/// `statement` without its labels: sequents that differ in these alone match each other's lemmas.
std::string unlabelled(const std::string& statement) {
  static const std::regex label("comment ''[^']*''");
  return std::regex_replace(statement, label, "comment ''''");
}

/// Puts each pending theory of the directory where the next run reads its lemma file, and gives
/// their statements.
std::vector<std::string> pending_as_lemma_files(const test::ScratchDirectory& directory) {
  std::vector<std::string> statements;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory.path())) {
    const std::string name = entry.path().filename();
    if (!name.starts_with("pending_") || !name.ends_with(".thy")) continue;
    // The file is named by "pending_", six digits, the run's name and ".thy".
    const std::string run = name.substr(14, name.size() - 14 - 4);
    const std::string theory = Util::read_file(entry.path());
    directory.write(run + "-lemmas.thy", theory);
    for (const Vclemmas::Lemma& lemma : Vclemmas::find_lemmas(theory).lemmas)
      statements.push_back(unlabelled(lemma.statement));
  }
  std::ranges::sort(statements);
  return statements;
}

/// The lemmas that proved sequents, as the verbose output names them.
std::vector<std::string> matched_lemmas(std::string_view output) {
  constexpr std::string_view mark = "\nMatched known lemma:\n";
  std::vector<std::string> matched;
  for (auto at = output.find(mark); at != output.npos; at = output.find(mark, at)) {
    at += mark.size();
    matched.push_back(unlabelled(std::string(output.substr(at, output.find("\n\n", at) - at))));
  }
  std::ranges::sort(matched);
  return matched;
}

TEST(LemmaFile, ReadsBackEveryPendingLemmaOfTheExamplesAsItsOwnSequent) {
  int examples = 0;
  for (const fs::directory_entry& entry :
       fs::recursive_directory_iterator(test::source_path("examples"))) {
    if (entry.path().extension() != ".java") continue;
    const std::optional<Arguments> options = plain_run(entry.path());
    if (!options) continue;
    ++examples;
    for (const char* save : {"isa", "isa:CompactSave", "isa:VerboseSave"}) {
      const test::ScratchDirectory directory;
      const test::ScopedEnvironment tmp("TMPDIR", directory.path());
      for (const fs::directory_entry& java : fs::directory_iterator(entry.path().parent_path()))
        if (java.path().extension() == ".java") fs::copy(java.path(), directory.path());
      const std::string file = entry.path().filename();
      directory.run_vanto(Util::concat(Arguments{file}, *options,
                                       Arguments{"-noisabelle", "-nocoq", "-usedp", save}));
      const std::vector<std::string> pending = pending_as_lemma_files(directory);

      const Util::RunResult again = directory.run_vanto(
          Util::concat(Arguments{file}, *options, Arguments{"-v", "-usedp", "proven_lemmas"}));
      const std::string where = file + " saved by " + save;
      EXPECT_THAT(again.output, Not(HasSubstr("Warning"))) << where;
      EXPECT_EQ(matched_lemmas(again.output), pending) << where;
    }
  }
  EXPECT_GT(examples, 20);
}

/// A quotient whose dividend the program negates twice, which the reader folds, and its wrong twin.
constexpr const char* quotient = R"(class Quotient {
    static int m(int a)
    /*: requires "a = 2" ensures "result = 0" */ {
        int x = (-(-6)) / 7;
        return x * a;
    }
})";
constexpr const char* wrong_quotient = R"(class Quotient {
    static int m(int a)
    /*: requires "a = 2" ensures "result = 0" */ {
        int x = (-(-6)) / 7 + 1;
        return x * a;
    }
})";

/// A method that writes a field, which the compact form writes as Isabelle's update, and its wrong
/// twin.
constexpr const char* counter = R"(class Counter {
    int n;
    void bump()
    /*: requires "n = 2" modifies n ensures "n = 3" */ {
        n = n + 1;
    }
})";
constexpr const char* wrong_counter = R"(class Counter {
    int n;
    void bump()
    /*: requires "n = 2" modifies n ensures "n = 3" */ {
        n = n + 2;
    }
})";

/// A program of one method, and its run's name.
struct OneMethod {
  const char* file;
  const char* method;
  const char* run;
  const char* right;
  const char* wrong;
};

/// The proof by hand as the documents tell it: run the method with `-usedp isa`, copy its pending
/// theory as the lemma file and change only the proofs; the method then verifies from it. A current
/// Isabelle needs the other header, which Vanto reads too.
TEST(LemmaFile, ProvesTheMethodWhosePendingTheoryIsCopiedWithItsProofsChanged) {
  for (const OneMethod& program :
       {OneMethod{"Quotient.java", "Quotient.m", "m_Quotient", quotient, wrong_quotient},
        OneMethod{"Counter.java", "Counter.bump", "bump_Counter", counter, wrong_counter}}) {
    for (const char* save : {"isa", "isa:CompactSave", "isa:VerboseSave"}) {
      for (const char* header :
           {"theory PendingVC = Vanto:", "theory PendingVC imports Vanto begin"}) {
        const test::ScratchDirectory directory;
        const test::ScopedEnvironment tmp("TMPDIR", directory.path());
        directory.write(program.file, program.right);
        const Arguments method{program.file, "-method", program.method};
        EXPECT_EQ(directory.run_vanto(Util::concat(method, Arguments{"-usedp", save})).code, 1);
        std::string theory;
        for (const fs::directory_entry& entry : fs::directory_iterator(directory.path())) {
          const std::string name = entry.path().filename();
          if (name.starts_with("pending_") && name.ends_with(std::string(program.run) + ".thy"))
            theory = Util::read_file(entry.path());
        }
        theory = std::regex_replace(theory, std::regex("\nsorry\n"), "\nby simp\n");
        theory = std::regex_replace(theory, std::regex("^theory PendingVC = Vanto:"), header);
        directory.write(std::string(program.run) + "-lemmas.thy", theory);

        const std::string where = std::string(program.file) + " " + save + " under " + header;
        const Util::RunResult again =
            directory.run_vanto(Util::concat(method, Arguments{"-usedp", "proven_lemmas"}));
        EXPECT_THAT(again.output, HasSubstr("0=== Verification SUCCEEDED"))
            << where << again.output;
        EXPECT_THAT(again.output, Not(HasSubstr("Warning"))) << where;
        directory.write(program.file, program.wrong);
        EXPECT_THAT(
            directory.run_vanto(Util::concat(method, Arguments{"-usedp", "proven_lemmas"})).output,
            HasSubstr("-1=== Verification FAILED."))
            << where;
      }
    }
  }
}

/// The pending files of a directory, by their extensions.
std::vector<std::string> pending_files(const test::ScratchDirectory& directory) {
  std::vector<std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory.path())) {
    const std::string name = entry.path().filename();
    if (name.starts_with("pending_")) found.push_back(entry.path().extension());
  }
  std::ranges::sort(found);
  return found;
}

TEST(PendingFiles, OnlyThoseThatHoldALemmaStay) {
  const test::ScratchDirectory directory;
  const test::ScopedEnvironment tmp("TMPDIR", directory.path());
  directory.write("Quotient.java", quotient);
  const Arguments method{"Quotient.java", "-method", "Quotient.m", "-noisabelle", "-usedp"};
  EXPECT_EQ(directory.run_vanto(Util::concat(method, Arguments{"z3"})).code, 0);
  EXPECT_THAT(pending_files(directory), testing::IsEmpty());
  EXPECT_EQ(directory.run_vanto(Util::concat(method, Arguments{"isa"})).code, 1);
  EXPECT_THAT(pending_files(directory), testing::ElementsAre(".thy"));
}

/// Three sequents that only a prover or a lemma proves.
constexpr const char* three_claims = R"(class Work {
    static int m(int x) /*: requires "0 <= x"
        ensures "1 + x < result + 2 - x & 2 + x < result + 3 - x & 3 + x < result + 4 - x" */ {
        return x + x + 1;
    }
})";

TEST(PendingFiles, OneFileIsMadeByTheFirstLemmaWhicheverCopyWritesIt) {
  // With three copies side by side, the first lemma is written by one of them.
  for (const char* copies : {"0", "3"}) {
    const test::ScratchDirectory directory;
    const test::ScopedEnvironment tmp("TMPDIR", directory.path());
    directory.write("Work.java", three_claims);
    const Arguments method{"Work.java", "-method",   "Work.m", "-noisabelle",
                           "-nocoq",    "-maxvcpar", copies,   "-usedp"};
    EXPECT_EQ(directory.run_vanto(Util::concat(method, Arguments{"z3", "isa", "coq"})).code, 0);
    EXPECT_THAT(pending_files(directory), testing::IsEmpty()) << copies;
    EXPECT_EQ(directory.run_vanto(Util::concat(method, Arguments{"isa", "coq"})).code, 1);
    ASSERT_THAT(pending_files(directory), testing::ElementsAre(".thy", ".v")) << copies;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory.path())) {
      if (entry.path().extension() != ".thy") continue;
      const std::string theory = Util::read_file(entry.path());
      EXPECT_THAT(theory, testing::StartsWith("theory PendingVC = Vanto:\n\nlemma ")) << copies;
      EXPECT_THAT(theory, testing::EndsWith("sorry\n\n\nend\n")) << copies;
      EXPECT_EQ(Vclemmas::find_lemmas(theory).lemmas.size(), 3) << copies;
    }
  }
}

}  // namespace
}  // namespace vanto
