// The check of invariants against the facts about null, with the provers that decide it: it is
// made before any method is analyzed, by the dispatch that proves obligations.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "ast/invariant_checks.h"
#include "decision/decider.h"
#include "support/output.h"
#include "support/settings.h"
#include "support/translation.h"
#include "util/scoped_value.h"
#include "util/settings.h"

namespace vanto {
namespace {

using testing::HasSubstr;

/// What the check of invariants tells of a class C with one invariant, with these provers.
std::string told_of_invariant(const std::string& invariant,
                              std::vector<CmdLine::UsedProver> provers = {{"z3"}}) {
  const ScopedValue used(CmdLine::used_provers, std::move(provers));
  Ast::Program program;
  EXPECT_EQ(test::output_of([&] {
              program = test::translated(
                  R"(class C { private Object o; private C next; private int n;
    public static Object s;
    /*: invariant I: ")" +
                  invariant + "\"; */ }");
            }),
            "")
      << invariant;
  return test::output_of([&] { Vcgen::check_invariants(program, Decider::check_valid); });
}

TEST(InvariantChecks, TellOnlyOfAnInvariantThatTheFactsAboutNullRefute) {
  EXPECT_EQ(told_of_invariant("o ~= null & 0 <= n"),
            "*** Warning: file Test.java, line 3: The invariant I of C is false of null, over "
            "which it ranges too, so every method of C would assume False. Write it as \"this ~= "
            "null --> (o ~= null & 0 <= n)\".\n");
  // Guarding `this` mends no invariant that is false of every object.
  EXPECT_EQ(told_of_invariant("0 <= n & (ALL (x::obj). x..next ~= x)"),
            "*** Warning: file Test.java, line 3: The invariant I of C is false of null, so every "
            "method of C would assume False.\n");
  for (const char* refuted :
       {"next..o ~= null", "this ~= null", "0 <= n & ~(o = null)", "null..next ~= null",
        "ALL (x::obj). x..next ~= null", "ALL (x::obj) (k::int). x..next..o ~= null & k < n",
        "~(EX (x::obj). x..o = null)", "next ~: {null}", "EX (y::obj). y = next & y ~= null",
        "ALL y. y = next --> y ~= null", "{next} ~= {null}", "next : Object.alloc - {null}",
        "o : {x. x ~= null}", "ALL x. x..next ~= this"})
    EXPECT_THAT(told_of_invariant(refuted), HasSubstr("is false of null")) << refuted;
  // Of null the background knows only that its reference fields are null.
  for (const char* open : {"this ~= null --> o ~= null", "o = null | 0 <= n", "0 <= n", "s ~= null",
                           "ALL (x::obj). x ~= null --> x..next ~= x", "EX (x::obj). x..o ~= null",
                           "ALL (x::obj). EX (y::obj). y ~= x..o", "next : {null}",
                           "this ~= null --> next ~: {null}", "n ~= 0"})
    EXPECT_EQ(told_of_invariant(open), "") << open;

  ScopedValue no_background(CmdLine::background, false);
  EXPECT_EQ(told_of_invariant("o ~= null"), "");
}

TEST(InvariantChecks, LeaveNoQuestionToTheUser) {
  // Isabelle and Coq would leave what they do not prove in a pending file, and Isabelle is not
  // installed.
  EXPECT_EQ(told_of_invariant("this ~= null --> o ~= null", {{"isa"}, {"coq"}}), "");
  EXPECT_THAT(told_of_invariant("o ~= null", {{"isa"}, {"coq"}}), HasSubstr("is false of null"));
}

}  // namespace
}  // namespace vanto
