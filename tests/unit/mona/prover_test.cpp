/*
 * Runs sequents through prove_sequent and checks both directions: what should follow is proved,
 * and what does not follow is not. Sequents are written as text, turned into formulas by
 * sequent_of, typed against symbols() and judged by proves, which most tests use. MonaConvert
 * tests look at the translated program itself, and a randomized test evaluates proved claims in
 * small finite heaps to catch unsound proofs. The MonaRun tests put a shell script named mona
 * first on PATH, so that the handling of output, timeouts and input files can be tested with
 * chosen answers.
 */
#include <gmock/gmock.h>
#include <sys/wait.h>
#include <unistd.h>

#include "form/type_reconstruct.h"
#include "mona/mona.h"
#include "mona/printer.h"
#include "mona/program.h"
#include "mona/run.h"
#include "mona/translation.h"
#include "support/finite_model.h"
#include "support/formulas.h"
#include "support/output.h"
#include "support/program.h"
#include "support/sequent_table.h"
#include "util/errors.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/scoped_value.h"
#include "util/strings.h"

namespace vanto::Mona {
namespace {

using test::formula;
using test::type;
using testing::HasSubstr;

// Gives prove_sequent with default options the two-argument form that the shared sequent tables
// call.
Verdict mona(const TypeEnv& env, const Sequent& s) { return prove_sequent({}, env, s); }

/// The symbols that the sequents below use, besides objects and sets whose types follow from these.
TypeEnv symbols() {
  TypeEnv env = {{"flag", type("obj => bool")}, {"n", type("obj => int")}};
  for (Ident x : {"a", "b", "c", "x", "y"}) env.push_back({x, type("obj")});
  for (Ident f : {"next", "prev", "left", "right", "up", "f", "g", "A.f", "B.f", "C.f"})
    env.push_back({f, type("obj => obj")});
  return env;
}

/// From "a; b |- goal", in which "reach F" abbreviates reachability along the field F.
Sequent sequent_of(std::string text) {
  // Each round replaces one abbreviation, and the inserted text contains no "reach " itself, so
  // the loop ends. In "reach next a b" the field runs from offset 6 to the blank at 10, which
  // gives "rtrancl_pt (% u v. u..next = v) a b"; the arguments stay where they were.
  for (std::size_t at; (at = text.find("reach ")) != text.npos;) {
    const std::size_t end = text.find(' ', at + 6);
    text.replace(at, end - at,
                 "rtrancl_pt (% u v. u.." + text.substr(at + 6, end - at - 6) + " = v)");
  }
  // A text without the turnstile is all goal, which the random claims rely on.
  const std::vector<std::string> sides = Util::split_by(" |- ", text);
  const auto assumptions = Util::split_by("; ", sides.size() > 1 ? sides.front() : "");
  return {Util::map(assumptions, formula), formula(sides.back())};
}

bool proves(const std::string& text, const Common::Options& options = {}) {
  // Types are reconstructed over the whole sequent as one formula, so a name such as S gets the
  // same type in the assumptions and in the goal. Only the environment of the result is used; the
  // sequent is passed on as it was parsed.
  const Sequent s = sequent_of(text);
  const TypeEnv env =
      TypeReconstruct::reconstruct_types(symbols(), FormUtil::form_of_sequent(s)).env;
  // Every verdict but Valid counts as false, so a false result means not proved and does not mean
  // refuted.
  return prove_sequent(options, env, s) == Verdict::Valid;
}

/// Under each list of assumptions, the first goal is proved and the second is not.
void expect_twins(const std::vector<std::array<std::string, 3>>& cases) {
  // The second goal also guards the assumptions: if they contradicted each other, everything would
  // follow from them and that goal would be proved too.
  for (const auto& [assumptions, true_goal, false_goal] : cases) {
    EXPECT_TRUE(proves(assumptions + " |- " + true_goal)) << assumptions << " |- " << true_goal;
    EXPECT_FALSE(proves(assumptions + " |- " + false_goal)) << assumptions << " |- " << false_goal;
  }
}

TEST(Mona, ProvesNothingFalse) { test::expect_no_false_sequent_proved(mona); }

TEST(Mona, ProvesItsTheories) {
  // Set-valued fields are abstracted, and reachability needs a backbone.
  test::expect_true_sequents_proved(mona, test::Quantifiers | test::Sets | test::Trees);
  test::expect_true_sequents_proved(mona, test::Updates);
}

TEST(Mona, DecidesListsAndTrees) {
  // In the third case b has no predecessor and does not reach a, so pointing a at b keeps the
  // forest, while pointing a at itself makes a loop. Two separate declarations for left and right
  // let both fields lead to the same object; only the joint `tree [left, right]` makes non-null
  // children differ.
  expect_twins({
      {"tree [next]", "reach next a null", "reach next a b | reach next b a"},
      {"tree [next]; a ~= null", "~ trancl_pt (% u v. u..next = v) a a", "~ reach next a a"},
      {"tree [next]; a ~= null; ALL z. z..next ~= b; ~ reach next b a",
       "tree [fieldWrite next a b]", "tree [fieldWrite next a a]"},
      {"tree [left, right]; a..left = b; b ~= null", "c..right ~= b & ~ reach right b a",
       "c..left ~= b"},
      {"tree [left]; tree [left, right]; tree [right]; a..left ~= null", "a..left ~= a..right",
       "a..right = null"},
      {"tree [left]; tree [right]; a ~= null", "a..right ~= a", "a..right ~= a..left"},
      {"tree [next]; a : S; a..next : T",
       "rtrancl_pt (% u v. u..next = v & v : S Un T) a (a..next)",
       "rtrancl_pt (% u v. u..next = v & v : S Int T) a (a..next)"},
      // A quantified set may hold positions that are no objects.
      {"ALL X. (ALL z. z : X <-> z : S) --> (a = b | trancl_pt (% u v. X = S) a b); c : S",
       "S ~= {}", "a = b"},
  });
}

TEST(Mona, KnowsOtherFieldsByTheirConstraintsAlone) {
  // A field outside the backbone is known only as far as its constraint goes. If every step of f
  // follows next, two steps do as well, but that does not make f equal to next; the constraint
  // with `<->` in the third case does fix f completely.
  expect_twins({
      {"a ~= null; a..f = b..f", "b..f..g = a..f..g & null..f = null", "a..f = b"},
      {"tree [next]; ALL x y. x..f = y --> reach next x y", "reach next a (a..f..f)",
       "a..f = a..next"},
      {"tree [next]; ALL x y. x..f = y <-> x..next..next = y", "a..f = a..next..next",
       "a..f = a..next"},
      {"ptree up [left, right]; a..left ~= null", "a..left..up = a", "a..up = null"},
      {"ptree prev [next]; tree [g]; a ~= null", "a..g ~= a", "a..prev = b"},
      // Constraints that read what MONA can only approximate.
      {"ALL x y. x..f = y --> x = null | y ~= x..g; a ~= null", "a..f ~= a..g", "a..f = b"},
      {"ALL x y. x..f = y --> x = null | y ~= x..f..f; a ~= null", "null..f = null", "a..f = b"},
      {"ALL x y. x..f = y --> x = null | (ALL z. z..n <= y..n) & y : S; a ~= null", "a..f : S",
       "a..f = b"},
      {"ALL x y. x..f = y --> x = null | y ~= c; ALL x y. x..g = y --> True; c = b..g; a ~= null",
       "null..f = null", "a..f = b"},
  });
}

TEST(Mona, PredicatesMayHoldOfNull) {
  // A predicate has some value at null, and it is not assumed false there. In the first case x
  // cannot be null, since flag would then both hold and fail at null. In the last one a..next and
  // b..next are both null, so flag carries over from one to the other.
  expect_twins({
      {"x..flag; y = null; ~ y..flag", "x ~= null", "x..f ~= null"},
      {"ALL z. z..flag", "null..flag", "a ~= null"},
      {"tree [next]; a..next = null; b..next = null; a..next..flag", "b..next..flag", "b..flag"},
  });
}

TEST(Mona, FieldsShareASuccessorOnlyIfTheirClassesAreDisjoint) {
  const std::string classes = "pointsto A A.f A; pointsto B B.f B; A Int B = {null}; ";
  // In the third case a lies in S, so its successor does too, while nothing is learnt about the
  // successor of b, which lies outside.
  expect_twins({
      {classes + "tree [A.f, B.f]; a..A.f ~= null", "a..A.f ~= a..B.f", "a..B.f ~= null"},
      {classes + "tree [A.f, B.f, C.f]; b..B.f ~= null", "b..B.f ~= b..A.f & b..B.f ~= b..C.f",
       "b..C.f = null"},
      {"tree [next]; pointsto S next S; a : S; b ~: S", "a..next : S", "b..next = null"},
      {"tree [f, g]; pointsto B g B; Object Int B = {null}; a..g ~= null", "a..f ~= a..g",
       "a..f = null"},
  });
}

TEST(Mona, NamesClashWithNothing) {
  // C.x and C_x would become one name if the dot were simply turned into an underscore, and `sub`,
  // `verify` and `lastpos` are words of MONA's own language. The bound C_x has a witness because a
  // differs from C.x.
  expect_twins({
      {"(C.x :: obj) ~= a", "EX (C_x :: obj). C_x ~= C.x", "~ (EX (C_x :: obj). C_x ~= C.x)"},
      {"(Bb :: obj) : HEAP; HEAP <= sub; verify ~: sub; lastpos = Bb..f", "Bb ~= verify",
       "Bb ~= lastpos"},
      {"tree [next]; (v1 :: obj)..next = v2; v : S", "reach next v1 v2", "v2 : S"},
  });
}

TEST(Mona, AQuantifiedBooleanIsNotDroppedWithItsConjunct) {
  // With p and q both false, the first conjunct needs r true and the second needs it false, so the
  // formula is not valid. Losing either conjunct would make it valid.
  EXPECT_FALSE(proves("ALL (p::bool) (q::bool). EX (r::bool). (r | p) & (r --> q)"));
}

TEST(Mona, InstantiatesAssumptionsOnRequest) {
  bool proved = false;
  // output_of returns what was printed, so the verdict leaves the callback through `proved`.
  const std::string trace = test::output_of([&] {
    proved = proves("ALL z. z..f : S |- a..f : S", {{"QuantInst", ""}});
  });
  EXPECT_TRUE(proved);
  EXPECT_THAT(trace, testing::ContainsRegex("\nform:.*candidates:.*instantiations:\n.*a.* : S"));
}

TEST(Mona, ReportsBadDeclarations) {
  const ScopedValue verbose(Util::verbose, true);
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"tree [fieldWrite next a b] |- a = a", "Only atomic backbone fields supported."},
      {"tree [f]; ALL x y. x..f = y --> y : S |- a = a",
       "Found field constraint and backbone declaration for field: f"},
  };
  for (const auto& c : cases) {
    // Starts as true so that the check below fails if the callback never assigns it. Even the
    // trivial goal a = a must stay unproved under a bad declaration.
    bool proved = true;
    EXPECT_EQ(test::output_of([&] { proved = proves(c.first); }),
              "Failed to prove sequent:\n" + c.second);
    EXPECT_FALSE(proved);
  }
}

TEST(Mona, AFieldThatTheEnvironmentLacksIsNotTakenForTheBackbone) {
  // Leaves out g on purpose and calls mona directly, because proves would supply g from symbols().
  // If g were mistaken for next, the goal would read x..next = x..next and be proved.
  const TypeEnv env = {{"next", type("obj => obj")}, {"x", type("obj")}};
  EXPECT_THROW(mona(env, test::sequent("tree [next] ==> x..next = x..g")), Failure);
}

TEST(MonaConvert, TranslatesFlatFormulasAndRejectsOthers) {
  // Returns the message of a Failure in place of the translation, so that both outcomes can be
  // compared as text.
  const auto translated = [](const char* text) {
    const auto [f, env] = TypeReconstruct::reconstruct_types(symbols(), formula(text));
    try {
      return MonaPrint::form_to_string(
          MonaConvert::convert_form_helper(env, TypeReconstruct::disambiguate(f)));
    } catch (const Failure& failure) {
      return failure.message();
    }
  };
  // A function application becomes a relation with the result as its last argument, and set
  // difference likewise. The quantifier follows the type: all0 for truth values, all1 for objects
  // and all2 for sets.
  EXPECT_EQ(translated("y = f x"), "f(x, y)");
  EXPECT_EQ(translated("S = T - {a, null}"), "$Diff(T, {a, null}, S)");
  EXPECT_EQ(translated("ALL (p::bool) z S. p <-> (z::obj) : S"),
            "all0 p : all1 z : all2 S : p <=> z in S");
  EXPECT_THAT(translated("n a < n b"),
              HasSubstr("convert_form_helper: formula should have been desugared:\n"));
  EXPECT_THAT(translated("ALL (F :: 't). True"), HasSubstr("failed to quantify F"));
}

TEST(MonaConvert, AVariableMayHaveAConstraint) {
  const TypeEnv env = {{"a", type("obj")}, {"S", type("obj set")}};
  auto [program, goal] = MonaConvert::convert(
      {env, {{"a", formula("a : S")}}, {}, formula("S ~= {a} | a : S - {null} | a = null")});
  // convert hands back the goal apart from the program, so it has to be added before the run. The
  // goal is valid: if S = {a} and a is not null, then a lies in S - {null}.
  program.declarations.push_back(MonaForm::FormulaDecl{goal});
  EXPECT_THAT(MonaPrint::prog_to_string(program), HasSubstr("$Elem(a, S)"));
  EXPECT_EQ(run_and_parse(10, program), Verdict::Valid);
}

/// Small random sequents about two fields that form a forest, or one that does and one that does
/// not.
class RandomSequents {
 public:
  // The goal gets one level more than the two assumptions. C++ does not fix the order in which
  // these three calls are evaluated, so another compiler may draw other claims from the same seed.
  std::string draw() {
    return fmt::format("({}) & ({}) --> ({})", statement(1), statement(1), statement(2));
  }

 private:
  std::string one_of(const std::vector<std::string>& choices) {
    return choices[random_() % choices.size()];
  }

  std::string object() {
    const std::string x = one_of({"a", "a", "b", "b", "null"}), y = one_of({"a", "b", "null"});
    // Four of the seven choices are the plain name, which keeps most terms short. The last one
    // reads left after an update at a.
    return one_of({x, x, x, x + "..left", x + "..right", x + "..(fieldWrite left a " + y + ")"});
  }

  std::string statement(int depth) {
    const std::string x = object(), y = object();
    if (depth == 0) {
      return one_of({x + " = " + y, x + " ~= " + y, x + " : S", x + "..flag",
                     "S <= {" + x + ", null}", "reach left (" + x + ") (" + y + ")"});
    }
    // Both halves are drawn even when the chosen form uses only p, so statement(2) always draws
    // four atoms. The quantifiers below may bind the a or b that occurs free in p.
    const std::string p = "(" + statement(depth - 1) + ")", q = "(" + statement(depth - 1) + ")";
    return one_of({p, "~" + p, p + " | " + q, p + " <-> " + q, "ALL a. " + p, "EX b. " + p});
  }

  std::mt19937 random_{11};
};

/// Where `left` and `right` lead from the objects 1, 2 and 3; null is 0.
struct Heap {
  // Index i belongs to object i + 1, so left = {2, 3, 0} is the chain from 1 to 2 to 3, ending in
  // null.
  std::array<int, 3> left, right;
};

test::FiniteModel random_model(const Heap& heap, std::mt19937& random) {
  test::FiniteModel model(
      test::declare({{"a b", "obj"}, {"S", "obj set"}, {"flag", "obj => bool"}}), random,
      {.objects = 4});
  // Names the objects o0 to o3 first, because the field tables below are evaluated as formulas
  // that mention them. Each table starts from the function that is null everywhere, so null itself
  // leads to null.
  for (int i = 0; i < 4; ++i) model.assign(fmt::format("o{}", i), test::Value::object(i));
  for (const auto& [field, to] : {std::pair{"left", heap.left}, {"right", heap.right}}) {
    const auto table =
        fmt::format("fieldWrite (fieldWrite (fieldWrite (% z. null) o1 o{}) o2 o{}) o3 o{}", to[0],
                    to[1], to[2]);
    model.assign(field, model.eval(formula(table)));
  }
  return model;
}

TEST(Mona, WhatItProvesHoldsInSmallHeaps) {
  // Each heap must satisfy the declaration it is listed under, or a correct proof would fail the
  // test. Under `tree [left]` only left has to be a forest, so right may contain loops, as {2, 3,
  // 1} does.
  const std::vector<std::pair<std::string, std::vector<Heap>>> backbones = {
      {"tree [left]", {{{2, 3, 0}, {1, 1, 2}}, {{2, 0, 0}, {2, 3, 1}}, {{0, 0, 0}, {0, 3, 3}}}},
      {"tree [left, right]",
       {{{2, 0, 0}, {3, 0, 0}},
        {{2, 0, 0}, {0, 3, 0}},
        {{2, 3, 0}, {0, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}}}},
  };
  std::mt19937 random(3);
  RandomSequents sequents;
  for (const auto& [declaration, heaps] : backbones) {
    std::vector<test::FiniteModel> models;
    // The models rotate through the heaps, 40 for each of three or 30 for each of four, and differ
    // in the random a, b, S and flag.
    for (std::size_t i = 0; i < 120; ++i)
      models.push_back(random_model(heaps[i % heaps.size()], random));
    int proved = 0;
    for (int i = 0; i < 50; ++i) {
      const std::string claim = sequents.draw();
      if (!proves(declaration + " |- " + claim)) continue;
      ++proved;
      // Only the claim is evaluated, since the heaps already meet the declaration.
      const Form f = sequent_of(claim).goal;
      for (const auto& model : models)
        ASSERT_TRUE(model.holds(f)) << claim << " in " << model.str();
    }
    // Keeps the test from passing with nothing checked: at least 5 of the 50 claims must be
    // proved.
    EXPECT_GT(proved, 4);
  }
}

/// A stand-in for MONA that records the name of its input file and then runs `commands`.
class MonaRun : public testing::Test {
 protected:
  void answer(const std::string& commands) {
    // Calling this again replaces the script, but the record of inputs is appended to, so it lists
    // all runs of one test in order.
    scratch.write_script("mona", "echo \"$2\" >> " + scratch.path("inputs") + "\n" + commands);
  }
  std::vector<std::string> inputs() { return Util::split_by("\n", scratch.read("inputs")); }

  // Must come before `path`, whose initializer uses it. Members are destroyed in reverse order, so
  // the environment is dealt with before the directory.
  const test::ScratchDirectory scratch;
  const test::ScopedEnvironment path{"PATH", scratch.path() + ":" + getenv("PATH")};
};

TEST_F(MonaRun, OnlyTheFirstLineCanProve) {
  // No output, no answer within the limit of 1, a message about memory, and a verdict of validity
  // that comes only after another one: none of these may count as a proof.
  for (const char* commands :
       {"true", "sleep 30", "echo '*** out of memory, execution aborted ***'",
        "echo 'Formula is unsatisfiable'; echo 'Formula is valid'"}) {
    answer(commands);
    EXPECT_FALSE(proves("a = b", {{"TimeOut", "1"}})) << commands;
  }
  // An empty line ahead of the verdict does not count as the first line.
  answer("echo; echo 'Formula is valid'");
  EXPECT_TRUE(proves("a = b"));
}

TEST_F(MonaRun, TheInputOfAnUnexpectedAnswerIsKept) {
  answer("echo 'syntax error'");
  EXPECT_THAT(test::output_of([] {
                // An unknown answer raises Failure and is not reported as unproved. Two runs are
                // needed to see that the second input gets a name of its own and leaves the first
                // one in place.
                for (int run = 0; run < 2; ++run) EXPECT_THROW(proves("a = b"), Failure);
              }),
              HasSubstr("Error when calling MONA: syntax error"));
  EXPECT_NE(inputs().at(0), inputs().at(1));
}

TEST_F(MonaRun, AForkedCopyHasAnInputFileOfItsOwn) {
  answer("echo 'Formula is valid'");
  // Running once before the fork means the child inherits whatever state the first run left, which
  // is where a repeated file name could come from.
  proves("a = b");
  const pid_t child = fork();
  // _exit skips destructors and exit handlers, so the child neither cleans up the shared scratch
  // directory nor goes on with the test run.
  if (child == 0) _exit(proves("a = c"));
  // The child must have finished before its entry in the record is read.
  waitpid(child, nullptr, 0);
  EXPECT_NE(inputs().at(0), inputs().at(1));
}

TEST_F(MonaRun, ReadsACounterExample) {
  const std::string output =
      "A counter-example of least length (1) is:\nx X 1\n\nx = 0\nS = {}\n\nA satisfying\ny = 1\n";
  // The assignment y = 1 after `A satisfying` must not appear in the result, and the comma and
  // blank after the last assignment are expected. Output without a counterexample gives a message
  // and no exception.
  EXPECT_EQ(parse_counterexample(scratch.write("out", output)), "x = 0\nx = 0, S = {}, \n");
  EXPECT_THAT(parse_counterexample(scratch.write("out", "Formula is valid\n")),
              HasSubstr("Failed to retrieve"));
}

}  // namespace
}  // namespace vanto::Mona
