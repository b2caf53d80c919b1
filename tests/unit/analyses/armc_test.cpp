/*
 * Checks the text that the ARMC export writes for small Java classes. `exported` translates a
 * class, lets the exporter write its file into a scratch directory and reads the file back.
 * `edges` then cuts the clauses down to short lines, so that tests can compare the control flow
 * without the repeated frame equations. The last test skips the file and calls the translation of
 * single formulas directly.
 */
#include "analyses/armc/armc.h"

#include <gmock/gmock.h>

#include <filesystem>

#include "analyses/armc/guards.h"
#include "form/parse_form.h"
#include "support/program.h"
#include "support/translation.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto {
namespace {

using ArmcI::Texts;
using testing::ElementsAreArray;
using testing::HasSubstr;

/// The file for `A.m`, given the members of the class.
std::string exported(const std::string& members) {
  // The members must include a method `m`, as the name of the file that is read back is fixed.
  const Ast::Program program = test::translated("class A { " + members + " }");
  const test::ScratchDirectory directory;
  const std::filesystem::path home = std::filesystem::current_path();
  // `translate_program` is given no path; its file is looked for in the scratch directory, so that
  // has to be the working directory during the call. The old one is restored before `directory`
  // goes out of scope and is removed.
  std::filesystem::current_path(directory.path());
  ArmcI::translate_program(program);
  std::filesystem::current_path(home);
  return directory.read("A.m.armc");
}

// The text after the first `open`, up to the next `close`. `open` must occur in `text`. Without a
// `close` the rest of the text is returned, since `substr` cuts an overlong count.
std::string between(const std::string& text, const std::string& open, char close) {
  const std::size_t start = text.find(open) + open.size();
  return text.substr(start, text.find(close, start) - start);
}

/// Each clause as "source target guard", without the frame. Program points are called p, q, ... in
/// the order in which they appear.
Texts edges(const std::string& file) {
  Texts points;
  const auto location = [&](const std::string& line) {
    // From `  p(pc(main-assert), data(...` this takes `assert`.
    const std::string name = between(line, "main-", ')');
    // Points with a word for a name, such as `assume` or `end`, keep it. Numbered ones are
    // renamed, so that the expected lists do not depend on the exporter's numbering.
    if (!Util::is_digit(name.front())) return name;
    if (!Util::contains(points, name)) points.push_back(name);
    return std::string(1, 'p' + (std::ranges::find(points, name) - points.begin()));
  };
  Texts found;
  // A clause covers three lines: the source after `r(`, the target, and the list with the guard
  // and the frame.
  const Texts lines = Util::split_by("\n", file);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (!lines[i].starts_with("r(")) continue;
    Texts words = {location(lines[i]), location(lines[i + 1])};
    // Stops at the first comma, so only the first item of the list is compared. From `[V_A_x_1 =
    // 2,V_A_hidden_1 = ...` it keeps `V_A_x_1 = 2`.
    const std::string guard = between(lines[i + 2], "[", ',');
    // When the first item is already the frame equation of the hidden variable, the clause has no
    // guard, and the edge is just its two points.
    if (!guard.starts_with("V_A_hidden_1")) words.push_back(guard);
    found.push_back(Util::join(" ", words));
  }
  return found;
}

TEST(Armc, WritesTheContractAndTheBody) {
  const std::string file = exported(R"(
      public static int x;
      public static void m() /*: requires "0 <= x" modifies x ensures "0 < x" */ { x = 2; })");
  EXPECT_THAT(file, HasSubstr(R"(cube_size(1).
preds(p(_,data(V_A_hidden,V_A_x,V_old_A_x)),[]).
trans_preds(p(_, data(V_A_hidden,V_A_x,V_old_A_x)),p(_,data(V_A_hiddenp,V_A_xp,V_old_A_xp)), []).
var2names(p(pc(main-_),data(V_A_hidden,V_A_x,V_old_A_x)),[(V_A_hidden,'A.hidden'),(V_A_x,'A.x'),(V_old_A_x,'V_old_A_x')]).
start(pc(main-assume)).
error(pc(main-error)).
)"));
  EXPECT_THAT(file, testing::EndsWith(R"(
  p(pc(main-assert), data(V_A_hidden_1,V_A_x_1,V_old_A_x_1)),
[V_A_x_1 = 2,V_A_hidden_1 = V_A_hidden_0,V_old_A_x_1 = V_old_A_x_0], [], 5).
)"));
  // The suffix `_0` is the state before a step and `_1` the state after it. The postcondition `0 <
  // x` gives two edges out of `assert`: its negation leads to `error`, and the condition itself
  // leads to `end`.
  EXPECT_THAT(edges(file), ElementsAreArray({"assume p 0<=V_A_x_0", "assert error V_A_x_0<=0",
                                             "assert end 0<V_A_x_0", "p assert V_A_x_1 = 2"}));
}

// Each row gives the edges of a body. In the third row both ways out of p first set x to 0: the
// early return goes straight to `assert`, and the other goes to q, where x becomes 1. A failing `x
// = 1` needs two error edges, one for less and one for greater.
TEST(Armc, KeepsEveryPath) {
  const std::pair<std::string, Texts> cases[] = {
      {"", {"assume assert true"}},
      {"if (CHOOSE()) x = 1;", {"assume p true", "assume assert true", "p assert V_A_x_1 = 1"}},
      {"x = 0; if (CHOOSE()) return; x = 1;",
       {"assume p true", "p assert V_A_x_1 = 0", "p q V_A_x_1 = 0", "q assert V_A_x_1 = 1"}},
      {R"(/*: assert "x = 1" */)",
       {"assume p true", "p assert V_A_x_0=1", "p error V_A_x_0<1", "p error V_A_x_0>1"}},
      // Nothing leaves a conditional.
      {"if (b) x = 1;", {"assume p true"}},
  };
  for (const auto& [body, expected] : cases) {
    const Texts all =
        edges(exported("static int x; static boolean b; static void m() {" + body + "}"));
    // These methods have no postcondition, so every file has the same two closing edges. They are
    // removed to leave the edges of the body.
    EXPECT_EQ(Util::difference(all, {"assert error false", "assert end true"}), expected) << body;
  }
}

// Boolean variables take no part in guards or assignments, so the contract and `b = c` yield no
// items. A dropped item must take its comma with it, or one of the gaps listed below would appear.
TEST(Armc, LeavesNoEmptyItemForWhatItIgnores) {
  const std::string file = exported(R"(
      static boolean b;
      static boolean c;
      static void m() /*: requires "b" modifies b ensures "~b" */ { b = c; })");
  for (const char* gap : {",,", "[,", ",]", ",)", ",_", "= ,"})
    EXPECT_THAT(file, testing::Not(HasSubstr(gap)));
  // `c` keeps its frame equation because it does not change; `b` is assigned and has none.
  EXPECT_THAT(file,
              testing::EndsWith("[V_A_hidden_1 = V_A_hidden_0,V_A_c_1 = V_A_c_0], [], 5).\n"));
}

// The result is a list of alternatives, and an empty text is a guard that allows everything. What
// cannot be translated may only widen a guard. From `p & a < 1` the `p` can be dropped, but `p | a
// < 1` must become empty, as `a < 1` alone would shut out states where `p` holds. `a ~= 1` splits
// into less and greater.
TEST(Armc, GuardsAllowWhatTheirFormulasAllow) {
  const std::pair<const char*, Texts> cases[] = {
      {"a - (b - c) < (a + b) * c", {"V_a_0-(V_b_0-V_c_0)<(V_a_0+V_b_0)*V_c_0"}},
      {"a = -(b + 1)", {"V_a_0=(-(V_b_0+1))"}},
      {"a div 2 < -1", {"V_a_0 div 2<(-1)"}},
      {"a ~= 1 & b < 2", {"V_a_0<1&V_b_0<2", "V_a_0>1&V_b_0<2"}},
      {"a ~= 1 | b < 2", {"V_a_0<1", "V_a_0>1", "V_b_0<2"}},
      {"(a < 1 | b < 2) & c < 3", {"(V_a_0<1|V_b_0<2)&V_c_0<3"}},
      {"~(a < 1)", {""}},
      {"(p :: obj) ~= null", {""}},
      {"(p :: bool) & a < 1", {"V_a_0<1"}},
      {"(p :: bool) | a < 1", {""}},
      {"(p :: bool) --> a < 1", {""}},
      {"card s < 1", {""}},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(ArmcI::translate_form(ParseForm::parse_formula(text)), expected) << text;
  // With two states, `old_a` reads the state before the step and plain `a` the one after it.
  EXPECT_EQ(ArmcI::translate_form(ParseForm::parse_formula("old_a < a"), ArmcI::Reading::TwoStates),
            Texts{"V_a_0<V_a_1"});
}

}  // namespace
}  // namespace vanto
