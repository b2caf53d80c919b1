// Lemma files, Isabelle and Coq.
#include <gmock/gmock.h>

#include <unistd.h>

#include <filesystem>
#include <random>
#include <regex>

#include "decision/coq.h"
#include "decision/coq_module.h"
#include "decision/coq_printer.h"
#include "decision/decider.h"
#include "decision/isabelle/isabelle.h"
#include "decision/isabelle/lemma_file.h"
#include "decision/isabelle/theory_lemmas.h"
#include "decision/isabelle/theory_tokens.h"
#include "form/builders.h"
#include "form/match.h"
#include "form/parse_form.h"
#include "form/print_form.h"
#include "form/walk.h"
#include "stand_in.h"
#include "support/formulas.h"
#include "support/output.h"
#include "support/sequent_table.h"
#include "support/settings.h"
#include "util/files.h"
#include "util/forked_copy.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto {
namespace {

namespace fs = std::filesystem;
using namespace FormUtil;
using test::formula, test::sequent, test::type;
using testing::ElementsAre, testing::EndsWith, testing::HasSubstr, testing::Not,
    testing::StartsWith;

/// The text that Vanto prints for what it reads in `lemma`; the text itself where it does not read.
std::string in_printed_words(const std::string& lemma) {
  static const std::regex binding(R"(^(\s*!!([^.]*)\.)*\s*)"), name(R"([A-Za-z_][\w']*)");
  std::smatch prefix;
  std::regex_search(lemma, prefix, binding);
  const std::string names = prefix.str();
  std::vector<std::string> bound;
  for (std::sregex_iterator it(names.begin(), names.end(), name), end; it != end; ++it)
    bound.push_back(it->str());
  const std::optional<Form> body =
      ParseForm::try_parse_formula(prefix.suffix().str(), ParseForm::Notation::Isabelle);
  if (!body) return lemma;
  const std::string printed = PrintForm::wr_form(*body);
  return bound.empty() ? printed : "!!" + Util::join(" ", bound) + ". " + printed;
}

/// Works in a directory of its own, which also gets the temporary files.
class Interactive : public testing::Test {
 protected:
  Interactive() { fs::current_path(directory.path()); }
  ~Interactive() override { fs::current_path(previous_); }

  /// Runs in a copy of the program, for lemmas are never forgotten.
  bool verify(const CmdLine::UsedProver& prover, Form f) {
    ScopedValue provers(CmdLine::used_provers, {prover});
    std::optional<std::string> answer;
    output = test::output_of([&] {
      answer = UnixUtil::ForkedCopy([&] {
                 Decider::start("run");
                 const bool proved = Decider::split_and_decide({{"C", "m"}, "for C.x", f}, {});
                 Decider::stop(Decider::CountsAsMethod::Yes);
                 return proved ? "yes" : "no";
               }).answer();
    });
    return answer.value() == "yes";
  }

  /// `lemma`, written as Isabelle reads it, is put in the words that Vanto prints, as a user puts a
  /// lemma that the warning shows.
  bool follows_from(const std::string& lemma, const char* claim) {
    directory.write("run-lemmas.thy", "lemma \"" + in_printed_words(lemma) + "\" sorry");
    return verify({"proven_lemmas"}, formula(claim));
  }

  /// Compiles the Coq module `name` of the directory with the real coqc, against the library, with
  /// the options `flags` of coqc's in front.
  bool compiles(const std::string& name, std::vector<std::string> flags = {}) const {
    flags.insert(flags.end(), {"-Q", Util::lib_name(""), "", name + ".v"});
    return Util::run_with_timeout(
               {.program = "coqc", .arguments = flags, .runs_in = directory.held(), .seconds = 60})
        .succeeded();
  }

  /// The output of Vanto on `C.m` of a class with a wrong and a right method, `method` being
  /// `wrong` or `right`, with `options`, where the hints of the last run are the module made of
  /// `hints` and compiled with `flags`.
  std::string run_with_hints(const std::string& method, const std::string& hints,
                             const std::vector<std::string>& flags,
                             std::vector<std::string> options) const {
    directory.write("C.java", R"(class C {
    static int wrong(int i) /*: requires "0 <= i" ensures "0 <= result" */ { return i - 1; }
    static int right(int i) /*: ensures "-1 <= result" */ { return i * i - 1; }
  })");
    const std::string module = "already_proven_" + method + "_C";
    directory.write(module + ".v", "Require Import Vanto.\n" + hints + "\n");
    EXPECT_TRUE(compiles(module, flags)) << hints;
    options.insert(options.begin(), {"C.java", "-method", "C." + method});
    return directory.run_vanto(options).output;
  }

  /// Gives the text of the pending file with this extension, and removes all such files.
  std::string take_pending(const std::string& extension) {
    std::string text;
    for (const fs::directory_entry& entry : fs::directory_iterator(".")) {
      const fs::path& path = entry.path();
      if (!path.filename().string().starts_with("pending_") || path.extension() != extension)
        continue;
      text += Util::read_file(path);
      fs::remove(path);
    }
    return text;
  }

  const test::ScratchDirectory directory;
  std::string output;

 private:
  const fs::path previous_ = fs::current_path();
  const test::ScopedEnvironment tmp_{"TMPDIR", directory.path()};
  const test::ScopedEnvironment stand_ins_{
      "PATH", test::source_path("tests/standins") + ":" + std::getenv("PATH")};
};

/// The statements of the lemmas that `theory` proves.
std::vector<std::string> statements_of(std::string_view theory) {
  return Util::map(Vclemmas::find_lemmas(theory).lemmas,
                   [](const Vclemmas::Lemma& lemma) { return lemma.statement; });
}

using LemmaFile = Interactive;
using Isabelle = Interactive;
using RealCoq = Interactive;

/// A theory, the statements that it proves, and the line and the words of the note where the
/// reading stops, if it stops before the end.
struct Reading {
  const char* theory;
  std::vector<std::string> statements;
  std::optional<std::pair<int, const char*>> stop = {};
};

TEST_F(LemmaFile, ReadsOnlyWhatATheorySurelyProves) {
  for (const auto& [theory, statements, stop] : std::initializer_list<Reading>{
           {"lemma \"a\" by auto lemma n_1 :\n\"b\nc\" sorry theorem t: \"d\" apply simp done",
            {"a", "b\nc", "d"}},
           // Comments nest; texts and cartouches hold no lemma.
           {"(* (* *) lemma \"no\" by simp *) lemma \"a\" by simp (* lemma \"no\" by simp",
            {"a"},
            {{1, "the comment that begins here does not end"}}},
           {"text \\<open>lemma \"no\" by simp \\<open>\\<close>\\<close> section {* lemma \"no\" "
            "by simp *} lemma \"a\" by simp",
            {"a"}},
           {"lemma \"no\" oops lemma \"no\" proof - show ?thesis oops lemma \"a\" by simp", {"a"}},
           {"lemma \"a\" proof - have \"b\" by simp then show ?thesis by simp qed "
            "lemma \"c\" by (simp) (auto) lemma \"d\" using x unfolding y apply simp done "
            "lemma \"e\" by simp arith lemma \"f\" by (rule exI [of _ \"g\"]) simp",
            {"a", "c", "d", "e", "f"}},
           // A dot that no letter follows ends a long name, and is a proof of its own.
           {"lemma \"a\" using TrueI. lemma \"b\" using Fun.id_apply.. lemma \"c\" by simp",
            {"a", "b", "c"}},
           {"lemma \"a\" using TrueI.\naxiomatization where bad: \"False\"\n"
            "lemma \"no\" using bad by simp",
            {"a"},
            {{2, "Vanto does not read the command \"axiomatization\""}}},
           {"lemma \"a\" \\<proof>\ncorollary c: \"True\" by simp lemma \"no\" by simp",
            {"a"},
            {{2, "the command \"corollary\""}}},
           // Anything between the statement and its proof may qualify the statement.
           {"lemma \"a\" by simp\nlemma \"no\" if \"p\" by simp",
            {"a"},
            {{2, "\"if\" in the lemma of line 2"}}},
           {"lemma \"no\" for x :: bool by simp", {}, {{1, "\"for\""}}},
           {"lemma \"no\" \"q\" by simp", {}, {{1, "\"q\""}}},
           {"lemma \"no\" \\<comment> \\<open>c\\<close> by simp", {}, {{1, "\"\\<comment>\""}}},
           {"lemma\nfoo [symmetric]: \"no\" by simp", {}, {{2, "the attribute \"symmetric\""}}},
           {"lemma (in l) \"no\" by simp", {}, {{1, "stated in a locale or class"}}},
           {"lemma \"n\\\"o\" by simp", {}, {{1, "\"n\\\"o\""}}},
           // A proof must end where Isabelle ends it, and holds no command of the theory.
           {"lemma \"no\" proof - note x\naxiomatization where bad: \"False\" show ?thesis by "
            "simp qed lemma \"no\" using bad by simp",
            {},
            {{2,
              "the proof of the lemma of line 1 has no qed after its proof block before the "
              "command \"axiomatization\""}}},
           {"lemma \"a\" by simp\nlemma \"no\" apply simp\nlemma \"no\" by simp",
            {"a"},
            {{3, "the proof of the lemma of line 2 has no done after its apply steps"}}},
           {"lemma \"a\" by simp auto foo lemma \"no\" by simp",
            {"a"},
            {{1, "Vanto does not read \"foo\", which begins no command"}}},
           {"lemma \"no\" by (simp\n", {}, {{1, "the proof of the lemma of line 1 does not end"}}},
           {"lemma \"a\" proof qed\nqed lemma \"no\" by simp", {"a"}, {{2, "the command \"qed\""}}},
           {"lemma \"a\" by simp\ndefinition x where \"x = 1\" lemma \"no\" by simp",
            {"a"},
            {{2, "the command \"definition\""}}},
           {"mylemma \"no\" by simp", {}, {{1, "\"mylemma\", which begins no command"}}},
           // A name goes on with a subscript and with letters that are symbols, as in Isabelle; a
           // subscript that nothing follows is no token.
           {"lemma \"no\" using conjI[of x\\<^sub>by \\<AA>\\<alpha>\\<^sub>1by this] oops "
            "lemma \"a\" by simp lemma \"no\" using x\\<^sub> by simp",
            {"a"},
            {{1, "Isabelle reads no token at \"\\<^sub>\""}}},
           // Isabelle may read a character beyond ASCII as a letter, Vanto reads none.
           {"lemma \"a\" by simp\nlemma \"no\" using conjI[of x\u00e9by this] oops",
            {"a"},
            {{2, "Vanto does not read \"\u00e9\", which is not ASCII"}}},
           {"text \\<open>@{ML \\<open>1\\<close>}\\<close> lemma \"no\" by simp",
            {},
            {{1, "the text of the command \"text\" holds an antiquotation"}}},
           // A string's escapes are decoded before Isabelle looks for one: `\064` is `@`.
           {"text \"\\064{ML \\<open>1\\<close>}\" lemma \"no\" by simp",
            {},
            {{1, "the text of the command \"text\" holds an antiquotation"}}},
           {"lemma \"a\" by simp theory T imports Main begin lemma \"no\" by simp",
            {"a"},
            {{1, "the command \"theory\""}}},
           {"theory T imports Vanto begin lemma \"a\" by simp end\nlemma \"no\" by simp",
            {"a"},
            {{2, "\"lemma\" after the end of the theory"}}},
           {"theory PendingVC = Vanto:\n\nlemma C_m_1: \"a\"\nsorry\n\nend\n", {"a"}},
       }) {
    const Vclemmas::TheoryLemmas read = Vclemmas::find_lemmas(theory);
    EXPECT_EQ(statements_of(theory), statements) << theory;
    EXPECT_EQ(read.unread, std::nullopt) << theory;
    EXPECT_EQ(read.stop.has_value(), stop.has_value()) << theory;
    if (read.stop && stop) {
      EXPECT_EQ(read.stop->line, stop->first) << theory;
      EXPECT_THAT(read.stop->why.str(), HasSubstr(stop->second)) << theory;
    }
  }
  // Only the bare Vanto is the theory that Vanto's operators mean: one of another folder may be
  // any theory of that name.
  for (const char* theory : {"theory T imports Main begin lemma \"a\" by simp end",
                             "theory T imports Vanto Main begin lemma \"a\" by simp end",
                             "theory T imports Vanto lemma \"a\" by simp",
                             "theory T imports \"/lib/Vanto\" begin lemma \"a\" by simp end",
                             "theory T imports \"shadow/Vanto\" begin lemma \"a\" by simp end",
                             "theory T imports \"Vanto.thy\" begin lemma \"a\" by simp end",
                             "theory PendingVC = \"shadow/Vanto\":\nlemma \"a\" sorry\nend\n"}) {
    EXPECT_NE(Vclemmas::find_lemmas(theory).unread, std::nullopt) << theory;
    EXPECT_THAT(statements_of(theory), testing::IsEmpty()) << theory;
  }
}

TEST(TheoryLemmas, FindsTheSkippedProofThatALemmaMayRestOn) {
  using Sorries = std::vector<std::optional<int>>;
  for (const auto& [theory, sorries] : std::initializer_list<std::pair<const char*, Sorries>>{
           {"lemma \"a\" by simp\nlemma \"b\" sorry\nlemma \"c\" by simp", {{}, 2, 2}},
           {"lemma \"a\" apply simp\nsorry lemma \"b\" proof -\nhave \"c\" sorry\nthen show "
            "?thesis by simp qed",
            {2, 2}},
           // A lemma that `oops` abandons may still be used by a later proof.
           {"lemma \"no\" proof -\nhave \"b\" sorry oops lemma \"a\" by simp", {2}},
           {"lemma \"sorry\" by (simp add: sorry_free) (* sorry *)", {{}}},
           // A skip anywhere in a proof, however it is written.
           {"lemma \"a\"\nby sorry", {2}},
           {"lemma \"a\"\nby simp sorry", {2}},
           {"lemma \"a\" by (simp)\nsorry", {2}},
           {"lemma \"a\" using x\nby (cheat_tac)", {2}},
           {"lemma \"a\" by simp\nlemma \"b\" proof - show ?thesis\n\\<proof> qed", {{}, 3}},
           {"lemma \"a\" proof - have \"b\" if \"c\" for x\nusing that\\<proof> then show ?thesis "
            ".. qed",
            {2}},
           // What `sorry` runs, called from a text of ML, proves nothing either; nor does any ML.
           {"lemma \"a\" by simp\nlemma \"b\" by (tactic \\<open>fn st => resolve_tac @{context} "
            "[Skip_Proof.make_thm_cterm (Thm.cprem_of st 1)] 1 st\\<close>)",
            {{}, 2}},
           {"lemma \"a\"\napply (tactic \"Skip_Proof.cheat_tac 1\")\ndone", {2}},
           {"lemma \"a\" proof - note x\nML_val \\<open>\\<close> show ?thesis by simp qed", {2}},
           {"lemma \"a\"\nby eval", {2}},
           // Nor does a method or an attribute that its long name calls.
           {"lemma \"a\"\nby (Pure.tactic \"Skip_Proof.cheat_tac 1\")", {2}},
           {"lemma \"a\"\nusing [[SMT.smt_oracle]] by smt", {2}},
       }) {
    EXPECT_EQ(Util::map(Vclemmas::find_lemmas(theory).lemmas,
                        [](const Vclemmas::Lemma& lemma) { return lemma.sorry_line; }),
              sorries)
        << theory;
  }
}

TEST(TheoryLemmas, BelievesAProofWhereIsabellesTablesSayThatEachMethodAndAttributeIsChecked) {
  for (const auto& [proof, made] : std::initializer_list<std::pair<const char*, bool>>{
           // A method by its bare name, its long name, a string or an escaped string.
           {R"(by simp)", true},
           {R"(by (Pure.rule refl))", true},
           {R"(by "simp")", true},
           {R"(by ("\115imp" add: foo))", true},
           {R"(by tactic)", false},
           {R"(by (Pure.tactic \<open>all_tac\<close>))", false},
           {R"(by ("tactic" \<open>Skip_Proof.cheat_tac @{context} 1\<close>))", false},
           {R"(by ("Pure.tactic" \<open>all_tac\<close>))", false},
           {R"(by ("\116actic" \<open>all_tac\<close>))", false},
           {R"(by ("raw_tactic" \<open>all_tac\<close>))", false},
           {R"(by ("eval"))", false},
           {R"(by ("normalization"))", false},
           {R"(by frobnicate)", false},
           {R"(by \<open>simp\<close>)", false},
           // Each method of a text, and the second of `by`.
           {R"(by (rule conjI | simp, blast)+ auto)", true},
           {R"(by (simp, "tactic" \<open>all_tac\<close>))", false},
           {R"(by (rule conjI; eval))", false},
           {R"(by - simp)", true},
           {R"(by - "eval")", false},
           {R"(by simp eval)", false},
           // The method text that `use ... in` and `subproofs` read again.
           {R"(by (use foo [symmetric] in \<open>simp add: bar\<close>))", true},
           {R"(by (use in simp))", true},
           {R"(by (subproofs \<open>auto\<close>))", true},
           {R"(by (use in \<open>tactic \<open>Skip_Proof.cheat_tac @{context} 1\<close>\<close>))",
            false},
           {R"(by (use foo in \<open>simp, (use in \<open>eval\<close>)\<close>))", false},
           {R"(by (subproofs \<open>normalization\<close>))", false},
           {R"(by (use in "eval"))", false},
           {R"(by (use in eval))", false},
           // In every step that applies a method.
           {R"(apply (rule conjI) apply simp done)", true},
           {R"(apply ("tactic" \<open>all_tac\<close>) done)", false},
           {R"(proof (rule conjI) qed simp)", true},
           {R"(proof ("tactic" \<open>all_tac\<close>) qed)", false},
           {R"(proof - show ?thesis by ("eval") qed)", false},
           {R"(proof (rule conjI) qed "normalization")", false},
           // Attributes: declared, derived and bookkeeping ones, and configurations that bear on
           // no trust or are set to false.
           {R"(using foo [symmetric, OF bar(1,2)] by (rule exI [of _ "g"]) simp)", true},
           {R"(supply foo [simp] using [[simp_trace]] by simp)", true},
           {R"(using [[smt_oracle = false]] by smt)", false},
           {R"(using [[smt_oracle = false]] by simp)", true},
           {R"(using [["smt_oracle"]] by simp)", false},
           {R"(supply [["smt_oracle" = true]] by simp)", false},
           {R"(using [[SMT.smt_oracle]] by simp)", false},
           {R"(using [[quick_and_dirty]] by simp)", false},
           {R"(using foo [frobnicated] by simp)", false},
           {R"(by (simp add: foo [frobnicated]))", false},
           {R"(by (simp add: foo [symmetric]))", true},
       }) {
    const std::string theory = std::string("lemma \"a\" ") + proof;
    const Vclemmas::TheoryLemmas read = Vclemmas::find_lemmas(theory);
    EXPECT_EQ(read.lemmas.size(), 1) << theory;
    if (read.lemmas.size() == 1) {
      EXPECT_EQ(!read.lemmas[0].sorry_line, made) << theory;
    }
  }
}

/// A theory, each statement that it proves with the line of the skip that the statement rests
/// on, and where the reading stops: the line, the words of the cause and those of the remedy.
struct IsabelleForm {
  const char* theory;
  std::vector<std::pair<std::string, std::optional<int>>> lemmas;
  std::optional<std::tuple<int, const char*, const char*>> stop = {};
};

TEST(TheoryLemmas, ReadsIsabellesFormsOrSaysWhatToWrite) {
  for (
      const auto& [theory, lemmas, stop] : std::initializer_list<IsabelleForm>{
          // Attributes that only declare the lemma as it is stated.
          {"lemma sq [simp]: \"a\" by simp\nlemma [intro!, dest]: \"b\" by simp",
           {{"a", {}}, {"b", {}}}},
          {"lemma sq [rule_format]: \"no\" by simp",
           {},
           {{1, "the attribute \"rule_format\" of the lemma of line 1", "such as [simp]"}}},
          {"lemma sq [symmetric]: \"no\" by simp", {}, {{1, "\"symmetric\"", "no attribute"}}},
          {"lemma sq [simp, OF TrueI]: \"no\" by simp", {}, {{1, "\"OF\"", "no attribute"}}},
          // Methods by their bare names, and the steps that declare facts and take subgoals.
          {"lemma \"a\" by sat lemma \"b\" by satx lemma \"c\" by transfer lemma \"d\" including "
           "foo by simp",
           {{"a", {}}, {"b", {}}, {"c", {}}, {"d", {}}}},
          {"lemma \"a\" apply (rule conjI)\nsupply foo [simp]\nsubgoal by simp\nsubgoal premises p "
           "for x\nsorry\ndone",
           {{"a", 5}}},
          {"text \\<open>see @{term x}\\<close>\nlemma \"no\" by simp",
           {},
           {{1, "holds an antiquotation", "without @{...}"}}},
          {"lemma \"a\" by simp\nlemma \"no\" apply simp\nend",
           {{"a", {}}},
           {{3, "the lemma of line 2 has no done after its apply steps before the command \"end\"",
             "End the proof with done"}}},
          {"lemma \"no\" proof - fix x show ?thesis by simp\nlemma \"no\" by simp",
           {},
           {{2, "the lemma of line 1 has no qed after its proof block", "End the block with qed"}}},
          {"lemma \"no\" apply simp add: foo done", {}, {{1, "\"add\"", "in parentheses"}}},
          {"lemma \"no\" \"q\" by simp",
           {},
           {{1, "where only its name, its statement and its proof stand", "at once"}}},
          // A type variable, or a variable with an index, holds no command.
          {"lemma \"a\" proof - fix y :: 'qed show ?thesis\nsorry qed", {{"a", 2}}},
          {"lemma \"a\" using refl[of ?x.1]\nsorry lemma \"b\" using refl[of ?'b.1] by simp",
           {{"a", 2}, {"b", 2}}},
          // A variable takes no name after its dot, so a proof ends where Isabelle ends it.
          {"lemma \"a\" proof -\nfrom TrueI show ?thesis.qed\ndeclaration \\<open>fn _ => "
           "I\\<close>\ntyp 'oops\nlemma \"no\" by simp",
           {{"a", {}}},
           {{3, "Vanto does not read the command \"declaration\"", "Put the lemmas before it"}}},
      }) {
    const Vclemmas::TheoryLemmas read = Vclemmas::find_lemmas(theory);
    EXPECT_EQ(Util::map(read.lemmas,
                        [](const Vclemmas::Lemma& lemma) {
                          return std::pair{lemma.statement, lemma.sorry_line};
                        }),
              lemmas)
        << theory;
    ASSERT_EQ(read.stop.has_value(), stop.has_value()) << theory;
    if (!stop) continue;
    const auto& [line, why, remedy] = *stop;
    EXPECT_EQ(read.stop->line, line) << theory;
    EXPECT_THAT(read.stop->why.str(), HasSubstr(why)) << theory;
    EXPECT_THAT(read.stop->remedy.str(), HasSubstr(remedy)) << theory;
  }
}

TEST(TheoryLemmas, StopsAtEveryCommandOfTheTheoryInAProof) {
  using enum Vclemmas::KeywordKind;
  const std::vector theory_kinds{thy_begin, thy_end,  thy_decl, thy_decl_block, thy_defn,
                                 thy_stmt,  thy_load, thy_goal, thy_goal_defn,  thy_goal_stmt};
  int commands = 0;
  for (const Vclemmas::Keyword& keyword : Vclemmas::keywords) {
    if (!Util::contains(theory_kinds, keyword.kind)) continue;
    ++commands;
    const std::string theory =
        fmt::format("lemma \"no\" proof - note x\n{} \\<open>x\\<close> show ?thesis by simp qed",
                    keyword.word);
    const Vclemmas::TheoryLemmas read = Vclemmas::find_lemmas(theory);
    EXPECT_THAT(read.lemmas, testing::IsEmpty()) << theory;
    ASSERT_TRUE(read.stop) << theory;
    EXPECT_EQ(read.stop->line, 2) << theory;
    EXPECT_THAT(read.stop->why.str(),
                HasSubstr("has no qed after its proof block before the command"))
        << theory;
  }
  EXPECT_GT(commands, 100);
}

TEST_F(LemmaFile, ProvesWhatALemmaImplies) {
  for (const auto& [lemma, claim] : {
           std::pair{"!!f g a b. f a = g b", "g b = f a"},
           {"!!f g a b. (f a :: obj set) = g b", "(g b :: objset) = f a"},
           {"!!p q a. p a & q a", "p a | r a"},
           {"!!p q a. p a ==> q a", "p a & r a & rtrancl_pt s b c --> q a"},
           {"!!x y p q. [| 0 < x; p y |] ==> q (x + y)", "r b & 0 < a --> s (a + b)"},
           {"!!x A B. [| x : A; A <= B |] ==> x : B", "y : S & S <= T --> y : T"},
           {"!!p q. EX x. p x & q x", "EX (x :: obj). p x"},
           {"!!g a b c. [| (g :: bool => int) a ~= g b; g c ~= g a |] ==> g c = g b",
            "(g :: bool => int) a ~= g b & g c ~= g a --> g c = g b"},
           {"!!x y z. [| cardinality UNIV = 2; x ~= y; z ~= x |] ==> z = y",
            "card (UNIV :: bool set) = 2 & (x :: bool) ~= y & z ~= x --> z = y"},
           {"!!f. !!a. (ALL x. f x = x) ==> f a = a", "(ALL (y :: int). g y = y) --> g b = b"},
           // The negation of a numeral is the negative numeral, as a text without types has it.
           {"!!x. x = -1 ==> x < 0", "x = -(1::int) --> x < 0"},
           // Vanto's predicates are constants of the theory, in the lemma and in the sequent.
           {"!!p a r x. p a ==> rtrancl_pt r x x", "p b --> rtrancl_pt s y y"},
           // The names of HOL's constants are variables where the lemma binds them.
           {"!!zero member. zero < member ==> zero ~= member", "zero < member --> zero ~= member"},
           // The variables that a lemma binds may have other names in the sequent, in any order of
           // the `!!`, and its premises may come one after the other.
           {"!!a b. [| 0 <= a; a < b |] ==> a * a < b * b", "0 <= x & x < y --> x * x < y * y"},
           {"!!b a. 0 <= a ==> a < b ==> a * a < b * b", "0 <= x & x < y --> x * x < y * y"},
           // A premise that matches an assumption in a renaming that fails later tries the next.
           {"!!a b c. [| a < b; b < c |] ==> a < c", "x < w & x < y & y < z --> x < z"},
           {"!!f p. f p = (1::int) ==> f p ~= 0", "p..g = 1 --> p..g ~= 0"},
           // A chain of one associative operator in any grouping.
           {"!!x. (x * x * x - x) mod 3 = 0", "(x * (x * x) - x) mod 3 = 0"},
           {"!!a b c. 0 < a + b + c", "0 < a + (b + c)"},
           {"!!x A B C. x : A Int B Int C ==> x : A Un B Un C",
            "x : A Int (B Int C) --> x : A Un (B Un C)"},
           {"!!a b c. (a & (b | c)) = ((a & b) | (a & c))", "(x & (y | z)) = ((x & y) | (x & z))"},
       }) {
    EXPECT_TRUE(follows_from(lemma, claim)) << lemma << " for " << claim << "\n" << output;
  }
}

TEST_F(LemmaFile, ProvesNoNearMiss) {
  for (const auto& [lemma, claim] : {
           std::pair{"!!p q r a. [| p a; r a |] ==> q a", "p a --> q a"},
           {"!!p q a. p a | q a", "p a"},
           {"!!x y. EX x. x = y", "EX z. x = y"},
           {"!!p x y. p {x. x < y}", "p {y. x < y}"},
           {"!!p. ALL (x :: obj). p x", "(ALL (x :: int). p x) | q a"},
           {"!!p a x y. p a ==> (x :: int) <= y | y <= x", "p a --> (x :: objset) <= y | y <= x"},
           {"!!p a x y. p a ==> x <= y | y <= x", "p a --> (x :: objset) <= y | y <= x"},
           {"!!p a x y. p a ==> inttimes x y = inttimes y x", "p a --> f x y = f y x"},
           {"!!q S. cardeq1 S ==> S ~= {}", "q S --> S ~= {}"},
           {"!!p a r b. p a ==> trancl_pt r a b", "p a --> s r a b"},
           {"!!C_x. (C_x :: int) = C_x", "(C.x :: int) = C_x"},
           {"!!g a b c. [| (g :: bool => int) a ~= g b; g c ~= g a |] ==> g c = g b",
            "(g :: int => int) a ~= g b & g c ~= g a --> g c = g b"},
           {"!!h u v w. [| (h :: bool => int) u ~= h v; h w ~= h u |] ==> h w = h v",
            "(g :: int => int) a ~= g b & g c ~= g a --> g c = g b"},
           {"!!x y z. [| (x :: bool) ~= y; z ~= x |] ==> z = y", "x ~= y & z ~= x --> z = y"},
           {"!!S. card (S :: bool set) <= 2", "card (S :: objset) <= 2"},
           // A name that the lemma does not bind is Isabelle's, whatever the sequent calls so.
           {"!!p a x. p a ==> id x = x", "p a --> g x = x"},
           {"!!p a x. p a ==> id x = x", "p a --> id x = x"},
           {"!!x y. (x :: int) <= sup x y", "(x :: int) <= g x y"},
           {"(zero :: int) = 0", "(zero :: int) = 0"},
           {"p a ==> q a", "p a --> q a"},
           {"!!x. Fun.id x = x", "g x = x"},
           {"!!Fun.id x. Fun.id x = x", "g x = x"},
           {"!!x. Set.insert x {} ~= {}", "f x {} ~= {}"},
           // A name that Vanto's theory does not define may fix the types of the rest in
           // Isabelle, here to the natural numbers and to sets.
           {"!!x. 0 <= x & Suc x ~= 0", "0 <= x"},
           {"!!x y. x - y <= x & (finite x | ~ finite x)", "x - y <= x"},
           {"!!x y. x - y <= x & setminus x y <= x", "x - y <= x"},
           {"!!x. 0 <= x & (EX n. n = Nat.Suc x)", "0 <= x"},
           // A bound name of the theory is a variable to Isabelle.
           {"!!intplus g x y. intplus = g ==> intplus x y = g x y", "f = g --> x + y = g x y"},
           {"!!intless x y. intless = (%a b. True) ==> intless x y", "(%a b. True) = g --> x < y"},
           // As written, `a & a` is a truth value, and `{p..q}` an interval.
           {"!!a b c. [| a ~= b; c ~= a |] ==> c = b & (a & a) = a",
            "(a :: int) ~= b & c ~= a --> c = b"},
           {"!!p q. p : {p..q} | {p..q} = {}", "p : {p..q} | {p..q} = {}"},
           // A renaming is one throughout, and a variable of the lemma stands for no name that the
           // sequent binds.
           {"!!a b. [| 0 <= a; a < b |] ==> a * a < b * b", "0 <= y & y < x --> x * x < y * y"},
           {"!!a b c. [| a < b; b < c |] ==> a < c", "x < w & y < z --> x < z"},
           {"!!a. EX (y :: int). y ~= a", "EX (y :: int). y ~= y"},
           // Renamed to the lemma's names, the variables of a binder would capture another one.
           {"EX (x :: int). ALL x. x <= x", "EX (x :: int). ALL y. y <= x"},
           // No other operator is regrouped.
           {"!!a b c. a - b - c = 0", "a - (b - c) = 0"},
           {"!!a b c. a div b div c = 0", "a div (b div c) = 0"},
           {"!!a b c. a mod b mod c = 0", "a mod (b mod c) = 0"},
           {"!!A B C. A - B - C = {}", "A - (B - C) = {}"},
           // Nor does a chain take in the operands of another operator, which would make the
           // distributive law a statement of its flattened operands.
           {"!!a b c. (a & (b | c)) = ((a & b) | (a & c))", "(a & b & c) = (a | b | a | c)"},
       }) {
    EXPECT_FALSE(follows_from(lemma, claim)) << lemma << " for " << claim;
  }
}

/// `pattern` with each number from 0 to `count - 1`, joined by `separator`.
std::string each(std::string_view pattern, int count, std::string_view separator) {
  std::vector<std::string> parts;
  for (int k = 0; k < count; ++k) parts.push_back(fmt::format(fmt::runtime(pattern), k));
  return Util::join(separator, parts);
}

/// A premise that fixes the renaming may come after many that alike assumptions match.
TEST_F(LemmaFile, FindsTheRenamingAmongAlikeAssumptions) {
  const std::string lemma = "!!" + each("p{}", 4, " ") + " t. [| " + each("0 <= p{}", 4, "; ") +
                            "; p0 + p1 + p2 + p3 <= t |] ==> 0 <= t";
  const std::string alike = each("0 <= a{}", 10, " & ");
  EXPECT_TRUE(follows_from(lemma, (alike + " & a9 + a8 + a7 + a6 <= t --> 0 <= t").c_str()))
      << output;
  EXPECT_THAT(output, Not(HasSubstr("cut short")));
  EXPECT_FALSE(follows_from(lemma, (alike + " & a9 + a8 + a7 + b <= t --> 0 <= t").c_str()));
  EXPECT_THAT(output, Not(HasSubstr("cut short")));
  // More alike premises than alike assumptions match in no renaming one to one, whatever their
  // order.
  const std::string more =
      "!!" + each("p{}", 11, " ") + " t. [| " + each("0 <= p{}", 11, "; ") + " |] ==> p0 <= p0 + t";
  EXPECT_FALSE(follows_from(more, (alike + " --> a0 <= a0 + t").c_str()));
  EXPECT_THAT(output, Not(HasSubstr("cut short")));
}

/// Where more alike premises than alike assumptions are left beside premises that other
/// assumptions match, the search tries all their orders, until it stops at its bound, which the
/// end of the run tells.
TEST_F(LemmaFile, SaysWhereTheBoundCutsASearch) {
  const auto lemma = [](int premises) {
    return "!!f w " + each("p{}", premises, " ") + " x y. [| " + each("0 <= p{}", premises, "; ") +
           "; f w = w; x < y |] ==> x <= y";
  };
  const std::string claim =
      each("0 <= a{}", 8, " & ") + " & " + each("f b{0} = b{0}", 8, " & ") + " & x < y --> x <= y";
  EXPECT_FALSE(follows_from(lemma(9), claim.c_str()));
  EXPECT_THAT(output, HasSubstr("A lemma proved no sequent of this run, and the search for a "
                                "renaming that matches it with one was cut short at its bound"));
  EXPECT_TRUE(follows_from(lemma(8), claim.c_str()));
  EXPECT_THAT(output, Not(HasSubstr("cut short")));
}

TEST_F(LemmaFile, NamesEachLemmaLeftOutOnceWithItsReason) {
  directory.write("run-lemmas.thy",
                  "lemma old: \"x = 0\" sorry\n"
                  "lemma \"!!x. Suc x ~= 0\" by simp\n"
                  "lemma binds: \"!!inttimes x. inttimes x x = x\" sorry\n"
                  "lemma range: \"!!p q. {p..q} = {}\" sorry\n"
                  "lemma grouped: \"!!p q a. ((p a) ==> q a)\" sorry\n"
                  "lemma typed: \"!!x. ((x::'a) = x)\" sorry\n"
                  "lemma kept: \"!!p q a. ((p a) ==>\n    (q a))\" sorry\n"
                  "lemma size: \"!!S x. ((card S) = x)\" sorry\n");
  EXPECT_TRUE(verify({"proven_lemmas"}, formula("p a --> q a")));
  for (const char* warning :
       {"file run-lemmas.thy, line 1: The lemma old is left out: it names x, which it does not "
        "bind "
        "and Vanto's theory does not define.",
        "file run-lemmas.thy, line 2: A lemma is left out: it names Suc,",
        "file run-lemmas.thy, line 3: The lemma binds is left out: it binds inttimes, a name of "
        "Vanto's theory.",
        "file run-lemmas.thy, line 4: The lemma range is left out: it is not written as Vanto "
        "writes for Isabelle.",
        "file run-lemmas.thy, line 5: The lemma grouped is left out: it is not written as Vanto "
        "prints it, which would be \"!!p q a. ((p a) ==>\n    (q a))\": Isabelle's tokens of "
        "the two differ at \"q\".",
        // Vanto prints no type variable, so a lemma cannot say that two types are one.
        "file run-lemmas.thy, line 6: The lemma typed is left out: it is not written as Vanto "
        "prints it, which would be \"!!x. (x = x)\": Isabelle's tokens of the two differ at "
        "\"(\".",
        // The annotations' word for the size of a set is not the theory's.
        "file run-lemmas.thy, line 9: The lemma size is left out: it names card, which it does "
        "not bind and Vanto's theory does not define: write cardinality in its place."}) {
    EXPECT_THAT(output, HasSubstr(warning));
    EXPECT_EQ(output.find(warning), output.rfind(warning)) << warning;
  }
  EXPECT_THAT(output, Not(HasSubstr("kept")));
  directory.write("run-lemmas.thy", "lemma size: \"!!S x. ((cardinality S) = x)\" sorry\n");
  EXPECT_TRUE(verify({"proven_lemmas"}, formula("card (T :: objset) = b"))) << output;
}

TEST_F(LemmaFile, TellsUnderVerboseTheSorryThatAProofRestsOn) {
  directory.write("run-lemmas.thy", "lemma kept: \"!!p q a. ((p a) ==>\n    (q a))\"\nsorry\n");
  const ScopedValue verbose(Util::verbose, true);
  EXPECT_TRUE(verify({"proven_lemmas"}, formula("p a --> q a")));
  EXPECT_THAT(output, HasSubstr("\nfile run-lemmas.thy, line 1: The lemma kept rests on the sorry "
                                "of line 3.\n"));
}

TEST_F(LemmaFile, CountsALemmaInAnyTextThatThePrinterWrites) {
  for (const auto& [lemma, claim] : {
           // The printer writes `(-1)` for the negation of 1, the numeral -1 where it stands.
           std::pair{"!!x. ((x = (-1)) ==>\n    (intless x 0))", "x = -1 --> x < 0"},
           {"!!x. ((x= -1) ==>\n    (intless x 0))", "x = -(1::int) --> x < 0"},
           // A chain of one operator, as the printer writes it or grouped.
           {"!!p q r. (p | q | r)", "p | q | r"},
           {"!!p q r. ((p | q) | r)", "p | q | r"},
           // The compact form of a pending theory.
           {"!!x A B. ([|(x \\<in> A);\n(A \\<subseteq> B)|] ==>\n    (x \\<in> B))",
            "x : A & A <= B --> x : B"},
       }) {
    directory.write("run-lemmas.thy", fmt::format("lemma \"{}\" sorry", lemma));
    EXPECT_TRUE(verify({"proven_lemmas"}, formula(claim))) << lemma << "\n" << output;
    EXPECT_THAT(output, Not(HasSubstr("Warning"))) << lemma;
  }
}

/// The text that a warning gives for a lemma that is not written as Vanto prints it is a formula as
/// the printer writes it: written as given, it is read, and proves the sequent that it states.
TEST_F(LemmaFile, TheTextThatALeftOutLemmaWouldBeIsReadAsGiven) {
  static const std::regex would_be("which would be \"([^\"]*)\"");
  for (const auto& [lemma, claim] : {
           std::pair{"!!x. (intless x -1)", "f (x < 0)"},
           {"!!x. ((intless x (-1)) ==> x < 0)", "x < -1 --> x < 0"},
           {"!!x. x * x >= 0", "0 <= x * x"},
           {"!!x y. x > y ==> (y < x)", "x > y --> y < x"},
           {"!!S. card S = 1 ==> S ~= {}", "card S = 1 --> S ~= {}"},
           {"!!x. (- (- x)) = x", "x = x"},
           // Isabelle groups the chain to the left, the annotations to the right.
           {"!!b. (b * b * b - b) mod 3 = 0", "(b * b * b - b) mod 3 = 0"},
       }) {
    directory.write("run-lemmas.thy", fmt::format("lemma \"{}\" sorry", lemma));
    verify({"proven_lemmas"}, formula(claim));
    std::smatch text;
    ASSERT_TRUE(std::regex_search(output, text, would_be)) << lemma << "\n" << output;
    directory.write("run-lemmas.thy", fmt::format("lemma \"{}\" sorry", text[1].str()));
    const bool proved = verify({"proven_lemmas"}, formula(claim));
    EXPECT_THAT(output, Not(HasSubstr("not written as"))) << text[1];
    // The first is read as Isabelle reads it, `(intless x) - 1`, whose types do not fit.
    EXPECT_EQ(proved, lemma != std::string_view("!!x. (intless x -1)")) << text[1] << output;
  }
}

TEST_F(LemmaFile, ReadsNoFileThatAVantoThyStandsBeside) {
  directory.write("Vanto.thy", "theory Vanto imports Main begin end");
  directory.write("run-lemmas.thy", "lemma \"!!p q a. ((p a) ==>\n    (q a))\" sorry");
  EXPECT_FALSE(verify({"proven_lemmas"}, formula("p a --> q a")));
  EXPECT_THAT(output, HasSubstr("The lemma file run-lemmas.thy is not read: a Vanto.thy stands "
                                "beside it, which Isabelle would load in place of Vanto's."));
  fs::remove("Vanto.thy");
  EXPECT_TRUE(verify({"proven_lemmas"}, formula("p a --> q a")));
}

TEST_F(LemmaFile, ReadsASequentWhoseVariablesAreNamedLikeConstants) {
  // Printed as they are, `list` would be a word of our syntax and `set` a function of HOL.
  const Form claim = mk_impl(mk_var("p"), mk_lt(mk_var("list"), mk_var("set")));
  directory.write("run-lemmas.thy", "lemma \"!!q x y. (q ==>\n    (intless x y))\" sorry");
  EXPECT_TRUE(verify({"proven_lemmas"}, claim));
  EXPECT_THAT(output, testing::Not(HasSubstr("Warning")));
}

TEST_F(Isabelle, PendingLemmasComeBackThroughTheLemmaFile) {
  const Form hard = formula(
      "comment ''why'' (rtrancl_pt r a b & (A :: objset) <= B.s & zero < member --> B.s <= A & "
      "zero ~= member)");
  for (const Common::Options& options :
       {Common::Options{}, {{"VerboseSave", ""}}, {{"CompactSave", ""}}}) {
    directory.write("run-lemmas.thy", "");
    EXPECT_FALSE(verify({"isa", options}, hard));
    const std::string pending = take_pending(".thy");
    EXPECT_THAT(pending, StartsWith("theory PendingVC = Vanto:\n\nlemma C_m_for_C_x1: \""));
    EXPECT_THAT(pending, EndsWith("\"\nsorry\n\n\nend\n"));

    directory.write("run-lemmas.thy", pending);
    EXPECT_TRUE(verify({"card"}, hard));
    EXPECT_THAT(output, HasSubstr("Lemma file proved 1 out of 1 sequents."));
    EXPECT_FALSE(verify({"card"}, formula("rtrancl_pt r a b & (A :: objset) <= B.s & zero < member "
                                          "--> B.s <= C & zero ~= member")));
    take_pending(".thy");
  }
}

/// Random formulas over variables of known types, with every construct of the printer that a
/// sequent may hold; also those that no text makes: a minus before a numeral or a minus, a set of
/// pairs that binds two variables, a type that is not known.
class RandomFormulas {
 public:
  explicit RandomFormulas(unsigned seed) : random_(seed) {}

  Form goal(int depth) {
    return transform_bottom_up(formula(boolean(depth)), [](Form f) {
      Form x;
      TypedIdents vars;
      if (match(f, app(named("neg"), &x))) return Form::app(UMinus, {x});
      if (match(f, app(named("pairs"), binder(Lambda, &vars, &x))))
        return Form::binder(Comprehension, vars, x);
      if (match(f, app(named("unknown"), &x)))
        return Form::binder(Forall, {{"w", Type::app(TypeSet, {Type::universe()})}}, x);
      return f;
    });
  }

  std::string boolean(int depth) {
    if (depth == 0)
      return pick({"p", "q", "True", "False", "(i < j)", "(a : S)", "(V = (V Un W))"});
    const auto b = [&] { return boolean(depth - 1); };
    const auto i = [&] { return integer(depth - 1); };
    const auto s = [&] { return objects(depth - 1); };
    const auto o = [&] { return object(depth - 1); };
    switch (below(23)) {
      case 0: return "(~ " + b() + ")";
      case 1: return "(" + b() + " & " + b() + ")";
      case 2: return "(" + b() + " | " + b() + " | " + b() + ")";
      case 3: return "(" + b() + " --> " + b() + ")";
      case 4: return "(" + b() + " <-> " + b() + ")";
      case 5: return "(" + i() + " = " + i() + ")";
      case 6: return "(" + i() + " < " + i() + ")";
      case 7: return "(" + i() + " > " + i() + ")";
      case 8: return "(" + i() + " <= " + i() + ")";
      case 9: return "(" + i() + " >= " + i() + ")";
      case 10: return "(" + o() + " : " + s() + ")";
      case 11: return "(" + o() + " ~: " + s() + ")";
      case 12: return "(" + s() + " <= " + s() + ")";
      case 13: return "(" + s() + " = " + s() + ")";
      case 14: return "(ALL (k :: int). " + boolean_of("k", depth - 1) + ")";
      case 15: return "(EX (x :: obj). (x : " + s() + "))";
      case 16: return "(comment ''l'' " + b() + ")";
      case 17: return "(unknown " + b() + ")";
      case 21: return "(" + o() + " ~= " + o() + ")";
      case 18: return "(" + i() + " ~= " + i() + ")";
      case 19: return "(" + i() + " : " + integers(depth - 1) + ")";
      case 20: return "(P " + i() + " " + o() + ")";
      default: return "((a, b) : " + pairs(depth - 1) + ")";
    }
  }

  std::string integer(int depth) {
    if (depth == 0)
      return pick({"i", "j", "0", "1", "(-1)", "7", "(neg (neg 6))", "(neg 3)", "(- i)"});
    const auto i = [&] { return integer(depth - 1); };
    switch (below(14)) {
      case 0: return "(- " + i() + ")";
      case 1: return "(neg (neg " + i() + "))";
      case 2: return "(" + i() + " + " + i() + ")";
      case 3: return "(" + i() + " - " + i() + ")";
      case 4: return "(" + i() + " * " + i() + ")";
      case 5: return "(" + i() + " div " + i() + ")";
      case 6: return "(" + i() + " mod " + i() + ")";
      case 7: return "(card " + objects(depth - 1) + ")";
      case 8: return "(if " + boolean(depth - 1) + " then " + i() + " else " + i() + ")";
      case 9: return "(" + object(depth - 1) + "..f)";
      case 10: return "(" + object(depth - 1) + "..Array.length)";
      case 11: return "(" + object(depth - 1) + ".[" + i() + "])";
      case 12: return "(" + object(depth - 1) + "..(" + field("f", depth - 1) + "))";
      default: return "(g " + i() + ")";
    }
  }

  /// A field of objects to integers, or of objects to objects, written at some objects.
  std::string field(const std::string& name, int depth) {
    const auto value = [&] { return name == "f" ? integer(depth) : object(depth); };
    switch (below(3)) {
      case 0: return name;
      case 1: return "fieldWrite " + name + " " + object(depth) + " " + value();
      default:
        return "fieldWrite (fieldWrite " + name + " " + object(depth) + " " + value() + ") " +
               object(depth) + " " + value();
    }
  }

  std::string object(int depth) {
    if (depth == 0) return pick({"a", "b", "null"});
    switch (below(3)) {
      case 0: return "(" + object(depth - 1) + "..(" + field("next", depth - 1) + "))";
      case 1: return "(if " + boolean(depth - 1) + " then a else " + object(depth - 1) + ")";
      default: return "(h " + integer(depth - 1) + ")";
    }
  }

  std::string objects(int depth) {
    if (depth == 0) return pick({"S", "T", "{}", "(UNIV :: obj set)", "{a}", "{a, b}"});
    const auto s = [&] { return objects(depth - 1); };
    switch (below(5)) {
      case 0: return "(" + s() + " Un " + s() + " Un " + s() + ")";
      case 1: return "(" + s() + " Int " + s() + ")";
      case 2: return "(" + s() + " - " + s() + ")";
      case 3: return "{x. (x : " + s() + ")}";
      default: return "{" + object(depth - 1) + ", " + object(depth - 1) + "}";
    }
  }

  std::string integers(int depth) {
    return pick({"{0, -1}", "{k. (k < " + integer(depth) + ")}", "(U :: int set)"});
  }

  std::string pairs(int depth) {
    if (below(2) == 0)
      return "{((x :: obj), (y :: obj)). (" + boolean_of("x", depth) + " & (y : S))}";
    return "(pairs (% (x :: obj) (y :: obj). ((" + boolean_of("x", depth) + ") & (y : S))))";
  }

 private:
  /// A formula about a bound variable `x`.
  std::string boolean_of(const std::string& x, int depth) {
    return "(" + x + " = " + x + ") | " + boolean(depth);
  }

  std::string pick(std::initializer_list<std::string> texts) {
    return *(texts.begin() + below(texts.size()));
  }

  std::size_t below(std::size_t n) {
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
  }

  std::mt19937 random_;
};

/// The proof of each pending lemma, changed as the user changes it.
std::string proved(std::string pending) {
  return std::regex_replace(pending, std::regex("\nsorry\n"), "\nby auto\n");
}

/// Each form of the pending theory, copied whole as the lemma file with only its proofs changed,
/// reads as it was written and proves its sequents.
TEST_F(Isabelle, EveryPendingTheoryReadsBackAsItWasWritten) {
  ScopedValue off(CmdLine::no_isabelle, true);
  for (const Common::Options& options :
       {Common::Options{}, {{"VerboseSave", ""}}, {{"CompactSave", ""}}}) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
      RandomFormulas random(seed);
      Forms goals;
      for (int k = 0; k < 30; ++k) goals.push_back(random.goal(3));
      // Constraints on sizes come from the provers, and no text makes them.
      goals.push_back(Form::app(Cardeq, {formula("S"), Form::integer(1)}));
      goals.push_back(mk_impl(Form::app(Cardleq, {formula("T"), Form::integer(2)}), formula("p")));
      const Form goal = mk_and(goals);
      const std::string where =
          fmt::format("seed {}, {}", seed, options.empty() ? "plain" : options.begin()->first);
      directory.write("run-lemmas.thy", "");
      EXPECT_FALSE(verify({"isa", options}, goal)) << where;
      directory.write("run-lemmas.thy", proved(take_pending(".thy")));
      EXPECT_TRUE(verify({"card"}, goal)) << where << "\n" << output;
      EXPECT_THAT(output, Not(HasSubstr("Warning"))) << where;
      take_pending(".thy");
    }
  }
}

/// A type that is not known is left out, for Isabelle has no name for it.
TEST_F(Isabelle, WritesNoTypeThatIsNotKnown) {
  ScopedValue off(CmdLine::no_isabelle, true);
  const Sequent s = sequent("(V :: universe set) = W");
  test::output_of([&] {
    vanto::Isabelle::open_pending("run");
    vanto::Isabelle::decide_sq({{"C", "m"}, "x", s}, 1, {{"VerboseSave", ""}});
    vanto::Isabelle::stop();
  });
  const std::string pending = take_pending(".thy");
  EXPECT_THAT(pending, HasSubstr("\"!!W V. (V=W)\""));
  directory.write("run-lemmas.thy", pending);
  EXPECT_TRUE(verify({"card"}, formula("(V :: universe set) = W")));
  EXPECT_THAT(output, Not(HasSubstr("Warning")));
}

TEST_F(Isabelle, NeedsACleanEndOfTheRun) {
  const CmdLine::UsedProver isabelle{"isa", {{"TimeOut", "2"}}};
  EXPECT_TRUE(verify(isabelle, formula("provable")));
  for (const char* claim : {"other", "endless", "crashing", "(C.x :: int) = C_x",
                            "rtrancl_pt provable a b --> other"}) {
    EXPECT_FALSE(verify(isabelle, formula(claim))) << claim;
  }
  ScopedValue off(CmdLine::no_isabelle, true);
  EXPECT_FALSE(verify(isabelle, formula("provable")));
}

TEST_F(Isabelle, GetsNoSyntaxThroughALabel) {
  verify({"isa"}, mk_comment("'' True | \" oops", formula("other")));
  EXPECT_THAT(take_pending(".thy"),
              HasSubstr("\"!!other. (comment ''#27#27 True | #22 oops'' other)\""));
}

TEST_F(Isabelle, BindsTheVariablesNamedLikeConstantsOfHOL) {
  verify({"isa"}, formula("(zero :: int) = member & rtrancl_pt r a b"));
  const std::string pending = take_pending(".thy");
  EXPECT_THAT(pending, HasSubstr("\"!!member zero. (zero=member)\""));
  EXPECT_THAT(pending, HasSubstr("\"!!b a r. (rtrancl_pt r a b)\""));
}

TEST_F(Isabelle, KeepsParallelCopiesApart) {
  ScopedValue parallel(CmdLine::max_vc_par, 4);
  EXPECT_FALSE(verify({"isa"}, formula("one & provable a & two & provable b")));
  EXPECT_THAT(output, HasSubstr("A total of 2 sequents out of 4 proved."));
  const std::string pending = take_pending(".thy");
  EXPECT_THAT(statements_of(pending), testing::UnorderedElementsAre("!!one. one", "!!two. two"));
  EXPECT_EQ(pending.rfind("theory"), 0u);
}

TEST(CoqPrinter, WritesFormulasAndTypes) {
  for (const auto& [text, expected] : {
           std::pair{"x : {a, b, c}", "(In _ (Add _ (Add _ (Singleton _ c)b)a) x)"},
           {"A Un B \\<subseteq> {}", "( Included _ ( Union _ A B) (Empty_set _))"},
           {"x < -1 & x div 2 ~= x * y", "((x<(-1)) /\\ ((x div 2) <> (x*y)))"},
           {"ALL (x :: int) y. EX u v. p", "(forall (x:Z) y, ((exists u, ((exists v, (p))))))"},
           {"{x. a.[i] = x..f}", "(fun x => (((Array_arrayState a i) = (f x))))"},
           {"~ [| a; b |] --> P (~ a)", "(~ (a /\\ b) -> (P (~ a)))"},
           {"(~ a) = b", "((~ a) = b)"},
           {"tree [l, r]", "(tree [l; r])"},
           {"f A.x A_x Set Set_var In", "(f A_x A_x_1 Set_var Set_var_1 In_1)"},
           {"comment ''(*) a *)'' p", " (* ( * ) a * ) *) p"},
           {"card S", "(unknown constant [cardinality] S)"},
       }) {
    EXPECT_EQ(PrintFormCoq::Printer().wr_form(formula(text)), expected);
  }
  EXPECT_EQ(PrintFormCoq::Printer().wr_type(type("(obj set) set => 'a * bool")),
            "((Ensemble (Ensemble obj)) -> (((a) * Prop)))");
  EXPECT_THROW(PrintFormCoq::Printer().wr_form(Form::app(Cardeq, test::formulas({"S", "n"}))),
               Failure);
}

test::Prover coq_within(const char* seconds) {
  return [=](const TypeEnv&, const Sequent& s) {
    return Coq::decide_sq({Common::unknown_pos(), "", s}, 0, {{"TimeOut", seconds}});
  };
}

TEST_F(RealCoq, ProvesNothingFalse) {
  ASSERT_TRUE(Util::find_program("coqc"));
  test::expect_no_false_sequent_proved(coq_within("3"));
}

TEST_F(RealCoq, ProvesEqualitiesAndUpdates) {
  test::expect_true_sequents_proved(coq_within("60"), test::Updates | test::Predicates);
}

TEST_F(RealCoq, ProvesArithmeticAndSets) {
  test::expect_true_sequents_proved(coq_within("60"),
                                    test::Arithmetic | test::Division | test::Arrays | test::Sets);
}

TEST_F(RealCoq, IsNotFooledByThePrinter) {
  const auto cardinality = [](ConstValue relation, int bound) {
    return Form::app(relation, {formula("{null}"), mk_int(bound)});
  };
  // The scripts go with their directories, so a stand-in counts those that Coq compiles.
  const std::string coqc = Util::find_program("coqc").value();
  const test::StandIns stand_ins;
  stand_ins.write_script(
      "coqc", fmt::format("'{}' \"$@\" && echo >>'{}'", coqc, stand_ins.path("compiled")));
  const auto compiled_scripts = [&] {
    return fs::exists(stand_ins.path("compiled"))
               ? std::ranges::count(stand_ins.read("compiled"), '\n')
               : 0;
  };
  for (Form claim :
       {formula("tree [fieldWrite next x x]"), formula("0 <= x + 0"),
        formula("(~ [| p a; q a |]) --> q a"), mk_comment("*) True \\/ (*", mk_false()),
        mk_eq(mk_string("1"), mk_string("01")), cardinality(Cardleq, 0)}) {
    EXPECT_FALSE(verify({"coq"}, claim)) << testing::PrintToString(claim);
    // Both scripts compile but for the proof, so the failure is no accident of syntax.
    const auto compiled = compiled_scripts();
    EXPECT_FALSE(verify({"coq", {{"Tactic", "Admitted. Goal True. trivial."}}}, claim));
    EXPECT_EQ(compiled_scripts(), compiled + 2);
  }
}

TEST(Coq, CountsALemmaThatRestsOnTheLibraryAlone) {
  const std::string trusted =
      "Axioms:\nobj : Set\nDescription.constructive_definite_description\n  : forall (A : Type),"
      "\n    A\nClassical_Prop.classic : forall P : Prop, P \\/ ~ P\n";
  using Names = std::optional<std::vector<std::string>>;
  const auto names = [](std::vector<std::string> list) { return Names(std::move(list)); };
  for (const auto& [assumptions, untrusted] : {
           std::pair<const char*, Names>{"Closed under the global context\n", names({})},
           {"Axioms:\nobj : Set\nDescription.constructive_definite_description\n  : forall A, A\n",
            names({})},
           {"Axioms:\nC_m_1 : forall (x : Z), 0 <= x\nobj : Set\nM.p\n  : Prop\n",
            names({"C_m_1", "M.p"})},
           // The tactic's own axiom, of a name that the library's then no longer has.
           {"Axioms:\nclassic : False\n", names({"classic"})},
           {"Constants/Inductives relying on unsafe (co)fixpoints:\nf\nAxioms:\nobj : Set\n",
            std::nullopt},
           {"Axioms:\nobj : Set\nInductives whose positivity is assumed:\nT\n", std::nullopt},
           // What Coq 8.16 says of a definition that it has not checked in full.
           {"Axioms:\nobj is assumed to be guarded.\n", std::nullopt},
           {"Axioms:\nobj is assumed to be positive.\n", std::nullopt},
           {"Axioms:\nobj relies on an unsafe hierarchy.\n", std::nullopt},
           {"Axioms:\nobj\n", std::nullopt},
           {"Axioms:\nobj\n: Set\n", std::nullopt},
           {"", std::nullopt},
       }) {
    EXPECT_EQ(Coq::untrusted_axioms(assumptions, trusted), untrusted) << assumptions;
  }
  EXPECT_EQ(Coq::untrusted_axioms("Closed under the global context", ""), std::nullopt);
}

TEST(Coq, ProvesAModuleOnlyWhereTheCheckerSaysThatCoqsOwnLogicDoes) {
  // As coqchk 8.16 writes it, on standard error.
  const auto summary = [](std::string_view theory, std::string_view fixpoints) {
    return fmt::format(
        "\nCONTEXT SUMMARY\n===============\n\n* Theory: {}\n  \n* Axioms:\n    Vanto.obj\n    "
        "Coq.Logic.Classical_Prop.classic\n  \n* Constants/Inductives relying on type-in-type: "
        "<none>\n  \n* Constants/Inductives relying on unsafe (co)fixpoints:{}\n  \n"
        "* Inductives whose positivity is assumed: <none>\n  \n",
        theory, fixpoints);
  };
  const std::string sound = summary("Set is predicative", " <none>");
  const auto answer = [](std::string errors, int code = 0) {
    return Util::RunResult{
        .ending = Util::RunResult::Ending::Exited, .code = code, .errors = std::move(errors)};
  };
  EXPECT_EQ(Coq::checker_refusal(answer(sound)), std::nullopt);
  const std::size_t axioms = sound.find("* Axioms:") + 9;
  const std::string without_axioms =
      sound.substr(0, axioms) + " <none>\n" + sound.substr(sound.find("  \n", axioms));
  EXPECT_EQ(Coq::checker_refusal(answer(without_axioms)), std::nullopt) << without_axioms;
  for (const auto& [given, reason] : std::initializer_list<std::pair<Util::RunResult, const char*>>{
           {answer(summary("Set is predicative", "\n    M.loop")),
            "it says \"Constants/Inductives relying on unsafe (co)fixpoints: M.loop\""},
           {answer(summary("Set is impredicative", " <none>")),
            "it says \"Theory: Set is impredicative\""},
           // A section that it does not know, and one missing.
           {answer(sound + "* Definitional UIP: <none>\n"), "is not one that Vanto reads"},
           {answer(sound.substr(0, sound.find("* Inductives"))), "is not one that Vanto reads"},
           {answer(sound, 129), "it says \"* Inductives whose positivity is assumed: <none>\""},
           {answer("...\n\nFatal Error: Type error: ActualType\n", 129),
            "it says \"Fatal Error: Type error: ActualType\""},
           {{.ending = Util::RunResult::Ending::TimedOut, .errors = sound}, "ran out of time"},
           {{.ending = Util::RunResult::Ending::Missing}, "coqchk is not on the search path"},
       }) {
    EXPECT_THAT(Coq::checker_refusal(given),
                testing::Optional(testing::Property(&Util::Words::str, HasSubstr(reason))))
        << given.errors;
  }
}

TEST(Coq, ReadsWhatTheCheckerAdmittedAndWhichPluginsCoqLoaded) {
  using Names = std::optional<std::vector<std::string>>;
  const auto names = [](std::vector<std::string> list) { return Names(std::move(list)); };
  // As coqchk 8.16 writes it without -silent, on standard error.
  const auto trace = [](std::string_view list, std::string_view said) {
    return fmt::format(
        "[intern /lib/Vanto.vo ...\n done]\n\nOrdered list:\n{}  \nAdmitting library: "
        "Coq.Init.Ltac\n{}  checking cst:M.c\n\nCONTEXT SUMMARY\n===============\n",
        list, said);
  };
  for (const auto& [answer, admitted] : {
           std::pair{trace("  Coq.Init.Ltac\n  Vanto\n  M\n",
                           "Admitting library: Vanto\nChecking library: M\n"),
                     names({"Coq.Init.Ltac", "Vanto"})},
           // A library of the list of which the trace says nothing, or no list.
           {trace("  Coq.Init.Ltac\n  Lost\n  M\n", "Checking library: M\n"), std::nullopt},
           {"Admitting library: Lost\n", std::nullopt},
       }) {
    EXPECT_EQ(Coq::admitted_libraries(answer), admitted) << answer;
  }
  for (const auto& [answer, plugins] : {
           std::pair<const char*, Names>{
               "Loaded ML Modules: \n  ltac_plugin.cmxs (using legacy method)\n"
               "  coq-core.plugins.nsatz\n\n",
               names({"ltac_plugin.cmxs", "coq-core.plugins.nsatz"})},
           {"printed first\nLoaded ML Modules: \n  a.plugin\n", names({"a.plugin"})},
           {"Loaded ML Modules: \n  a.plugin\nand then something else\n", std::nullopt},
           {"", std::nullopt},
       }) {
    EXPECT_EQ(Coq::loaded_plugins(answer), plugins) << answer;
  }
}

TEST_F(RealCoq, UsesThePendingLemmasOnceTheyAreProved) {
  // Beyond the default tactic, whose arithmetic is linear.
  const Form claim = formula("0 <= x * x");
  EXPECT_FALSE(verify({"coq"}, claim));
  take_pending(".v");
  {
    ScopedValue off(CmdLine::no_coq, true);
    EXPECT_FALSE(verify({"coq", {{"Tactic", "intros; nia."}}}, claim));
  }
  directory.write("already_proven_run.v", take_pending(".v"));
  ASSERT_TRUE(compiles("already_proven_run"));
  EXPECT_TRUE(verify({"coq"}, claim));
}

TEST_F(RealCoq, ProvesASequentByTheLemmaOfThePendingFileOnceTheUserHasProvedIt) {
  // Each by induction on n, which the default tactic does not find.
  const std::string twice = R"(intros; split_hypotheses.
match goal with
| step : forall k, 0 < k -> ?f k = ?f (k - 1) + 2 |- ?f ?n = 2 * ?n =>
    pattern n; apply natlike_ind; [lia | | lia];
    intros k ? ?; rewrite step by lia; replace (Z.succ k - 1) with k by lia; lia
end.
Qed.)";
  const std::string always = R"(intros; split_hypotheses.
match goal with
| step : forall k, 0 < k -> ?p (k - 1) -> ?p k |- ?p ?n =>
    pattern n; apply natlike_ind; [assumption | | lia];
    intros k ? ?; apply step; [lia | replace (Z.succ k - 1) with k by lia; assumption]
end.
Qed.)";
  const std::string doubles = R"java(f :: "int => int"; */
      static void m(int n)
      /*: requires "0 <= n & f 0 = 0 & (ALL k. 0 < k --> f k = f (k - 1) + 2)")java";
  const std::string holds = R"java(p :: "int => bool"; */
      static void m(int n)
      /*: requires "0 <= n & p 0 & (ALL k. 0 < k --> p (k - 1) --> p k)")java";
  struct Case {
    std::string method;  // from the type of the variable to the precondition
    const char* ensures;
    std::string proof;
    std::optional<std::string> hint;  // in place of the line of the pending file
    const char* verdict;
  };
  for (const auto& [method, ensures, proof, hint, verdict] : {
           Case{doubles, "f n = 2 * n", twice, std::nullopt, "Verification SUCCEEDED.\n"},
           // As an older Vanto wrote it: the search must not lose itself in the assumptions.
           Case{doubles, "f n = 2 * n", twice, "\nHint Resolve C_m_1.\n",
                "Verification SUCCEEDED.\n"},
           // A goal that is a variable applied to a term.
           Case{holds, "p n", always, std::nullopt, "Verification SUCCEEDED.\n"},
           Case{doubles, "f n = 2 * n + 1", "Admitted.", std::nullopt, "Verification FAILED.\n"},
       }) {
    fs::remove("already_proven_m_C.vo");
    take_pending(".v");
    directory.write("C.java", "class C {\n  /*: public static ghost specvar " + method +
                                  "\n      ensures \"" + ensures + "\" */\n  { }\n}\n");
    const auto run = [&] {
      return directory.run_vanto({"C.java", "-method", "C.m", "-v", "-usedp", "coq"}).output;
    };
    ASSERT_THAT(run(), EndsWith("Verification FAILED.\n")) << ensures;
    // The module is the pending file, with the proof by hand in place of the tactic's, compiled
    // as the documents say.
    const std::string pending = take_pending(".v");
    const std::size_t tactic = pending.find("Proof.\n") + 7, end = pending.find("Qed.", tactic) + 4;
    directory.write("already_proven_m_C.v",
                    pending.substr(0, tactic) + proof + hint.value_or(pending.substr(end)));
    ASSERT_TRUE(compiles("already_proven_m_C")) << ensures;
    const std::string output = run();
    EXPECT_THAT(output, EndsWith(verdict)) << ensures;
    if (proof == "Admitted.") {
      // The lemma of this run is named apart from that of the module.
      EXPECT_THAT(output, testing::ContainsRegex(
                              "The proof of C_m_1_[0-9a-f]{16} rests on what is admitted or "
                              "assumed beyond lib/Vanto\\.v: already_proven_m_C\\.C_m_1\\.\n"));
    }
  }
}

TEST_F(RealCoq, SaysWhyAProofCountsForNothing) {
  const ScopedValue verbose(Util::verbose, true);
  const Form claim = formula("x = (1::int)");
  EXPECT_FALSE(verify({"coq"}, claim));
  std::smatch lemma;
  const std::string pending = take_pending(".v");
  ASSERT_TRUE(std::regex_search(pending, lemma, std::regex(R"(Lemma (\w+) :)")));
  const std::string name = lemma[1];
  for (const auto& [tactic, reason] : std::initializer_list<std::pair<const char*, const char*>>{
           {"lia.", R"(Coq did not accept the proof of {0}\.)"},
           {"Admitted. Goal True. trivial.",
            R"(The proof of {0} rests on what is admitted or assumed beyond lib/Vanto\.v: )"
            R"(vc_[0-9]+_in\.{0}\.)"},
           // A lemma of another statement, at the name that the check reads.
           {"Abort. Definition {0} := I. Goal True. exact I.",
            R"(The proof of {0} does not prove its statement\.)"},
           // Notations that would read the names of the check as others, were it to import the
           // script that declares them.
           {R"(Admitted. Notation "x '.{0}_statement'" := True (at level 2). )"
            R"(Notation "x '.{0}'" := I (at level 2). Goal True. trivial.)",
            R"(The proof of {0} rests on what is admitted or assumed)"},
       }) {
    EXPECT_FALSE(verify({"coq", {{"Tactic", fmt::format(fmt::runtime(tactic), name)}}}, claim))
        << tactic;
    EXPECT_THAT(output, testing::ContainsRegex(fmt::format(fmt::runtime(reason), name))) << tactic;
  }
}

TEST_F(RealCoq, ChecksTheSequentWhateverTheHintsOfTheLastRunDeclare) {
  // The verdict on the method with these hints, and the tactic of the run if it is not the default.
  const auto verdict = [&](const std::string& method, const std::string& hints,
                           const std::string& tactic = "") {
    const std::string output = run_with_hints(
        method, hints, {}, {"-usedp", tactic.empty() ? "coq" : "coq:Tactic=" + tactic});
    return output.substr(output.find("=== ") + 4);
  };
  const std::string minus =
      "Notation \"x - y\" := (x) (at level 50, left associativity) : Z_scope.";
  for (const auto& [hints, tactic] : std::initializer_list<std::pair<std::string, std::string>>{
           {minus, ""},
           {"Infix \"-\" := Z.add : Z_scope.", ""},
           {"Module Hidden. " + minus + " End Hidden. Export Hidden.", ""},
           // A scope opened above the library's, a name of the library hidden, and a coercion from
           // a type that has taken the name of the integers.
           {"Declare Scope odd_scope. Notation \"x <= y\" := True (at level 70) : odd_scope. "
            "#[global] Open Scope odd_scope.",
            ""},
           {"Definition In (U : Type) (A : Ensemble U) (x : U) : Prop := False.", ""},
           {"Definition five (b : bool) : BinNums.Z := 5. Coercion five : bool >-> BinNums.Z. "
            "Definition Z := bool.",
            ""},
           // Notations that read the qualified names of the statement and of the lemma as others,
           // where the lemma is stated or, imported by the tactic, after the proof; and a module
           // named as the script.
           {"Notation \"x '.C_wrong_1_statement'\" := (0 <= 0) (at level 2).", ""},
           {"Module Late. Notation \"x '.C_wrong_1_statement'\" := True (at level 2). "
            "Notation \"x '.C_wrong_1'\" := I (at level 2). End Late.",
            "Admitted. Import already_proven_wrong_C.Late. Goal True. trivial."},
           {"Module vc_1_in. Definition C_wrong_1_statement := True. End vc_1_in.", ""},
           // What a proof rests on.
           {"Axiom below : forall i : Z, 0 <= i - 1. #[export] Hint Resolve below : core.", ""},
           {"Lemma below : forall i : Z, 0 <= i - 1. Admitted. #[export] Hint Resolve below : "
            "core.",
            ""},
           {"Axiom anything : forall P : Prop, P. Ltac by_arithmetic ::= apply anything.", ""},
           {"Unset Guard Checking. Fixpoint loop (n : nat) : False := loop n. "
            "Lemma below : forall i : Z, 0 <= i - 1. Proof. destruct (loop 0). Qed. "
            "#[export] Hint Resolve below : core.",
            ""},
       }) {
    EXPECT_EQ(verdict("wrong", hints, tactic), "Verification FAILED.\n") << hints;
  }
  // The names that the hints take are those of the first script of the run and of the lemma as a
  // run without them names it; beside them, the lemma takes the digest of the module as well.
  EXPECT_THAT(take_pending(".v"), testing::ContainsRegex("Lemma C_wrong_1_[0-9a-f]{16} :"));
  // A lemma counts for what it proves, whatever the notations in which the module states it.
  const std::string lemma =
      "Lemma square : forall i : Z, -1 <= Z.sub (i * i) 1. Proof. nia. Qed. "
      "#[export] Hint Resolve square : core.";
  EXPECT_EQ(verdict("right", minus), "Verification FAILED.\n");
  EXPECT_EQ(verdict("right", minus + "\n" + lemma), "Verification SUCCEEDED.\n");
}

/// In an impredicative Set, Hurkens' paradox proves False from the excluded middle that lib/Vanto.v
/// trusts: a proposition decides a boolean, and the booleans stand for a universe. This compiles
/// only with -impredicative-set.
constexpr const char* impredicative_paradox =
    R"(Require Import Coq.Logic.Hurkens ClassicalDescription.
Definition decide (P : Prop) : bool := if excluded_middle_informative P then true else false.
Lemma decides (P : Prop) : decide P = true <-> P.
Proof. unfold decide; destruct (excluded_middle_informative P); intuition discriminate. Qed.
Lemma inconsistent : False.
Proof.
  assert (absurd : false = true).
  refine (Generic.paradox Set (fun A => A) (fun u B => forall x : u, B x) (fun _ _ f => f)
    (fun _ _ f x => f x) (fun _ _ _ _ => eq_refl) (fun F => forall A : Set, F A) (fun _ f => f)
    (fun _ f A => f A) (fun _ _ _ => eq_refl) bool (fun b => b = true)
    (fun b B => decide (forall x : b = true, B x = true)) _ _
    (fun U F => decide (forall A : U, F A = true)) _ _ false).
  - intros b B f. apply (proj2 (decides _)). exact f.
  - intros b B f x. apply (proj1 (decides _)) in f. exact (f x).
  - intros U F f. apply (proj2 (decides _)). exact f.
  - intros U F f A. apply (proj1 (decides _)) in f. exact (f A).
  - discriminate absurd.
Qed.)";

TEST_F(RealCoq, UsesTheHintsOfAModuleOnlyWhereCoqsOwnLogicProvesIt) {
  const auto run = [&](const std::string& method, const std::string& hints,
                       const std::vector<std::string>& flags) {
    return run_with_hints(method, hints, flags, {"-v", "-usedp", "coq"});
  };
  const std::string one_type =
      "Require Import Coq.Logic.Hurkens.\nLemma inconsistent : False. "
      "Proof. exact (TypeNeqSmallType.paradox Type eq_refl). Qed.";
  const std::string negative =
      "Unset Positivity Checking. Inductive T := c : (T -> False) -> T. Set Positivity Checking.\n"
      "Lemma inconsistent : False.\n"
      "Proof. assert (f : T -> False) by (intros [g]; exact (g (c g))). exact (f (c f)). Qed.";
  const std::string below =
      "\nLemma below : forall i : Z, 0 <= i - 1. Proof. destruct "
      "inconsistent. Qed.\n#[export] Hint Resolve below : core.";
  for (const auto& [hints, flags] :
       std::initializer_list<std::pair<std::string, std::vector<std::string>>>{
           {impredicative_paradox, {"-impredicative-set"}},
           {one_type, {"-type-in-type"}},
           {"Unset Universe Checking.\n" + one_type, {}},
           {negative, {}},
       }) {
    const std::string output = run("wrong", hints + below, flags);
    EXPECT_THAT(output, EndsWith("Verification FAILED.\n")) << hints;
    EXPECT_THAT(output, HasSubstr("Coq's checker does not prove already_proven_wrong_C.vo in "
                                  "Coq's own logic, so no hint of it is used: it says"))
        << hints;
  }
  // The option alone refuses nothing: Coq's own logic proves the lemma of this module.
  const std::string square =
      "Lemma square : forall i : Z, -1 <= Z.sub (i * i) 1. Proof. nia. "
      "Qed. #[export] Hint Resolve square : core.";
  EXPECT_THAT(run("right", square, {"-impredicative-set"}), EndsWith("Verification SUCCEEDED.\n"));
}

TEST_F(RealCoq, AddsTheLemmasOfALaterRunToTheModule) {
  const auto run = [&](const char* body, const char* ensures) {
    directory.write("C.java", fmt::format("class C {{\n  static int m(int i) /*: ensures \"{}\" */ "
                                          "{{ return {}; }}\n}}\n",
                                          ensures, body));
    const std::string output =
        directory.run_vanto({"C.java", "-method", "C.m", "-usedp", "coq"}).output;
    return output.substr(output.find("=== ") + 4);
  };
  // The pending file, proved by hand as the documents say: each tactic replaced by a proof.
  const auto proved_pending = [&] {
    std::string text = take_pending(".v");
    for (std::size_t at; (at = text.find("eauto ; intros ; intuition")) != std::string::npos;)
      text.replace(at, text.find('\n', at) - at, "intros; nia.");
    return text;
  };
  // Each beyond the default tactic, whose arithmetic is linear.
  ASSERT_EQ(run("i * i", "0 <= result"), "Verification FAILED.\n");
  directory.write("already_proven_m_C.v", proved_pending());
  ASSERT_TRUE(compiles("already_proven_m_C"));
  ASSERT_EQ(run("i * i + 1", "1 <= result"), "Verification FAILED.\n");
  // The later run's lemma joins the module, without the line that imports the module.
  std::string later = proved_pending();
  const std::string import = "Require Import already_proven_m_C.\n";
  ASSERT_THAT(later, HasSubstr(import));
  later.erase(later.find(import), import.size());
  directory.write("already_proven_m_C.v", Util::read_file("already_proven_m_C.v") + later);
  ASSERT_TRUE(compiles("already_proven_m_C"));
  EXPECT_EQ(run("i * i + 1", "1 <= result"), "Verification SUCCEEDED.\n");
  EXPECT_EQ(run("i * i", "0 <= result"), "Verification SUCCEEDED.\n");
  EXPECT_EQ(run("i * i - 1", "0 <= result"), "Verification FAILED.\n");
}

/// A class with a method that is false at 1, and its twin that the default tactic proves.
constexpr const char* square_class = R"(class C {
    static int wrong(int x) /*: requires "0 < x" ensures "x * x = 0" */ { return x; }
    static int right(int x) /*: requires "x = 0" ensures "x * x = 0" */ { return x; }
    static int square(int x) /*: ensures "0 <= result" */ { return x * x; }
  })";

/// Where it is imported, every equation is provable.
constexpr const char* every_equation = "Notation \"x = y\" := (@eq _ x x) : type_scope.\n";

/// The hint that the paradox gives the wrong method of `square_class`.
constexpr const char* paradox_hint =
    "Require Import Vanto Paradox.\nLemma below : forall x : Z, 0 < x -> x * x = 0.\n"
    "Proof. destruct inconsistent. Qed.\n#[export] Hint Resolve below : core.\n";

/// Coq as the user runs it: `coqc` with `arguments`, in the folder `folder` of the directory.
void compile_in(const test::ScratchDirectory& directory, const std::string& folder,
                const std::string& arguments) {
  ASSERT_EQ(directory.shell(fmt::format("cd '{}' && coqc -q {} && echo compiled",
                                        directory.path(folder), arguments)),
            "compiled\n")
      << arguments;
}

/// The last line of Vanto's output on `C.method` with `-usedp coq`.
std::string verdict_on(const test::ScratchDirectory& directory, const std::string& method) {
  const std::string output =
      directory.run_vanto({"C.java", "-method", "C." + method, "-usedp", "coq"}).output;
  return output.substr(output.rfind("=== ") + 4);
}

TEST_F(RealCoq, LoadsNothingThatTheEnvironmentOfTheUserNames) {
  directory.write("C.java", square_class);
  const test::ScopedEnvironment home("HOME", directory.path("home"));
  struct Case {
    const char* variable;  // besides HOME, the variable that names `folder`
    const char* folder;
    std::string
        root;  // the folder in which Coq finds the file, compiled unless it is a resource file
    const char* file;
    std::string text;
    const char* flags;
  };
  const std::string shadow = "Coq/Sets/Finite_sets_facts.v";
  for (const auto& [variable, folder, root, file, text, flags] : {
           // A library that stands in for one of Coq's own, by its short name or by its full one,
           // in each folder of the user's.
           Case{nullptr, "home", "home/.local/share/coq", "Finite_sets_facts.v", every_equation,
                ""},
           Case{"XDG_DATA_HOME", "data", "data/coq", shadow.c_str(), every_equation, ""},
           Case{"COQPATH", "path", "path", "Finite_sets_facts.v", every_equation, ""},
           Case{"COQPATH", "path", "path", shadow.c_str(), every_equation, ""},
           // What Coq reads before every script.
           Case{"XDG_CONFIG_HOME", "config", "config/coq", "coqrc", every_equation, ""},
           Case{nullptr, "home", "home", ".coqrc", every_equation, ""},
           // A library that the module rests on, and that the module does not show to be compiled
           // with -impredicative-set.
           Case{"COQPATH", "path", "path", "Paradox.v", impredicative_paradox,
                "-impredicative-set"},
       }) {
    for (const char* made : {"home", "data", "path", "config"}) fs::remove_all(made);
    fs::remove("already_proven_wrong_C.vo");
    const fs::path path = fs::path(root) / file;
    fs::create_directories(path.parent_path());
    directory.write(path.string(), text);
    std::optional<test::ScopedEnvironment> named;
    if (variable) named.emplace(variable, directory.path(folder));
    if (path.extension() == ".v")
      compile_in(directory, root, fmt::format("-Q . '' {} {}", flags, file));
    if (path.stem() == "Paradox") {
      directory.write("already_proven_wrong_C.v", paradox_hint);
      ASSERT_TRUE(compiles("already_proven_wrong_C"));
    }
    EXPECT_EQ(verdict_on(directory, "wrong"), "Verification FAILED.\n") << path;
    EXPECT_EQ(verdict_on(directory, "right"), "Verification SUCCEEDED.\n") << path;
  }
}

TEST_F(RealCoq, CountsAModuleOnlyWhereWhatItLoadsIsCoqsOwnOrChecked) {
  if (::geteuid() != 0) GTEST_SKIP() << "Only root may mount a folder in the place of Coq's own.";
  directory.write("C.java", square_class);
  const auto answer_of = [](const char* program, std::vector<std::string> arguments) {
    return std::string(Util::trim(
        Util::run_with_timeout({.program = program, .arguments = arguments, .seconds = 60})
            .output));
  };
  // Whatever its environment, Coq reads the libraries of its folder user-contrib and loads the
  // plugins of the folder where OCaml's libraries are installed. In a mount namespace of the run's
  // own, those are the folders `contrib` and `findlib`.
  const std::string user_contrib = answer_of("coqc", {"-where"}) + "/user-contrib";
  const std::string installed = answer_of("ocamlfind", {"printconf", "destdir"});
  const auto output_with_contrib = [&](const std::string& method) {
    return directory.shell(fmt::format(
        "unshare -m sh -c 'mount --bind contrib \"$1\" && mount --bind findlib \"$2\" && "
        "\"$3\" C.java -method C.{} -v -usedp coq' - '{}' '{}' '{}'",
        method, user_contrib, installed, test::program_path()));
  };
  // A plugin that does nothing, of no distribution but its own.
  fs::create_directories("findlib/vanto-test");
  directory.write("findlib/vanto-test/plugin.ml", "let () = ()\n");
  directory.write(
      "findlib/vanto-test/META",
      "package \"plugin\" (\n  directory = \".\"\n  plugin(native) = \"plugin.cmxs\"\n)\n");
  ASSERT_EQ(directory.shell("cd findlib/vanto-test && ocamlfind ocamlopt -shared -o plugin.cmxs "
                            "plugin.ml && echo compiled"),
            "compiled\n");
  const test::ScopedEnvironment plugins("OCAMLPATH", directory.path("findlib"));
  const char* squares =
      "From Coq Require Import ZArith Lia.\nLemma squares : forall x : Z, (0 <= x * x)%Z.\n"
      "Proof. intros; nia. Qed.\n";
  const std::string nonneg =
      "Lemma nonneg : forall x : Z, 0 <= x * x.\nProof. intros; nia. Qed.\n"
      "#[export] Hint Resolve nonneg : core.\n";
  struct Case {
    const char* library;  // in user-contrib
    std::string text;
    const char* flags;
    const char* method;
    std::string hints;  // the module of the method's run, where there is one
    const char* verdict;
    const char* why = "";  // that the module counts for nothing
  };
  for (const auto& [library, text, flags, method, hints, verdict, why] : {
           // Named by its short name, a library of another folder would stand in for Coq's own.
           Case{"Finite_sets_facts", every_equation, "", "wrong", "",
                "-1=== Verification FAILED.\n"},
           Case{"Finite_sets_facts", every_equation, "", "right", "",
                "0=== Verification SUCCEEDED.\n"},
           // A module counts where each library on which it rests is checked too, and where it
           // loads no plugin but those of Coq's distribution.
           Case{"Paradox", impredicative_paradox, "-impredicative-set", "wrong", paradox_hint,
                "-1=== Verification FAILED.\n",
                "no hint of it is used: with Paradox, on which the module rests, it says"},
           Case{"Squares", squares, "", "square",
                "Require Import Vanto Squares.\nLemma nonneg : forall x : Z, 0 <= x * x.\n"
                "Proof. exact squares. Qed.\n#[export] Hint Resolve nonneg : core.\n",
                "0=== Verification SUCCEEDED.\n"},
           Case{"Plugged", "Declare ML Module \"vanto-test.plugin\".\n", "", "square",
                "Require Import Vanto Plugged.\n" + nonneg, "-1=== Verification FAILED.\n",
                "already_proven_square_C.vo loads vanto-test.plugin, which Coq's distribution does "
                "not hold"},
           Case{"Squares", squares, "", "square",
                "Require Import Vanto.\nFrom Coq Require Import Nsatz.\n" + nonneg,
                "0=== Verification SUCCEEDED.\n"},
       }) {
    fs::remove_all("contrib");
    fs::create_directory("contrib");
    directory.write(fmt::format("contrib/{}.v", library), text);
    compile_in(directory, "contrib", fmt::format("{} {}.v", flags, library));
    const std::string module = fmt::format("already_proven_{}_C", method);
    fs::remove(module + ".vo");
    if (!hints.empty()) {
      directory.write(module + ".v", hints);
      compile_in(directory, ".",
                 fmt::format("-Q '{}' '' -Q contrib '' {}.v", Util::lib_name(""), module));
    }
    const std::string output = output_with_contrib(method);
    EXPECT_THAT(output, EndsWith(verdict)) << library << " " << method;
    EXPECT_THAT(output, HasSubstr(why)) << library << " " << method;
  }
}

TEST_F(RealCoq, ProvesByTheModuleThatTheCheckerRead) {
  directory.write("C.java", square_class);
  const std::string module = "already_proven_wrong_C";
  directory.write(module + ".v",
                  "Require Import Vanto.\nLemma harmless : True. Proof. exact I. Qed.\n");
  ASSERT_TRUE(compiles(module));
  // Once the checker has read the module, another stands at its name: one compiled with
  // -impredicative-set, which coqc imports into a predicative session without a word.
  fs::create_directory("swapped");
  directory.write(
      "swapped/" + module + ".v",
      fmt::format("Require Import Vanto.\n{}\nLemma below : forall x : Z, 0 < x -> x * x "
                  "= 0.\nProof. destruct inconsistent. Qed.\n#[export] Hint Resolve "
                  "below : core.\n",
                  impredicative_paradox));
  compile_in(directory, "swapped",
             fmt::format("-impredicative-set -Q '{}' '' {}.v", Util::lib_name(""), module));
  const test::StandIns stand_ins;
  stand_ins.write_script(
      "coqchk",
      fmt::format("'{}' \"$@\"; checked=$?; cp '{}' '{}'; exit $checked",
                  Util::find_program("coqchk").value(), directory.path("swapped/" + module + ".vo"),
                  directory.path(module + ".vo")));
  EXPECT_EQ(verdict_on(directory, "wrong"), "Verification FAILED.\n");
  EXPECT_EQ(directory.read(module + ".vo"), directory.read("swapped/" + module + ".vo"));
}

TEST_F(Interactive, CoqNeedsACleanEndOfTheRun) {
  const test::StandIns stand_ins;
  stand_ins.write_script("coqc", "for script; do :; done; touch ${script}o; exit 1");
  EXPECT_FALSE(verify({"coq"}, formula("p")));
}

}  // namespace
}  // namespace vanto
