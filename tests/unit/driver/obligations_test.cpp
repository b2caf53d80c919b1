// Desugaring and the two generators of obligations, on programs translated from Java.
#include <gmock/gmock.h>

#include "ast/command_walk.h"
#include "ast/definitions.h"
#include "ast/lookup.h"
#include "ast/print_ast.h"
#include "ast/sast/calls.h"
#include "ast/sast/frames.h"
#include "ast/sast/sast.h"
#include "ast/vcgen/class_obligations.h"
#include "ast/vcgen/straight_line.h"
#include "ast/vcgen/weakest_precondition.h"
#include "decision/decider.h"
#include "support/formulas.h"
#include "support/output.h"
#include "support/translation.h"
#include "util/lists.h"
#include "util/scoped_value.h"
#include "util/settings.h"

namespace vanto {
namespace {

using namespace Ast;
using test::formula;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using Vcgen::LoopRule;
using Obligations = std::vector<Obligation>;

/// The method `m` of a class `C` with these members, desugared unless `-nosastvc` is set.
struct Method {
  // Members initialise in declaration order: `program` comes first because `module` and `proc` are
  // looked up in it, and `defs` is computed before the body below desugars anything.
  explicit Method(const std::string& members)
      : program(test::translated("class C { " + members + " }")),
        module(AstUtil::must_find_im("C", program)),
        proc(AstUtil::must_find_proc("m", module)),
        defs(Vcgen::get_concretization(program, module)) {
    // The setting is read at construction, so a test that wants another mode must scope it before
    // it builds its Method.
    if (CmdLine::sast_vc) Sast::desugar_program(program);
  }

  Obligations by_vcgen(LoopRule rule = LoopRule::Context) const {
    return Vcgen::vcs_of_procedure(program, module, proc, proc.header, defs, rule);
  }
  Obligations by_second(Weakest_precondition::LoopRules loops = {}) const {
    return Weakest_precondition::wp_proc(program, module, proc, proc.header, defs, loops);
  }

  Program program;
  ImplModule& module;
  ProcDef& proc;
  Definitions defs;
};

std::vector<std::string> names(const Obligations& obligations) {
  return Util::map(obligations, [](const Obligation& ob) { return ob.name; });
}

// True only if z3 proves every obligation, and so also for an empty list; false means no more than
// that a proof was not found.
bool z3_proves(const Obligations& obligations) {
  const ScopedValue provers(CmdLine::used_provers, {{"z3", {{"TimeOut", "5"}}}});
  bool proved = false;
  // The result leaves through the captured `proved`, since `output_of` itself yields what was
  // printed, which is dropped here.
  test::output_of([&] {
    Decider::start("test");
    // Stops at the first obligation without a proof; `stop` still follows, as the early end leaves
    // only `all_of`.
    proved = std::ranges::all_of(obligations, [](const Obligation& ob) {
      return Decider::split_and_decide(ob, Decider::FailFast::Yes);
    });
    Decider::stop(Decider::CountsAsMethod::No);
  });
  return proved;
}

// The precondition is what establishes the invariant: with n = -1, i = 0 would already break i <=
// n. On exit i <= n and not i < n leave i = n.
constexpr char counting[] = R"(
  public static int m(int n) /*: requires "0 <= n" ensures "result = n" */ {
    int i = 0;
    while /*: inv "i <= n" */ (i < n) { i = i + 1; }
    return i;
  })";

TEST(Generators, AgreeOnCorrectAndWrongMethods) {
  // In the second case the invariant keeps nothing, and n = -1 really returns 0. In the third v is
  // n + 1, so n = 4 takes v from 5 to 6 or 7. The fourth has a postcondition that holds trivially,
  // but changes a public variable that no modifies clause names. In the last, only the final
  // assertion fails, for every a but 0.
  const struct {
    const char* members;
    bool correct;
  } cases[] = {
      {counting, true},
      {R"(static int m(int n) /*: ensures "result = n" */ {
            int i = 0; while /*: inv "True" */ (i < n) { i = i + 1; } return i; })",
       false},
      {R"(private static int n; /*: public static specvar v :: int; vardefs "v == n + 1" */
          static void m(boolean b) /*: modifies v ensures "old v < v" */ {
            if (b) { n = n + 1; return; } n = n + 2; })",
       true},
      {R"(public static int n; static void m() /*: ensures "True" */ { n = n + 1; })", false},
      {R"(static Object[] m() /*: ensures "result ~: old Object.alloc & result..Array.length = 2" */ {
            Object o = new Object(); return new Object[2]; })",
       true},
      {R"(static void m(int a) { /*: noteThat "a < a + 1"; split "a < a + 1"; assert "a = 0" */ })",
       false},
  };
  // Three rounds for each case: desugared with Context, direct with Context and direct with Plain.
  // With two generators and six cases that makes 36 verdicts.
  for (const bool desugared : {true, false}) {
    // Must precede the Method, whose constructor decides by it whether to desugar.
    const ScopedValue mode(CmdLine::sast_vc, desugared);
    for (const auto& [members, correct] : cases) {
      const Method method(members);
      for (const LoopRule rule : {LoopRule::Context, LoopRule::Plain}) {
        if (desugared && rule == LoopRule::Plain) continue;
        EXPECT_EQ(z3_proves(method.by_vcgen(rule)), correct) << desugared << members;
        EXPECT_EQ(z3_proves(method.by_second({rule})), correct) << desugared << members;
      }
    }
  }
}

TEST(Generators, OnlyTheSecondDesugarsCallsAndItsLoopsForgetTheirResults) {
  // Without desugaring, the calls are still in the body when the generators see it.
  const ScopedValue direct(CmdLine::sast_vc, false);
  const std::string callee = R"(
    private static int s; private static void set() /*: modifies s ensures "s = 1" */ { s = 1; }
    public static void mess() { s = 2; })";
  const Method call(callee +
                    R"(private static void m() /*: modifies s ensures "s = 1" */ { set(); })");
  // The body of m meets its postcondition only through the contract of `set`, so this proof shows
  // that the generator put the contract in the place of the call.
  EXPECT_TRUE(z3_proves(call.by_second()));
  EXPECT_FALSE(z3_proves(call.by_vcgen()));

  // `mess` changes s with no contract that says so. After the loop only the invariant "True"
  // speaks of s, so the 0 assigned before it must not survive.
  const Method loop(callee + R"(public static void m(boolean b) {
    s = 0; while /*: inv "True" */ (b) { mess(); } /*: assert "s = 0" */ })");
  EXPECT_FALSE(z3_proves(loop.by_second()));
}

TEST(Generators, ASplitBeforeTheLoopTestLeadsToTheNextIterationToo) {
  const ScopedValue direct(CmdLine::sast_vc, false);
  Method method(R"(static void m(boolean b) {
    while /*: inv "True" */ (b) { /*: split "True"; assert "False" */ } })");
  // Java has no way to put a statement there.
  Loop& loop = *AstUtil::find_all<Loop>(method.proc.body).front();
  // Both commands are copied out of the body first, because the assignment to `loop` below
  // replaces the tree that the found pointers lead into.
  const Command split = Basic{*AstUtil::find_all<Split>(method.proc.body).front(), {}, {}, {}};
  const Command check = Basic{*AstUtil::find_all<Assert>(method.proc.body).front(), {}, {}, {}};
  loop = Loop{loop.point, loop.invariant, split, loop.condition, check};
  // The assertion "False" now lies behind the split and the loop test. Were only the exit followed
  // from the split, nothing would demand it and the method would be proved.
  EXPECT_FALSE(z3_proves(method.by_second({LoopRule::Plain})));
  EXPECT_FALSE(z3_proves(method.by_vcgen(LoopRule::Plain)));
}

TEST(Generators, NameAndOrderTheirObligations) {
  const Method splits(R"(static void m(int a) { /*: split A: "a = a"; split B: "a <= a" */ })");
  // Two splits cut the method into three parts; the generators differ only in the name of the
  // first. ElementsAre fixes the order and the number as well.
  EXPECT_THAT(names(splits.by_vcgen()), ElementsAre("", "SPLIT_A", "SPLIT_B"));
  EXPECT_THAT(names(splits.by_second()),
              ElementsAre("InitialPartOfProcedure", "SPLIT_A", "SPLIT_B"));

  // Scoped only here, so that `splits` above is built under the setting that the test started
  // with.
  const ScopedValue direct(CmdLine::sast_vc, false);
  const Method loop(counting);
  EXPECT_THAT(names(loop.by_vcgen()), ElementsAre("InitialPartOfProcedure"));
  // Context leaves the loop in the one obligation, while Plain gives its preservation and its exit
  // obligations of their own.
  EXPECT_THAT(names(loop.by_vcgen(LoopRule::Plain)),
              ElementsAre("InitialPartOfProcedure", "LoopInvImpliesPost", "LoopInvPreservation"));
  // Singling out the loop splits it likewise, but preservation comes before the exit here. The
  // pointer must be to the loop in this Method's own body.
  EXPECT_THAT(
      names(loop.by_second({.singled_out = AstUtil::find_all<Loop>(loop.proc.body).front()})),
      ElementsAre("InitialPartOfProcedure", "LoopInvPreservation", "LoopInvImpliesPost"));
}

TEST(Desugaring, AReturnInAKeptLoopAssertsThePostcondition) {
  // With n = 0 the first pass returns 0, which meets 0 <= result but not 1 <= result; the return
  // after the loop gives 9 and meets both.
  for (const auto& [bound, correct] : {std::pair{"0", true}, std::pair{"1", false}}) {
    Method method(std::string("static int m(int n) /*: ensures \"") + bound + R"( <= result" */ {
      int i = 0; while (i < 9) { if (i == n) { return i; } i = i + 1; } return 9; })");
    // The source gives no invariant, so it is set on the loop that desugaring kept. From it
    // follows 0 <= result at the return inside.
    AstUtil::find_all<Loop>(method.proc.body).front()->invariant = formula("0 <= i");
    EXPECT_THAT(PrintAst::pr_command(method.proc.body), Not(HasSubstr("toBePatched")));
    EXPECT_EQ(z3_proves(method.by_vcgen()), correct);
  }
}

TEST(Desugaring, FreeStandingCommands) {
  const ScopedValue direct(CmdLine::sast_vc, false);
  // `keep` picks out commands by address, so its pointers must lead into the body of the same
  // Method.
  const auto desugared = [](const Method& m, const std::vector<const Command*>& keep = {}) {
    return PrintAst::pr_command(
        Sast::desugar_only("result", m.program, m.module, keep, m.proc.body));
  };
  const Method calls(R"(private static int s;
    private static void up() /*: modifies s ensures "s = old s + 1" */ { s = s + 1; }
    static int m(boolean b) { up(); up(); if (b) { return 1; } else { return 2; } })");
  // Holds for one desugaring: the next call clears the flag again, as is checked below.
  Sast::desugar_only_init_set();
  const std::string text = desugared(calls);
  // Each call of `up` needs its own earlier value of s for `old s`: the first is C_s_init, the
  // second a numbered name. The two returns then become assignments to `result`, one in each
  // branch.
  EXPECT_THAT(text, testing::ContainsRegex("C_s_init := .*C_s_[0-9]+ := .*result := .*result := "));
  EXPECT_FALSE(Sast::desugar_only_init);
  // Keeping the whole body keeps the calls in it. They are still there to be kept because the
  // desugaring above returned a new command.
  EXPECT_THAT(desugared(calls, {&calls.proc.body}), HasSubstr("C.up()"));

  // A return is refused where commands follow it or a loop holds it, unlike the returns above,
  // which end both branches; a proof block is refused too.
  for (const char* refused : {"static int m(boolean b) { if (b) { return 1; } return 2; }",
                              "static void m(boolean b) { while (b) { return; } }",
                              R"(static void m() { { /*: proof; noteThat "True" */ } })"})
    test::output_of([&] { EXPECT_THROW(desugared(Method(refused)), Failure) << refused; });
}

// Resolution has told of the redundant item, which the frames pass over in silence.
TEST(Frames, AWholeVariableMakesItsFieldItemsRedundant) {
  const Method method("public int f; public int g; void m() {}");
  Sast::Modifies modifies;
  EXPECT_EQ(test::output_of([&] {
              modifies = Sast::split_mod(
                  method.program, "C", test::formulas({"a..C.f", "C.f", "a..C.g", "new..C.g"}), {});
            }),
            "");
  EXPECT_THAT(modifies.names, ElementsAre("C.g", "C.f"));
  // C.f may change everywhere and so gets no frame. For C.g, each object but a that was allocated
  // before keeps its value; the item for new objects adds no exception, since the frame speaks of
  // old ones only.
  EXPECT_THAT(
      modifies.frames,
      ElementsAre(formula("ALL (framedObj::obj). framedObj : old_Object.alloc & framedObj : C"
                          "  & framedObj ~= old_a --> framedObj..C.g = framedObj..old_C.g")));
}

TEST(Definitions, AreAssumedInWhateverOrderTheyAreGiven) {
  // Each pair is a definition and the name that it defines: a is b + 1, b is x, and c is y.
  const Definitions chain = {{formula("b + 1"), "a"}, {formula("x"), "b"}, {formula("y"), "c"}};
  // a depends on x only by way of b, so the search must follow the chain; c does not depend on x
  // and stays out.
  EXPECT_THAT(Vcgen::defined_affected_by({"x"}, chain), ElementsAre("a", "b", "x"));
  for (const Definitions& definitions : {chain, Util::reversed(chain)}) {
    // Assigning 5 to x makes b 5 and a 6, whichever definition comes first.
    const auto holds = [&](const char* goal) {
      return z3_proves(
          {{{}, "", Vcgen::choose_assign(definitions, "x", formula("5"), formula(goal))}});
    };
    EXPECT_TRUE(holds("a = 6"));
    // Contradictory assumptions would prove this goal as well, so its failure shows that the proof
    // of a = 6 means something.
    EXPECT_FALSE(holds("a = 5"));
  }
}

TEST(Representation, OutsideCodeCanBreakAnInvariantOverPublicVariables) {
  // Outside code cannot reach the private `own`, but it may set the public `D.open` to -1, which
  // breaks 0 <= D.open.
  for (const auto& [variable, preserved] : {std::pair{"own", true}, std::pair{"D.open", false}}) {
    const Program program =
        test::translated(std::string("class C { private static int own; /*: invariant I: \"0 <= ") +
                         variable + "\" */ } class D { public static int open; }");
    const Mapping& mapping =
        *std::ranges::find(program.mappings, program.impls.find("C"), &Mapping::impl);
    const Obligations obligations = Vcgen::original_vcs_of_rep(program, mapping);
    // The obligation must be there in both cases, also where it is provable, so that the verdict
    // below does not rest on its absence.
    EXPECT_THAT(names(obligations), Contains("Invariant_I_PreservedByOutside"));
    EXPECT_EQ(z3_proves(obligations), preserved);
  }
}

}  // namespace
}  // namespace vanto
