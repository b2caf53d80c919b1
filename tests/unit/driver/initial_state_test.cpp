// A method assumes the invariants of its class and the public ones of every other class. It is
// verified only where the initial state shows them, whichever provers the run uses: a
// contradiction among them proves any method, in whatever form it is written.
#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "support/program.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto {
namespace {

using testing::HasSubstr;
using testing::Not;
using Arguments = std::vector<std::string>;

/// A class whose invariants hold in no state, and whose method `m` is wrong for every argument.
struct Contradiction {
  const char* name;
  std::string java;
  /// The classes, besides that of `m`, whose -class run verifies `m` too.
  Arguments others = {};
};

std::string wrong_method(std::string_view class_name, std::string_view members) {
  return fmt::format(R"j(
    class {} {{
      {}
      static int m(int x) /*: ensures "result = x + 1" */ {{ return x; }}
    }})j",
                     class_name, members);
}

/// That ten pigeons sit in nine holes, each alone, over the boolean fields `p<pigeon>_<hole>`.
std::string pigeonhole(std::string* fields) {
  constexpr int pigeons = 10, holes = 9;
  std::vector<std::string> clauses;
  for (int i = 0; i < pigeons; ++i) {
    std::vector<std::string> sits;
    for (int j = 0; j < holes; ++j) {
      sits.push_back(fmt::format("p{}_{}", i, j));
      *fields += fmt::format("public boolean p{}_{};", i, j);
    }
    clauses.push_back("(" + Util::join(" | ", sits) + ")");
  }
  for (int j = 0; j < holes; ++j)
    for (int i = 0; i < pigeons; ++i)
      for (int k = i + 1; k < pigeons; ++k)
        clauses.push_back(fmt::format("~(p{}_{} & p{}_{})", i, j, k, j));
  return Util::join(" & ", clauses);
}

std::string holes() {
  std::string fields;
  const std::string sit = pigeonhole(&fields);
  return wrong_method(
      "C", fields + R"j(public C next; /*: invariant "next ~= null | ()j" + sit + R"j()"; */)j");
}

std::vector<Contradiction> contradictions() {
  return {
      {"NullMoves",
       wrong_method("C", R"j(public C next; /*: invariant "null..next ~= null"; */)j")},
      {"Every",
       wrong_method("C",
                    R"j(public C next; /*: invariant "ALL (x::obj). x..C.next ~= null"; */)j")},
      {"Definition", wrong_method("C", R"j(public C next; /*: specvar linked :: bool;
         vardefs "linked == (next ~= null)"; invariant "linked"; */)j")},
      {"StaticDefinition", wrong_method("C", R"j(public C next; /*: static specvar nulls :: objset;
         vardefs "nulls == {x. x..C.next = null}"; invariant "nulls = {}"; */)j")},
      {"TwoTogether", wrong_method("C", R"j(public C next; public boolean flag;
         /*: invariant "next ~= null | flag"; invariant "~ flag"; */)j")},
      {"BeyondABound", holes()},
      {"SomeOther",
       wrong_method("C",
                    R"j(public C next; /*: invariant "EX (y::obj). y = next & y ~= null"; */)j")},
      {"OtherClass",
       wrong_method("C", "") +
           R"j( class Q { /*: public invariant "ALL (x::obj). x ~= null"; */ })j",
       {"C"}},
      {"FalseByItself", wrong_method("C", R"j(public C next; /*: invariant "null ~= null";
         invariant "EX (x::obj). x..C.next ~= x..C.next"; invariant "~ (~ (2 < 2))"; */)j")},
  };
}

class InitialState : public testing::TestWithParam<Contradiction> {};

TEST_P(InitialState, LetsNoContradictionProveAMethod) {
  const test::ScratchDirectory directory;
  const std::string file = directory.write("C.java", GetParam().java);
  // The tactic finds the contradiction of null's field in SomeOther.
  const std::string tactic =
      "coq:Tactic=intros; destruct H as (N & _ & I & A & _ & _ & P); assert (In _ (Intersection "
      "_ C Array) null) as D by (rewrite I; constructor); apply Intersection_inv in D; destruct "
      "(P null (conj A (proj1 D))) as (y & E & F); exfalso; apply F; rewrite E; exact N.";
  std::vector<Arguments> runs = {{"-method", "C.m", "-usedp", "z3"},
                                 {"-method", "C.m", "-usedp", "mona"},
                                 {"-method", "C.m"},
                                 {"-method", "C.m", "-usedp", "bapa", tactic}};
  for (const std::string& other : GetParam().others) runs.push_back({"-class", other});
  for (const Arguments& options : runs) {
    const Util::RunResult run = directory.run_vanto(Util::concat(Arguments{file}, options));
    EXPECT_EQ(run.code, 1) << Util::join(" ", options) << "\n" << run.output;
    EXPECT_THAT(run.output, HasSubstr("is not shown to hold in the initial state"))
        << Util::join(" ", options);
    EXPECT_THAT(run.output, Not(HasSubstr("SUCCEEDED"))) << Util::join(" ", options);
  }
}

INSTANTIATE_TEST_SUITE_P(Forms, InitialState, testing::ValuesIn(contradictions()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vanto
