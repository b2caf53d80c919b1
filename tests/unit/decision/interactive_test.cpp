// Lemma files, Isabelle and Coq.
#include <gmock/gmock.h>

#include <filesystem>
#include <regex>

#include "decision/coq.h"
#include "decision/coq_printer.h"
#include "decision/decider.h"
#include "decision/lemma_file.h"
#include "decision/theory_lemmas.h"
#include "form/builders.h"
#include "form/parse_form.h"
#include "form/print_form.h"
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

  /// Compiles the Coq module `name` of the directory with the real coqc, against the library.
  bool compiles(const std::string& name) const {
    return Util::run_with_timeout({.program = "coqc",
                                   .arguments = {"-Q", Util::lib_name(""), "", name + ".v"},
                                   .runs_in = directory.held(),
                                   .seconds = 60})
        .succeeded();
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

TEST_F(LemmaFile, ReadsOnlyWhatATheorySurelyProves) {
  for (const auto& [theory, statements] :
       std::initializer_list<std::pair<const char*, std::vector<std::string>>>{
           {"lemma \"a\" by auto lemma n_1 :\n\"b\nc\" sorry theorem t: \"d\" apply simp done",
            {"a", "b\nc", "d"}},
           {"mylemma \"no\" by simp lemmas \"no\" lemma n \"no\" by simp lemma \"no\"", {}},
           // Comments nest; strings, texts and cartouches hold no lemma.
           {"(* (* *) lemma \"no\" by simp *) lemma \"a\" by simp (* lemma \"no\" by simp", {"a"}},
           {"text \\<open>lemma \"no\" by simp \\<open>\\<close>\\<close> section {* lemma \"no\" "
            "by simp *}"
            " lemma \"a\" by simp",
            {"a"}},
           // Anything between the statement and its proof may qualify the statement.
           {"lemma \"no\" if \"p\" by simp lemma \"no\" for x :: bool by simp "
            "lemma \"no\" and \"q\" by simp lemma \"no\" \"q\" by simp lemma \"no\" (is \"?P\") by "
            "simp "
            "lemma \"no\" \\<comment> \\<open>c\\<close> if \"p\" by simp lemma \"no\" -- \"c\" if "
            "\"p\" by simp "
            "lemma [simp]: \"no\" by simp lemma (in l) \"no\" by simp lemma \"n\\\"o\" by simp "
            "lemma \"a\" by simp",
            {"a"}},
           {"lemma \"no\" oops lemma \"no\" proof - show ?thesis oops lemma \"a\" by simp", {"a"}},
           {"lemma \"a\" proof - have \"b\" by simp then show ?thesis by simp qed "
            "lemma \"c\" by (simp) (auto) lemma \"d\" using x unfolding y apply simp done",
            {"a", "c", "d"}},
           // The reading stops at a command that may change how the later lemmas read, and at
           // a proof whose end is not sure.
           {"lemma \"a\" by simp locale l = fixes x begin lemma \"no\" by simp end lemma \"no\" by "
            "simp",
            {"a"}},
           {"lemma \"a\" by simp context begin end lemma \"no\" by simp", {"a"}},
           {"lemma \"a\" by simp notation plus (infixl \"-\" 65) lemma \"no\" by simp", {"a"}},
           {"lemma \"a\" by simp definition x where \"x = 1\" lemma \"no\" by simp", {"a"}},
           {"lemma \"a\" by simp arith lemma \"no\" by simp", {"a"}},
           {"lemma \"a\" proof qed qed lemma \"no\" by simp", {"a"}},
           {"lemma \"a\" by simp theory T imports Main begin lemma \"no\" by simp", {"a"}},
           {"theory T imports Vanto begin lemma \"a\" by simp end lemma \"no\" by simp", {"a"}},
           {"theory PendingVC = Vanto:\n\nlemma C_m_1: \"a\"\nsorry\n\nend\n", {"a"}},
       }) {
    EXPECT_EQ(statements_of(theory), statements) << theory;
    EXPECT_EQ(Vclemmas::find_lemmas(theory).unread, std::nullopt) << theory;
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

TEST(TheoryLemmas, FindsTheSorryThatALemmaMayRestOn) {
  using Sorries = std::vector<std::optional<int>>;
  for (const auto& [theory, sorries] : std::initializer_list<std::pair<const char*, Sorries>>{
           {"lemma \"a\" by simp\nlemma \"b\" sorry\nlemma \"c\" by simp", {{}, 2, 2}},
           {"lemma \"a\" apply simp\nsorry lemma \"b\" proof -\nhave \"c\" sorry\nthen show "
            "?thesis "
            "by simp qed",
            {2, 2}},
           // A lemma that is left out may still be used by a later proof.
           {"lemma [simp]: \"no\"\nsorry lemma \"a\" by simp", {2}},
           {"lemma \"sorry\" by (simp add: sorry_free) (* sorry *)", {{}}},
       }) {
    EXPECT_EQ(Util::map(Vclemmas::find_lemmas(theory).lemmas,
                        [](const Vclemmas::Lemma& lemma) { return lemma.sorry_line; }),
              sorries)
        << theory;
  }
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
       }) {
    EXPECT_FALSE(follows_from(lemma, claim)) << lemma << " for " << claim;
  }
}

TEST_F(LemmaFile, NamesEachLemmaLeftOutOnceWithItsReason) {
  directory.write("run-lemmas.thy",
                  "lemma old: \"x = 0\" sorry\n"
                  "lemma \"!!x. Suc x ~= 0\" by simp\n"
                  "lemma binds: \"!!inttimes x. inttimes x x = x\" sorry\n"
                  "lemma range: \"!!p q. {p..q} = {}\" sorry\n"
                  "lemma grouped: \"!!p q a. ((p a) ==> q a)\" sorry\n"
                  "lemma typed: \"!!x. ((x::'a) = x)\" sorry\n"
                  "lemma kept: \"!!p q a. ((p a) ==>\n    (q a))\" sorry\n");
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
        "prints it, which would be \"!!p q a. ((p a) ==>\n    (q a))\".",
        // Vanto prints no type variable, so a lemma cannot say that two types are one.
        "file run-lemmas.thy, line 6: The lemma typed is left out: it is not written as Vanto "
        "prints it, which would be \"!!x. (x = x)\"."}) {
    EXPECT_THAT(output, HasSubstr(warning));
    EXPECT_EQ(output.find(warning), output.rfind(warning)) << warning;
  }
  EXPECT_THAT(output, Not(HasSubstr("kept")));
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
  for (const auto& [assumptions, counts] : {
           std::pair{"Closed under the global context\n", true},
           {"Axioms:\nobj : Set\nDescription.constructive_definite_description\n  : forall A, A\n",
            true},
           {"Axioms:\nC_m_1 : forall (x : Z), 0 <= x\nobj : Set\n", false},
           // The tactic's own axiom, of a name that the library's then no longer has.
           {"Axioms:\nclassic : False\n", false},
           {"Constants/Inductives relying on unsafe (co)fixpoints:\nf\nAxioms:\nobj : Set\n",
            false},
           {"Axioms:\nobj : Set\nInductives whose positivity is assumed:\nT\n", false},
           // What Coq 8.16 says of a definition that it has not checked in full.
           {"Axioms:\nobj is assumed to be guarded.\n", false},
           {"Axioms:\nobj is assumed to be positive.\n", false},
           {"Axioms:\nobj relies on an unsafe hierarchy.\n", false},
           {"Axioms:\nobj\n", false},
           {"Axioms:\nobj\n: Set\n", false},
           {"", false},
       }) {
    EXPECT_EQ(Coq::rests_on_trusted_axioms(assumptions, trusted), counts) << assumptions;
  }
  EXPECT_FALSE(Coq::rests_on_trusted_axioms("Closed under the global context", ""));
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

TEST_F(RealCoq, ChecksTheSequentWhateverTheHintsOfTheLastRunDeclare) {
  directory.write("C.java", R"(class C {
    static int wrong(int i) /*: requires "0 <= i" ensures "0 <= result" */ { return i - 1; }
    static int right(int i) /*: ensures "-1 <= result" */ { return i * i - 1; }
  })");
  // The verdict on the method with these hints, and the tactic of the run if it is not the default.
  const auto verdict = [&](const std::string& method, const std::string& hints,
                           const std::string& tactic = "") {
    const std::string module = "already_proven_" + method + "_C";
    directory.write(module + ".v", "Require Import Vanto.\n" + hints + "\n");
    EXPECT_TRUE(compiles(module)) << hints;
    const std::string output = directory
                                   .run_vanto({"C.java", "-method", "C." + method, "-usedp",
                                               tactic.empty() ? "coq" : "coq:Tactic=" + tactic})
                                   .output;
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
  // The names that the hints take are those of the lemma and of the first script of the run.
  EXPECT_THAT(take_pending(".v"), HasSubstr("Lemma C_wrong_1 :"));
  // A lemma counts for what it proves, whatever the notations in which the module states it.
  const std::string lemma =
      "Lemma square : forall i : Z, -1 <= Z.sub (i * i) 1. Proof. nia. Qed. "
      "#[export] Hint Resolve square : core.";
  EXPECT_EQ(verdict("right", minus), "Verification FAILED.\n");
  EXPECT_EQ(verdict("right", minus + "\n" + lemma), "Verification SUCCEEDED.\n");
}

TEST_F(Interactive, CoqNeedsACleanEndOfTheRun) {
  const test::StandIns stand_ins;
  stand_ins.write_script("coqc", "for script; do :; done; touch ${script}o; exit 1");
  EXPECT_FALSE(verify({"coq"}, formula("p")));
}

}  // namespace
}  // namespace vanto
