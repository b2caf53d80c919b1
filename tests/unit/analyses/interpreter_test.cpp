/*
 * Runs small Java programs with specification comments through the interpreter and searches the
 * printed report for success, a particular error or a progress pattern. Sources pass through
 * class_with, which adds a node class N, then interpret, which executes T.run and returns the
 * output. The tests on formulas wrap each claim in an assert statement within such a program, so
 * formula evaluation is exercised together with execution. The last test calls test_invariants,
 * which filters candidate loop invariants by running a driver method.
 */
#include "analyses/interpreter/interpreter.h"

#include <gmock/gmock.h>

#include "ast/command_walk.h"
#include "ast/lookup.h"
#include "ast/sast/sast.h"
#include "support/formulas.h"
#include "support/output.h"
#include "support/settings.h"
#include "support/translation.h"
#include "util/format.h"
#include "util/messages.h"

namespace vanto {
namespace {

using std::string;
using testing::AllOf;
using testing::HasSubstr;
using testing::Not;

constexpr char completed[] = "\nThe execution completed successfully.\n";
constexpr char stopped[] = "\nThe execution could not be completed because of an error:\n";

// The completion message is not sufficient, because a resilient run prints it even after a failed
// assertion. The search for the lower-case word false covers the whole output, so a test program
// must not cause that word to be printed for other reasons.
const auto ran_cleanly =
    AllOf(HasSubstr(completed), Not(HasSubstr("false")), Not(HasSubstr("Warning")));

Ast::Program class_with(const string& members) {
  return test::translated(
      "class T {" + members +
      "} class N { public N next; public N left; public N right; public int data; }");
}

string interpret(const Ast::Program& program) {
  const Ast::ImplModule& module = AstUtil::must_find_im("T", program);
  return test::output_of(
      [&] { Interpreter::test(program, module, AstUtil::must_find_proc("run", module)); });
}

/// What running `T.run` prints.
string run(const string& members) { return interpret(class_with(members)); }

// The modifies clause lists the fields of N and the array contents so that a body may write them
// without violating the frame condition of run. A body that writes fields of T needs its own run
// method.
string run_body(const string& body) {
  return run(R"(static void run() /*: modifies "N.next", "N.left", "N.right", "N.data",
                                               "Array.arrayState" ensures "True" */ {)" +
             body + "}");
}

// Removes the dots so that the remaining marks can be compared as one unbroken pattern.
string without_dots(string text) {
  std::erase(text, '.');
  return text;
}

struct Truth {
  const char* formula;
  bool expected;
};

// Each claim gets its own run with a fresh heap. A claim expected to be false is asserted in
// negated form, so an evaluation error fails the test in both cases instead of passing for false.
void expect_truths(const string& setup, std::initializer_list<Truth> table) {
  for (const auto& [formula, expected] : table) {
    // The format is chosen at run time, which the compile-time check of format strings does not
    // allow without fmt::runtime.
    const string claim =
        fmt::format(expected ? fmt::runtime("{}") : fmt::runtime("~({})"), formula);
    EXPECT_THAT(run_body(setup + "/*: assert \"" + claim + "\"; */"), ran_cleanly) << claim;
  }
}

// Division rounds towards zero: -7 div 2 is -3 and leaves -1. The premise 0 < m is false, so 1 div
// 0 must not be evaluated. In the last row the outer m, which is -7, replaces k without being
// captured by the bound m: -7 - 1 = -8, where capture would give 0.
TEST(Interpreter, EvaluatesArithmeticAndSets) {
  expect_truths("N x = new N(); N y = x; N z = new N(); int m = -7;",
                {{"m div 2 = -3 & m mod 2 = -1 & 7 mod (0 - 2) = 1 & 2 * m - 1 = -15", true},
                 {"m < 0 <-> 0 < m", false},
                 {"0 < m --> 1 div 0 = 1", true},
                 {"x = z", false},
                 {"{x, y} = {x} & {x, z} = {z, y}", true},
                 {"({x} Un {y, z}) - {x} = {z} & {x, z} Int {y} = {x}", true},
                 {"{x} \\<subset> {y}", false},
                 {"(x, m) : {(z, m), (y, m)}", true},
                 {"{x, z, null} \\<subseteq> Object.alloc & old Object.alloc = {null}", true},
                 {"x : N - {z} & x : Object & null : T & x ~: T", true},
                 {"null..N.data = 0", true},
                 {"(% k. k + m) 7 = 0", true},
                 {"((% k m. k - m) m) 1 = -8", true}});
}

// A condition may narrow the candidates only if it restricts the whole body. In the row with v = y
// --> v..N.data = 1 joined to v ~= x, trying y alone would miss x, which refutes it. With i < 9
// and i < n the smaller bound must win, or a.[3] would be out of bounds; indices 0 and 2 remain
// and give {x}. The last set is unbounded, so it can be tested for members but not listed.
TEST(Interpreter, TakesOnlyTheValuesThatCanMatter) {
  expect_truths(
      "N x = new N(); N y = new N(); y.data = 1; int n = 3; int i = 1;"
      "N[] a = new N[3]; a[0] = x; a[1] = y; a[2] = x;",
      {{"ALL (v::obj). v = y", false},
       {"ALL v. (v = y --> v..N.data = 1) & v ~= x", false},
       {"ALL v. v = y --> v..N.data = 1", true},
       {"EX v. v = x --> False", true},
       {"EX v. v = x & v..N.data = 1", false},
       {"EX v w. v..N.data < w..N.data", true},
       {"ALL k. 0 <= k & k < n --> a.[k] ~= null", true},
       {"ALL k. k > 0 & 2 >= k --> a.[k] = y", false},
       {"ALL k. 0 < k --> k < 2 --> a.[k] = y", true},
       {"ALL k. k = 1 --> a.[k] = x", false},
       {"ALL j k. 0 <= j & j < n & j < k & k < n --> a.[j] ~= a.[k]", false},
       {"{v. EX i. 0 <= i & i < n & v = a.[i]} = {x, y}", true},
       {"{v. EX i. 0 <= i & i < 9 & v = a.[i] & i < n & i ~= 1} = {x}", true},
       {"{v. v = x & v..N.data = 1 | v..N.data = 1} = {y}", true},
       {"{v. v = x --> False} = Object.alloc - {x}", true},
       {"5 : {k. 4 < k} & 4 ~: {k. 4 < k}", true}});
}

// The heap is r to l by left, l to lr by right, and lr back to l by next, so a walk must remember
// where it has been. The last row fixes the end point instead of the start and is walked from
// there: lr, then its next l, then null.
TEST(Interpreter, WalksClosures) {
  expect_truths(
      "N r = new N(); N l = new N(); N lr = new N(); r.left = l; l.right = lr; lr.next = l;",
      {{"{v. rtrancl_pt (% a b. a..N.left = b | a..N.right = b) r v} = {r, l, lr, null}", true},
       {"{v. rtrancl_pt (% a b. b = a..N.left) r v & v ~= r} = {l, null}", true},
       {"{v. rtrancl_pt (% a b. b = a..N.left & a = r) r v} = {r, l}", true},
       {"{v. rtrancl_pt (% a b. b = a..N.left & b ~= r & b ~= null) r v} = {r, l}", true},
       {"{v. rtrancl_pt (% a b. a = b..N.next) v lr} = {lr, l, null}", true}});
}

TEST(Interpreter, RecognisesTrees) {
  // The false rows break the tree in different ways: two parents for c, the same child twice under
  // a, a node that is its own child, and a cycle of two nodes.
  const std::pair<const char*, bool> heaps[] = {{"", true},
                                                {"a.left = b; a.right = c;", true},
                                                {"a.left = c; b.right = c;", false},
                                                {"a.left = b; a.right = b;", false},
                                                {"a.left = a;", false},
                                                {"a.left = b; b.right = a;", false}};
  for (const auto& [writes, is_tree] : heaps) {
    expect_truths(string("N a = new N(); N b = new N(); N c = new N();") + writes,
                  {{"tree [N.left, N.right]", is_tree}});
  }
}

// The object t points to itself through T.self, so the tree property holds for N.next alone and is
// lost once T.self joins the list.
TEST(Interpreter, FollowsATreeThroughTheFieldsOfSeveralClasses) {
  EXPECT_THAT(run(R"(T self;
                     static void run() /*: modifies "T.self" ensures "True" */ {
                       T t = new T(); t.self = t;
                       //: assert "tree [N.next] & ~ tree [N.next, T.self]";
                     })"),
              ran_cleanly);
}

// The ghost field has to keep the condition itself, since the integers above 4 have no end;
// membership is then decided by applying it to 5 and to 4.
TEST(Interpreter, AGhostFieldMayHoldASetThatCannotBeListed) {
  EXPECT_THAT(run(R"(//: public ghost specvar big :: "int set";
                     static void run() /*: modifies "T.big" ensures "True" */ {
                       T t = new T();
                       //: "t..big" := "{k. 4 < k}";
                       //: assert "5 : t..big & 4 ~: t..big";
                     })"),
              ran_cleanly);
}

// The counter made starts at 5 and the constructor raises it to 6. The push method returns another
// new node, not the one pushed, so fresh is outside the list until the second call; pushing the
// same node twice would violate n ~: old content. The unset tags is the empty set and counts[0] is
// 0, hence sum is 1.
TEST(Interpreter, RunsAListAgainstItsContracts) {
  EXPECT_THAT(run(R"(
      private N first;
      private N[] spare;
      public static int made = 5;
      /*: public ghost specvar tags :: objset;
          public specvar content :: objset;
          vardefs "content == {v. rtrancl_pt (% a b. b = a..N.next) first v & v ~= null}";
          invariant "tree [N.next]";
          invariant "this ~= null --> first ~= null"; */
      public T() /*: modifies content, made, "N.next" ensures "made = old made + 1" */ {
        first = new N();
        made = made + 1;
      }
      public N push(N n) /*: modifies content, "N.next"
          ensures "content = old content Un {n} & n ~: old content & n : old Object.alloc &
                   result ~: old Object.alloc" */ {
        n.next = first;
        first = n;
        return new N();
      }
      public static void run() /*: modifies made, "T.content", "N.next" ensures "made = 6" */ {
        T t = new T();
        N fresh = t.push(new N());
        t.push(fresh);
        int[] counts = new int[2];
        int sum = counts[0] + 1;
        //: assert "fresh : t..T.content & t..T.tags = {} & sum = 1";
      })"),
              ran_cleanly);
}

// The first call of bump has 0 as its old g and the second has 2, while run keeps 0 until its end,
// giving 4. Two increments per call tell the entry state apart from the state before the last
// statement.
TEST(Interpreter, OldIsTheStateAtTheEntryOfEachActivation) {
  EXPECT_THAT(run(R"(
      static int g;
      private static void bump(N[] a, N n)
        /*: modifies g, "N.data", "Array.arrayState"
            ensures "g = old g + 2 & n..N.data = old (n..N.data) + 1 & old (a.[0]) ~= a.[0]" */ {
        g = g + 1; g = g + 1; n.data = n.data + 1; a[0] = new N();
      }
      static void run() /*: modifies g, "N.data", "Array.arrayState" ensures "g = old g + 4" */ {
        N[] a = new N[1]; N n = new N(); bump(a, n); bump(a, n);
      })"),
              ran_cleanly);
}

TEST(Interpreter, ReportsViolatedContracts) {
  // The first argument violates the precondition, which must be reported before the body runs and
  // dereferences the null b.
  const string callee = R"(
      private static void set(N a, N b) /*: requires "a ~= null" modifies "a..N.data" ensures "True" */ {
        b.data = 1;
      })";
  EXPECT_THAT(run(callee + "static void run() { set(null, null); }"),
              AllOf(HasSubstr(stopped), HasSubstr("precondition for set was not satisfied"),
                    HasSubstr("\n\nin\t")));
  // The method may change the data of a but writes that of b, a different new object, so the frame
  // part of its postcondition fails although its ensures clause is True.
  EXPECT_THAT(run(R"(
      public void touch(N a, N b) /*: modifies "a..N.data" ensures "True" */ { b.data = 1; }
      static void run() /*: modifies "N.data" ensures "True" */ {
        new T().touch(new N(), new N());
      })"),
              AllOf(HasSubstr("These subformulas evaluated to false:\n(ALL (framedObj"),
                    HasSubstr("postcondition for touch was not satisfied"), HasSubstr(stopped),
                    Not(HasSubstr(completed))));
  // The static g starts at 0, so the precondition of run is false and the body is not started.
  EXPECT_THAT(run(R"(static int g; static void run() /*: requires "g = 1" ensures "True" */ {})"),
              HasSubstr("procedure run\n(Preconditions not satisfied.)\n\nExit interpreter.\n"));
  EXPECT_THAT(run("static void run(int n) {}"),
              HasSubstr("procedures with no arguments.)\n\nExit interpreter.\n"));
}

// The call step() changes g inside the condition. With g = i the invariant holds at 0, 1 and 2
// only if it is checked first; after the condition g would already be one ahead. The three groups
// of marks fit three checks and three calls of step, with the third call ending the loop.
TEST(Interpreter, ChecksAnInvariantBeforeTheConditionIsComputed) {
  const auto loop = [](const string& invariant) {
    return run(R"(
      static int g;
      private static int step() /*: modifies g ensures "True" */ { g = g + 1; return g; }
      static void run() /*: modifies g ensures "True" */ {
        int i = 0;
        while /*: inv ")" +
               invariant + R"(" */ (step() < 3) { i = i + 1; }
      })");
  };
  EXPECT_THAT(without_dots(loop("g = i")), HasSubstr("[x[]x[]x[]]\n"));
  // For i = 2 the value k = 1 refutes the quantified part, and only that part is reported, not the
  // conjunct 0 <= i.
  EXPECT_THAT(loop("0 <= i & (ALL k. 0 <= k & k < i --> k = 0)"),
              AllOf(HasSubstr("evaluated to false:\n(ALL k."),
                    HasSubstr("Violation of user-supplied loop invariant")));
}

// Integer quantifiers need limits that come from the premise: in 0 <= i & i < 3 without an arrow
// nothing restricts i, so no lower bound is found. Each error must be reported and still be
// followed by the closing line of the interpreter.
TEST(Interpreter, AnErrorEndsOnlyTheRun) {
  const std::pair<const char*, const char*> table[] = {
      {R"(/*: assert "1 mod 0 = 0"; */)", "division by zero"},
      {R"(N[] a = new N[1]; /*: assert "a.[1] = null"; */)", "out of bounds"},
      {"N[] a = new N[2000000000];", "cannot make"},
      {R"(/*: assert "N = {}"; */)", "cannot find a value for N"},
      {R"(/*: assert "N.next = N.left"; */)", "cannot find a value for N.next"},
      {R"(/*: assert "ALL (i::int). 0 <= i & i < 3"; */)", "No lower bound for i"},
      {R"(/*: assert "ALL (i::int) (j::int). 0 <= i & i < j --> i < j"; */)", "No upper bound"},
      {R"(/*: assert "EX (i::int). i = 0"; */)", "interpret_form can't handle"},
      {R"(N n = new N(); /*: assert "{v. rtrancl_pt (% a b. b = a..N.next) n n} = {n}"; */)",
       "bool_of_value did not get a boolean"},
      {"int i = 0; /*: havoc i; */", "should not contain havocs"},
      {"run();", "nested more than"}};
  for (const auto& [body, error] : table) {
    EXPECT_THAT(run_body(body),
                AllOf(HasSubstr(stopped), HasSubstr(error), HasSubstr("Exit interpreter.\n")));
  }
}

// In this mode a failed assertion no longer stops the run.
TEST(Interpreter, GoesOnWhenResilient) {
  const ScopedValue resilient(Util::resilient, true);
  EXPECT_THAT(run_body(R"(/*: assert "False"; */)"),
              AllOf(HasSubstr("Continuing to execute"), HasSubstr(completed)));
  EXPECT_THAT(run_body("N n = null; n.data = 1;"), HasSubstr("NullPointerException: "));
  EXPECT_THAT(run_body("int n = -1; N[] a = new N[n];"), HasSubstr("cannot make -1 elements"));
}

// The variable i takes the values 0, 2, 3, 4, 5 and 6, so the sixth iteration returns. The unroll
// factor of 9 leaves room for that; a factor below 6 would cut the run short.
TEST(Interpreter, FollowsTheTestsOfADesugaredBody) {
  for (const bool unroll : {false, true}) {
    const ScopedValue unrolling(CmdLine::unroll, unroll);
    const ScopedValue iterations(CmdLine::unroll_factor, 9);
    // Built inside the loop because desugaring changes the program in place, and each setting
    // needs an unchanged one.
    Ast::Program program = class_with(R"(
      static int run() /*: ensures "result = 6" */ {
        int i = 0;
        while (i < 100) {
          if (i == 6) return i;
          if (i < 2) i = i + 2; else i = i + 1;
        }
        return 0;
      })");
    Sast::desugar_program(program);
    EXPECT_THAT(interpret(program), ran_cleanly);
  }
}

// Only the loop in count is observed; the loop in run has no n to test. The candidate i < n fails
// when the loop is left, n = 2 fails in count(3), and the two that cannot be evaluated, 1 div i at
// i = 0 and the unknown j, are dropped without ending the run. The declared invariant False must
// not stop it either.
TEST(Interpreter, KeepsTheCandidatesThatNoIterationRefutes) {
  const Ast::Program program = class_with(R"(
      private static void count(int n) { int i = 0; while /*: inv "False" */ (i < n) i = i + 1; }
      static void run() { int i = 9; while (i < 10) i = i + 1; count(2); count(3); })");
  const Ast::ImplModule& module = AstUtil::must_find_im("T", program);
  const Ast::ProcDef& count = AstUtil::must_find_proc("count", module);
  const Forms candidates =
      test::formulas({"i <= n", "i < n", "n = 2", "1 div i = 1", "j = 0", "0 <= i"});
  const auto survivors = [&](Ident driver) {
    Forms kept;
    test::output_of([&] {
      kept = Interpreter::test_invariants(program, module, AstUtil::must_find_proc(driver, module),
                                          candidates, *AstUtil::find_all<Ast::Loop>(count.body)[0]);
    });
    return kept;
  };
  EXPECT_EQ(survivors("run"), (Forms{candidates.front(), candidates.back()}));
  // The method count takes a parameter and so cannot serve as the driver; with no run to support
  // them, no candidates are kept.
  EXPECT_EQ(survivors("count"), Forms{});
}

}  // namespace
}  // namespace vanto
