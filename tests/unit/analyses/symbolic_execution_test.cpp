/*
 * Runs small Java-like programs through the symbolic executor and compares the final states it
 * reaches. Each test hands its members to a helper that wraps them into a two-class program, and
 * `outcomes` executes `T.run` and turns each final state into one line of text. The expected lists
 * are ordered, so the order of the paths is checked along with their values and conditions.
 */
#include "analyses/symbolic/symbolic_execution.h"

#include <gmock/gmock.h>

#include "form/print_form.h"
#include "support/output.h"
#include "support/settings.h"
#include "support/translation.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto {
namespace {

using namespace SymbolicExecution;
using std::string;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::MatchesRegex;

// The members are pasted behind `g` inside `T`, so they can use `g` and `U.x` without declaring
// them.
Ast::Program class_with(const string& members) {
  return test::translated("class T { static int g; " + members +
                          "} class U { public static int x; }");
}

/// Each final state of `T.run` as "the value of `x` if the path condition".
std::vector<string> outcomes(Ident x, const string& members) {
  const Ast::Program program = class_with(members);
  SymStates states;
  test::output_of([&] { states = Executor(program).analyse_proc("T", "run"); });
  return Util::map(states, [&](const SymState& state) {
    const string path = Util::join(", ", state.path_condition, PrintForm::short_string_of_form);
    // The variable is evaluated in the final state, so what the run leaves open shows as a name
    // such as `U_x`. A state without conditions gets no " if " part.
    return PrintForm::short_string_of_form(evaluate(state, Form::var(x))) +
           (path.empty() ? "" : " if " + path);
  });
}

TEST(SymbolicExecution, PrintsTheStatesOfABranchingMethodWithACall) {
  const Ast::Program program = class_with(R"(
      static int add(int v) { int y = g + v; g = y; return y; }
      static void run(int n) { int y = 2; int r = 0; if (n < g) r = add(y); y = y + 1; })");
  const Common::Task task{.methods = {{"T", "run"}}};
  test::output_of([&] { EXPECT_THROW(do_it(program, task), Failure); });

  // The same task was refused above, before this setting was switched off. In the first state the
  // callee's `y` becomes `g + 2` while the caller's `y` stays 2, hence `(intplus 2 1)`. The second
  // state never writes `g` and does not list it.
  const ScopedValue plain(CmdLine::sast_vc, false);
  EXPECT_EQ(test::output_of([&] { do_it(program, task); }),
            "\nModule T, procedure run: the 2 results of symbolic execution are:\n"
            "{values:  \n"
            "    y = (intplus 2 1),\n"
            "    r = (intplus initial_T_g 2),\n"
            "    g = (intplus initial_T_g 2);\n"
            "arrays: ;\n"
            "path condition:  \n"
            "    (intless n initial_T_g)\n}\n"
            "{values:  \n"
            "    y = (intplus 2 1),\n"
            "    r = 0;\n"
            "arrays: ;\n"
            "path condition:  \n"
            "    (~(intless n initial_T_g))\n}\n"
            "End of symbolic execution\n");
}

// `v` holds the value that `U.x` had on entry. Substituting the state into the answer a second
// time would turn `U_x` into 1.
TEST(SymbolicExecution, SubstitutesAReturnedValueOnce) {
  EXPECT_THAT(outcomes("result", "static int run() { int v = U.x; U.x = 1; return v; }"),
              ElementsAre("U_x"));
}

// The loop writes `i` but not `k`, so `i` turns into `unknown_i` although it starts at 0, while
// `k` keeps its 7. The newest condition comes first in each path.
TEST(SymbolicExecution, ALoopForgetsWhatItModifies) {
  EXPECT_THAT(outcomes("result", R"(
      static int run(int n) {
        int i = 0; int k = 7;
        while (i < n) { if (i == 3) return i; i = i + 1; }
        return i + k;
      })"),
              ElementsAre("(intplus unknown_i 7) if (~(intless unknown_i n)), True",
                          "unknown_i if (unknown_i = 3), (intless unknown_i n), True"));
}

// The path with `n < 0` returns before the loop and must take on none of the loop's conditions.
TEST(SymbolicExecution, APathThatHasReturnedPassesALoopBy) {
  EXPECT_THAT(
      outcomes("result", R"(
      static int run(int n) {
        if (n < 0) return 1;
        int i = 0;
        while (i < n) { i = i + 1; }
        return 2;
      })"),
      ElementsAre("1 if (intless n 0)", "2 if (~(intless unknown_i n)), True, (~(intless n 0))"));
}

// The condition must speak of the new value. Applied to the old one it would read `0 < 0`.
TEST(SymbolicExecution, HavocConstrainsTheNewValue) {
  EXPECT_THAT(outcomes("T.g", R"(static void run() { g = 0; /*: havoc g suchThat "0 < g"; */ })"),
              ElementsAre(MatchesRegex(R"(any_value_[0-9]+ if \(intless 0 any_value_[0-9]+\))")));
}

// After `b = a` the cell `b[1]` holds what was stored in `a[1]`, and the earlier `null` is gone.
TEST(SymbolicExecution, AssigningAnArrayCopiesItsCells) {
  EXPECT_THAT(outcomes("T.b[1]", R"(
      static T[] a; static T[] b;
      static void run(T t) { int i = 1; b[i] = null; a[i] = t; b = a; })"),
              ElementsAre("t"));
}

TEST(SymbolicExecution, RefusesRecursion) {
  const Ast::Program program = class_with("static void f() { h(); } static void h() { f(); }");
  // The exception is caught inside the capture, so the message printed before it can still be
  // compared.
  EXPECT_THAT(test::output_of([&] { EXPECT_THROW(Executor(program).analyse_class("T"), Failure); }),
              HasSubstr("T.f is recursive"));
}

}  // namespace
}  // namespace vanto
