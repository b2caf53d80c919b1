/*
 * Builds command trees by hand and checks what the printer, the walkers, the simplifiers and the
 * variable analyses make of them. One tree holding every kind of command serves both the printer
 * and the walker, and its numbered formulas show at once which place was skipped or visited out of
 * turn. The other tests use short trees of labelled assertions or assignments and compare the
 * labels or names that remain.
 */
#include <gmock/gmock.h>

#include "ast/ast.h"
#include "ast/command_builders.h"
#include "ast/command_variables.h"
#include "ast/command_walk.h"
#include "ast/print_ast.h"
#include "support/formulas.h"
#include "support/output.h"
#include "support/settings.h"
#include "util/errors.h"
#include "util/lists.h"

namespace vanto {
namespace {

using namespace Ast;
using namespace AstUtil;
using PrintAst::pr_command;
using test::formula;
using test::formulas;
using testing::ElementsAre;
using testing::IsEmpty;

Command assign(const char* x, const char* value) { return mk_assign(x, formula(value)); }
Command allocate(const char* x) { return mkbasic(Alloc{{x}, "Node"}); }
Command check(const char* label) { return mk_assert(formula("p"), label); }
std::vector<Specs::Written> written(const std::vector<std::string_view>& texts) {
  const Forms fs = formulas(texts);
  return {fs.begin(), fs.end()};
}

/// Every kind of command, with the variables f1, f2, ... as its formulas in the order of the text.
Command one_of_each() {
  int count = 0;
  // Numbering relies on braced lists being evaluated from left to right. Two calls of `f` as
  // arguments in the parentheses of one function call could be numbered in either order.
  const auto f = [&] { return Form::var("f" + std::to_string(++count)); };
  const TypedIdent n{"n", test::type("int")};
  return Seq{{
      Basic{.command = Skip{}, .before = formulas({"early"}), .after = formulas({"late"})},
      mk_assign("C.x", f()),
      allocate("o"),
      mkbasic(ArrayAlloc{{"a"}, "Node", {f(), f()}}),
      If{{}, f(), mkbasic(Assert{{f(), "A", {"A", "B"}}}), mkbasic(NoteThat{{f()}})},
      Loop{{}, f(), mk_assume(f(), "L"), f(), mkbasic(Split{f(), "S"})},
      Choice{{mkbasic(Havoc{{f(), f()}, "H", f()}),
              mkbasic(ProcCall{.result = "r", .module = "C", .name = "m", .args = {f()}})}},
      PickAny{{{n}, f(), "P", {mkbasic(mk_track_specvar("C.s"))}}},
      PickWitness{{.vars = {n}, .body = {mkbasic(Instantiate{f(), "", {f(), f()}})}}},
      Assuming{f(), "H", {mk_mp("M", f())}, {f(), "G"}},
      Induct{f(), n, "", {Contradict{f(), "K", {Proof{{mk_skip()}, {f(), "N"}}}}}},
      Return{f()},
      Return{},
  }};
}

// An empty label or hint leaves its blank in the text, as in `noteThat : "f6"`, and the call that
// has no header prints as external.
TEST(PrintCommand, ShowsEveryKind) {
  EXPECT_EQ(pr_command(one_of_each()), R"({
    [before: early]
    skip;
    [after: late]
    C_x := "f1";
    o := new Node;
    a := newarray Node[f2, f3];
    if ( f4 )
    then
        assert A: "f5" from A, B;
    else
        noteThat : "f6";
    endif;
    loop
    invariant f7;
        assume L: "f8";
    exitunless f9;
        split S: "f10";
    endloop;
    choose
        havoc f11, f12 suchThat f13;
    orchoose
        r := C.m(f14) [external];
    endchoose
    pickAny (n::int) suchThat P: "f15" {
        track(C.s);
    }
    pickWitness (n::int) suchThat  {
        instantiate "f16" with "f17","f18";
    }
    assuming H: "f19" {
        mp M: "f20";
        noteThat G: "f21";
    }
    induct "f22" over (n::int) {
        contradict K: "f23" {
            proof {
                skip;
                noteThat N: "f24";
            }
        }
    }
    return f25;
    return ;
}
)");
}

TEST(CommandWalk, ReachesEveryFormulaInOrderAndMapsACopy) {
  const Command original = one_of_each();
  // The copy is made before the original is read, so a mapping that changed the original in place
  // would show up in `before`.
  const Command primed = map_formulas(original, [](Form f) { return Form::app(Not, {f}); });
  Forms before, after, expected;
  for_each_formula(original, [&](Form f) { before.push_back(f); });
  for_each_formula(primed, [&](Form f) { after.push_back(f.args().at(0)); });
  // Only f1 to f25 are expected: the `before` and `after` notes of the first command, `early` and
  // `late`, are not visited.
  for (int i = 1; i <= 25; ++i) expected.push_back(Form::var("f" + std::to_string(i)));
  EXPECT_EQ(before, expected);
  EXPECT_EQ(after, expected);
}

// The new value lies inside the tree that the assignment replaces. It has to be taken out before
// the old tree is destroyed, or the move would read freed memory.
TEST(CommandWalk, ACommandCanBeReplacedByItsOwnPart) {
  Command c = If{{}, formula("p"), Command(Seq{{check("kept")}}), check("dropped")};
  c = std::move(*c.as<If>()->then_branch);
  EXPECT_EQ(pr_command(c), "{\n    assert kept: \"p\";\n}\n");
}

std::vector<std::string> labels(const Command& c) {
  return Util::map(find_all<Assert>(c), [](const Assert* a) { return a->label; });
}

// An assumption of the constant False ends the whole flattened sequence, so `d` goes too although
// it stands outside the inner one. Left are `a`, `b` and the assumption, which makes three
// children. `0 = 1` is just as false but is not the constant, so nothing is cut.
TEST(Sequences, AreFlattenedAndEndAtTheConstantFalseOnly) {
  const auto with = [](const char* assumption) {
    return smk_cmd_seq({check("a"),
                        Seq{{check("b"), mk_assume(formula(assumption), ""), check("c")}},
                        check("d")});
  };
  EXPECT_THAT(labels(with("False")), ElementsAre("a", "b"));
  EXPECT_EQ(children(with("False")).size(), 3U);
  EXPECT_THAT(labels(with("0 = 1")), ElementsAre("a", "b", "c", "d"));
  // A False in one alternative ends that alternative only, as the other one still reaches `after`.
  EXPECT_THAT(labels(smk_cmd_seq({Choice{{assume_false_cmd(), mk_skip()}}, check("after")})),
              ElementsAre("after"));
}

// Without hints the list stays empty. With hints the label is put in front unless it is already
// among them, and a claim without a label first gets a generated one.
TEST(Hints, IncludeTheLabelOfTheirClaim) {
  EXPECT_THAT(patch_hints({.label = "L"}).hints, IsEmpty());
  EXPECT_THAT(patch_hints({.label = "L", .hints = {"h", "L"}}).hints, ElementsAre("h", "L"));
  const Claim unnamed = patch_hints({.hints = {"h"}});
  EXPECT_THAT(unnamed.label, testing::StartsWith("UnnamedLemma_"));
  EXPECT_THAT(unnamed.hints, ElementsAre(unnamed.label, "h"));
}

// The texts match any part of a label: "ound" strikes both `Bounds` and `BoundsLemma`. In the
// third case "Bounds" selects those two, and "Lemma" then takes the second away. The assertions
// sit in a sequence, a loop and a proof, so the nested places are covered as well.
TEST(IgnoredAsserts, AreSelectedBySubstringAndIgnoringWins) {
  using Texts = std::vector<std::string>;
  const Command body =
      Seq{{check("NullCheck"), Loop{.post_body = check("Bounds")}, Proof{{check("BoundsLemma")}}}};
  const struct {
    Texts ignored, only, remaining;
  } cases[] = {
      {{}, {}, {"NullCheck", "Bounds", "BoundsLemma"}},
      {{"ound"}, {}, {"NullCheck"}},
      {{"Lemma"}, {"Bounds"}, {"Bounds"}},
      {{}, {"nothing"}, {}},
  };
  for (const auto& [ignored, only, remaining] : cases) {
    // Both settings go back to their former values at the end of each pass, so no case sees the
    // lists of the one before.
    ScopedValue ignore(CmdLine::ignore_asserts, ignored), prove(CmdLine::prove_only_asserts, only);
    EXPECT_EQ(labels(strip_ignored_asserts(body)), remaining);
  }
}

// The commands are reported in reverse, but the variables of one command keep their order: `u`
// before `v`, `C.a` before `C.b`. Writing `Array.arrayState` counts as modifying the array `a`,
// the field `o..C.f` is left out, and of `PickAny` just the bound `n` is reported, not what its
// body assigns.
TEST(ModifiedVariables, ComeLatestFirst) {
  const ProcHeader callee{.contract = {.modifies = written({"C.a", "o..C.f", "C.b"})}};
  const Command body = Seq{{
      assign("x", "1"),
      If{{}, formula("p"), allocate("o"), mk_havoc(formulas({"u", "(v::int)"}))},
      assign("Array.arrayState", "arrayWrite Array.arrayState (a::obj) i null"),
      mkbasic(ProcCall{.result = "r", .header = &callee}),
      PickAny{{.vars = {{"n"}}, .body = {assign("unseen", "1")}}},
  }};
  EXPECT_THAT(get_modified_vars(body), ElementsAre("n", "C.a", "C.b", "a", "u", "v", "o", "x"));
  // What a call modifies is read from its header, so a call without one is an error and not an
  // empty list.
  EXPECT_THROW(get_modified_vars(mkbasic(ProcCall{})), Failure);
  EXPECT_THROW(get_havoc_vars({formulas({"o..C.f"})}), InvalidArgument);
}

// `early` is assigned before its allocation, and `maybe` is allocated in one alternative only, so
// both are needed. `fresh` is allocated before its assignment on every path and drops out.
TEST(VariablesToOld, LeaveOutWhatEveryPathAllocatesFirst) {
  const Command body = Seq{{
      assign("early", "null"),
      allocate("early"),
      allocate("fresh"),
      Choice{{allocate("maybe"), mk_skip()}},
      assign("fresh", "null"),
      assign("maybe", "null"),
  }};
  EXPECT_THAT(get_variables_to_old(body), ElementsAre("early", "maybe"));
}

// `y` is read but never written, so it lands in the warning and not in the result. `x` is read
// too, but it was assigned first.
TEST(VariablesByType, ReportReadsBeforeWrites) {
  TypedIdents found;
  const Command body = Seq{{assign("x", "y"), If{{}, formula("x"), allocate("o"), mk_skip()}}};
  EXPECT_EQ(test::output_of([&] { found = get_all_variables_by_type(body); }),
            "WARNING: The following variables are not declared.\ny \n");
  EXPECT_THAT(found, testing::UnorderedElementsAre(TypedIdent{"x"}, TypedIdent{"o"}));
}

}  // namespace
}  // namespace vanto
