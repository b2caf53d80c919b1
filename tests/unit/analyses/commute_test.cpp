/*
 * Tests the analysis of commuting methods on variants of one small Java class, built by
 * `class_with`. The tests first classify method bodies, then extract a section of code under new
 * names, and finally check the renaming itself and the error for an unknown variable. Options are
 * set through `ScopedValue`, so each holds only for its own scope.
 */
#include "analyses/commute/commute.h"

#include <gmock/gmock.h>

#include "analyses/commute/sections.h"
#include "ast/command_walk.h"
#include "ast/print_ast.h"
#include "support/formulas.h"
#include "support/output.h"
#include "support/settings.h"
#include "support/translation.h"
#include "util/errors.h"
#include "util/lists.h"

namespace vanto::Commute {
namespace {

using namespace Ast;
using test::formula;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;

// Wraps `members` in a class that also has a static variable, a link field and two methods to
// call. The option for method bodies is on only during the translation, as the guard ends when
// this function returns.
Program class_with(const std::string& members) {
  const ScopedValue bodies(Common::all_methods, true);
  return test::translated(R"(class C {
    static int x;
    C next;
    static void leaf(int v) { x = v; }
    static void inlined() { x = 0; } )" +
                          members + " }");
}

TEST(Commute, TellsInvocationMethodsFromUpdateMethods) {
  // Only calls to `inlined` are to be expanded. The rows rely on this: a call of `leaf` rules out
  // an update method, while a call of `inlined` counts as the assignment to `x` that it contains.
  const ScopedValue inlining(CmdLine::inline_methods, std::vector<std::string>{"C.inlined"});
  const struct {
    const char* body;
    bool invocation, update;
  } rows[] = {
      {"int i = n + 1; if (i < n) i = 0;", true, true},
      {"int i = 0; while (i < n) { leaf(i); i = i + 1; }", true, false},
      {"c.next = null; leaf(n);", true, false},
      {"x = n;", false, true},
      {"inlined();", false, true},
      {"if (x < n) leaf(n);", false, false},
      {"C d = c.next; leaf(n);", false, false},
  };
  // A body that works on local variables alone is of both kinds. One that reads `x` or `c.next`
  // and then calls `leaf` is of neither.
  for (const auto& [body, invocation, update] : rows) {
    const Program program = class_with(std::string("static void m(C c, int n) {") + body + "}");
    const MethodInfo method = get_proc_info(program, "C", "m");
    EXPECT_EQ(imethod(method), invocation) << body;
    EXPECT_EQ(umethod(method), update) << body;
  }
}

TEST(Commute, AHookAnswersForItsKindOfCommand) {
  const Program program = class_with("static void m(int n) { while (n < x) leaf(n); }");
  const Command& body = get_proc_def(program, "C", "m").body;
  // The test has a hook for basic commands only, so the walk enters the loop by itself, meets the
  // call of `leaf` and fails.
  CommandTest no_calls{.basic = [](auto& c) { return !std::holds_alternative<ProcCall>(c); }};
  EXPECT_FALSE(test_command(no_calls, body));
  // The new hook replaces that walk for loops. It looks at the part before the condition only, so
  // the call in the part after it no longer counts.
  no_calls.loop = [](auto& test, const Loop& loop) { return test_command(test, *loop.pre_body); };
  EXPECT_TRUE(test_command(no_calls, body));
}

TEST(Commute, AnInvocationSectionHasItsOwnVariablesAndOnlyTheInlinedCalls) {
  const ScopedValue inlining(CmdLine::inline_methods, std::vector<std::string>{"C.inlined"});
  const Program program = class_with(R"(
    static void m(int count) {
      C made = new C();
      int[] cells = new int[count];
      while /*: inv "0 <= count" */ (count < x) { leaf(count); inlined(); }
      { /*: pickAny k :: int suchThat "k < count"; noteThat "k < count + 1" forSuch k; */ }
    })");
  // Names that start with `tmp` stay as they are. Others shrink to two letters and a suffix:
  // `count` becomes `co_A`, and `made` becomes `ma_A`. The first two letters of the names in the
  // method must therefore differ, or two variables would merge.
  const CodeSection section = extract_code(get_proc_info(program, "C", "m"), [](Ident x) -> Ident {
    return x.str().starts_with("tmp") ? x.str() : x.str().substr(0, 2) + "_A";
  });
  // The locals that hold new objects are arguments of the section too, not just the parameter
  // `count`.
  EXPECT_THAT(section.arguments, IsSupersetOf<Ident>({"co_A", "ma_A", "ce_A"}));
  const std::string text = PrintAst::pr_command(section.command);
  // Only labels, such as `made_type`, keep the old names.
  EXPECT_THAT(text, Not(testing::ContainsRegex("(count|made|cells)[^_]")));
  // The loop calls both methods, but the call of `leaf` is gone from the section.
  const auto calls = AstUtil::find_all<ProcCall>(section.command);
  EXPECT_THAT(Util::map(calls, [](auto* call) { return call->name; }), ElementsAre("inlined"));
}

TEST(Commute, RenamesToVariablesOnly) {
  // `a` is in both maps, and the entry of the second one remains.
  const RenameMap map =
      combine_rename_maps(mk_rename_map({"a", "b"}, orderA_id), mk_rename_map({"a"}, init));
  EXPECT_EQ(show_rename_map(map), "    b -> b__A\n    a -> a_init\n");
  EXPECT_NE(replace_if_match(fresh_rename_map({"a"}), "a"), "a");
  // A renaming must lead to a variable, so the formula `1` is refused. `output_of` keeps the
  // message out of the test's own output.
  test::output_of([] { EXPECT_THROW(replace_if_match({{"a", formula("1")}}, "a"), Failure); });

  // The near misses matter here: `arg_comm_` is not a commute name, and `_init` with nothing
  // before it is not an initial one, whereas a further suffix after `_init` is accepted.
  const Idents names = {commute_id(), "arg_comm_", "_init", "x_init__A"};
  EXPECT_THAT(Util::filter(names, is_commute_id), ElementsAre(names[0]));
  EXPECT_THAT(Util::filter(names, is_init_id), ElementsAre("x_init__A"));
}

TEST(Commute, RefusesANameThatTheProgramLacks) {
  // `C.x` exists in the class and `C.y` does not, so the message has to name the second.
  const ScopedValue names(CmdLine::commute_fields, std::vector<std::string>{"C.x", "C.y"});
  const ScopedValue as_written(CmdLine::sast_vc, false);
  EXPECT_THAT([] { run_commute(class_with(""), {}); },
              testing::ThrowsMessage<Failure>(HasSubstr("declares no variable C.y")));
}

}  // namespace
}  // namespace vanto::Commute
