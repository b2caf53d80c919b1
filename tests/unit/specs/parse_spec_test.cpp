/*
 * Checks the parser of specification comments by the items that it returns and the messages that
 * it prints. Items are turned back into text by show, so a table row can pair a comment with its
 * expected reading. Broken comments are parsed inside output_of, which collects the messages for
 * comparison. The rule behind these cases is that one mistake discards the whole comment, while
 * the entry points for a single contract or invariant still return something, with placeholders as
 * formulas.
 */
#include "specs/parse_spec.h"

#include <gmock/gmock.h>

#include "form/parse_form.h"
#include "specs/print_spec.h"
#include "support/formulas.h"
#include "support/output.h"
#include "util/errors.h"
#include "util/overloaded.h"
#include "util/strings.h"

namespace vanto {
namespace {

using namespace Specs;
using ParseSpec::parse_specs;
using testing::HasSubstr;
using testing::StartsWith;
using Table = std::initializer_list<std::pair<const char*, const char*>>;

std::string show(const Spec& item) {
  using namespace PrintSpec;
  // The generic lambda at the end takes the item types that have no lambda of their own, as a
  // plain function beats a template when both match exactly. A new item type therefore compiles
  // without a change here, but shows up as other.
  const Overloaded print{
      [](const Invariant& s) { return p_invariant(s); },
      [](const Contract& s) { return *print_contract(s); },
      [](const AbstVarDecl& s) { return p_specvar(s); },
      [](const Vardefs& s) { return (s.is_public ? p_pubvardefs : p_vardefs)(s.defs); },
      [](const Constdefs& s) { return (s.is_public ? p_pubconstdefs : p_constdefs)(s.defs); },
      [](const Assert& s) { return wr_assert(s); },
      [](const NoteThat& s) { return wr_noteThat(s); },
      [](const PickAny& s) { return wr_pickAny(s.vars, s.such_that); },
      [](const Induct& s) { return wr_induct(s); },
      [](const Instantiate& s) { return wr_instantiate(s); },
      [](const Havoc& s) { return wr_havoc(s); },
      [](const Witness& s) { return wr_witness(s); },
      [](const Cases& s) { return wr_cases(s); },
      [](const ShowedCase& s) { return wr_showedcase(s); },
      [](const Aoperation& s) { return p_aoperation(s); },
      [](const Modifier&) { return std::string("modifier"); },
      [](const auto&) { return std::string("other"); },
  };
  return std::visit(print, item);
}

// The printed form is a normal form, not the input: a missing public is shown as private, by
// becomes from, ST becomes suchThat, and 010 is read as the decimal number 10. Semicolons between
// items may be left out or doubled. A contract is printed over several lines, which is why its row
// has line breaks.
TEST(ParseSpec, ReadsEachItem) {
  for (
      const auto& [text, items] : Table{
          {R"(inv "p" public encap ensured invariant I: "q"; inv ("a b") "r")",
           R"(private invariant "p" | public ensured encap invariant "I" "q" | private invariant "a b" "r")"},
          {R"(encap+ invariant "p")", R"(modifier | private invariant "p")"},
          {R"(requires "p" modifies x, "y" ensures "q")",
           "  requires \"p\"\n  modifies \"x\", \"y\"\n  ensures \"q\";\n"},
          {R"(public static ghost specvar n :: int = m)",
           R"(public static specvar n :: "int" = "m";)"},
          {R"(vardefs "a == b" "c == d";; public constdefs "k == 1")",
           "private vardefs \"a == b\";\n\"c == d\"; | public constdefs \"k == 1\";"},
          {"assert \"a b\": \"p\" // why\n by A.x, y'", R"(assert a b: "p" from A.x, y')"},
          {R"(note inva: "p" from a, b forSuch x, y)",
           R"(noteThat inva: "p" from a, b forSuch x,y)"},
          {R"(pickAny x :: int, y :: "bool" ST L: "p")",
           R"(pickAny (x::int) (y::bool) suchThat L: "p")"},
          {R"(induct "p" over n :: int)", R"(induct "p" over (n::int))"},
          {R"(instantiate "p" with a, "b")", R"(instantiate "p" with "a","b")"},
          {R"(havoc a, b suchThat "p" release(a, "b"))",
           R"(havoc "a", "b" suchThat "p" | release(a, b))"},
          {R"(witness a, b for "p" from c, d)", R"(witness "a", "b" for "p" from c,d)"},
          {R"(cases a, b for G: "p")", R"(cases "a","b" for G: "p")"},
          {R"(showedcase 010 of "p")", R"(showedCase 10 of "p")"},
      })
    EXPECT_EQ(Util::join(" | ", parse_specs(text), show), items);
}

TEST(ParseSpec, KeepsTheFlagsThatAreNotPrinted) {
  // The item is copied out of the parser's temporary result, so it stays valid after this
  // statement.
  const auto var =
      std::get<AbstVarDecl>(*ParseSpec::parse_spec("private encap+ ghost specvar s :: objset"));
  // The variable belongs to an instance because static is absent. Neither this nor ghost appears
  // in the text that show gives, so the fields are read directly.
  EXPECT_TRUE(var.ghost && var.instance && !var.is_public);
  EXPECT_EQ(var.encap, Encap::Plus);
  // The owner is given by claimedby and is likewise invisible in show, which prints a modifier as
  // one fixed word.
  EXPECT_EQ(ParseSpec::parse_modifier("", "claimedby List")->owner, "List");
}

// The marker <*> stands just behind the token at fault, or behind the last one if the comment ends
// too early. It serves twice: it is cut out to get the input, and left in to get the text that the
// message should show.
TEST(ParseSpec, SaysWhatWasExpectedWhereTheSyntaxIsWrongAndLeavesTheCommentOut) {
  const std::string order =
      ". A contract's clauses come in the order requires, modifies, ensures, and only ensures is "
      "required.";
  for (const auto& [marked, said] : std::initializer_list<std::pair<std::string, std::string>>{
           {" <*> ", "the annotation ends too early."},
           {"; <*>  proof", "';' cannot stand here."},
           {"proof;; <*> ", "';' cannot stand here."},
           {R"(requires "p" <*> )",
            "expected 'modifies' or 'ensures', but the annotation ends" + order},
           {R"(requires "p" requires <*>  "q" ensures "r")",
            "expected 'modifies' or 'ensures', but found 'requires'" + order},
           {R"(ensures "p" modifies x <*> )",
            "expected ',' or 'ensures', but the annotation ends" + order},
           {R"(modifies x ensures x <*>  = 1)",
            "expected a formula in double quotes, but found 'x'."},
           {R"(ensure "p" <*> )", "expected '(' or ':=', but found a formula in double quotes."},
           {"ghost static <*>  specvar", "expected 'specvar', but found 'static'."},
           {R"(note "p" forSuch x from <*>  y)", "'from' cannot stand here."},
           {"specfield <*>  x :: int", "'specfield' cannot stand here."},
           {"claimedby a.b <*> ", "expected a name, but found 'a.b'."},
       }) {
    std::string text = marked;
    // Five characters go, the marker and one blank on each side. A row whose input needs a blank
    // at that place therefore has two behind the marker: "; <*>  proof" becomes "; proof".
    text.erase(text.find(" <*> "), 5);
    std::vector<Spec> items;
    EXPECT_EQ(test::output_of([&] { items = parse_specs(text); }),
              "Parse error: " + said + "\n" + marked +
                  "\n*** Warning: Syntax error while parsing " + "specification '" + text + "'\n");
    // Holds even for proof;; where a complete item comes before the mistake.
    EXPECT_TRUE(items.empty());
  }
}

// These comments fail for reasons other than the order of tokens: unknown characters, an unclosed
// quote, a number too large for any 64-bit integer, or an item whose parts do not fit together.
// Several begin with a complete proof, which must be lost as well.
TEST(ParseSpec, DropsTheWholeCommentAfterAFailure) {
  for (const auto& [text, warning] : Table{
           {"proof encap +", "Unrecognized token '+'; a formula is written between double quotes"},
           {"proof \x01", "Unrecognized token 'ASCII 1'"},
           {"proof assert \"p", "The double quote here opens a formula that is never closed"},
           {R"(showedcase 99999999999999999999 of "p")", "int_of_string"},
           {R"(proof vardefs "x = y")", "Expected a definition of form 'varName == formula'"},
           {R"(public encap+ inv I: "p")", "Invariant I declared with invalid encap+ modifier"},
           {R"(induct "p" over s :: bool)", "Induction must be performed over integers."},
       }) {
    const std::string comment = text;
    const std::string output = test::output_of([&] { EXPECT_TRUE(parse_specs(comment).empty()); });
    // The warning, which names the place, is the one message about the comment.
    EXPECT_THAT(output, StartsWith(std::string("*** Warning: ") + warning));
    // The comment is quoted in escaped form, so the control character of the second row does not
    // reach the output as it is.
    EXPECT_THAT(output, HasSubstr(", in the annotation '" + Util::printable(comment) + "'\n"));
  }
}

// An absent formula is not a placeholder. The form must be known to be a variable before its name
// is asked for.
bool is_placeholder(const std::optional<Written>& formula) {
  return formula && formula->formula.is_var() && ParseForm::is_placeholder(formula->formula.name());
}

/// A comment that is not the one item wanted is told of once, and what it held is left out: its
/// formulas become placeholders, and any other item is none.
TEST(ParseSpec, SingleItemEntriesLeaveOutAnythingElse) {
  // The rows fail at different stages: a valid item of the wrong kind, a contract without its
  // ensures clause, and a quote that is never closed. All of them must end in the same kind of
  // contract.
  for (const auto& [text, warning] : Table{
           {R"(assert "p")", "While parsing contract"},
           {R"(requires "p")", "Syntax error while parsing specification"},
           {R"(ensures "p)", "The double quote here opens a formula that is never closed"},
       }) {
    Contract contract;
    int warnings = 0;
    const std::string output = test::output_of([&] {
      contract = ParseSpec::parse_contract("", text);
      warnings = Util::voice().warnings();
    });
    EXPECT_THAT(output, HasSubstr(warning));
    EXPECT_EQ(warnings, 1) << text;
    EXPECT_TRUE(is_placeholder(contract.precondition) && is_placeholder(contract.postcondition));
    // Else the precondition would prove the postcondition.
    EXPECT_NE(contract.precondition->formula, contract.postcondition->formula);
    // No modifies clause is made up for the broken contract, unlike the two formulas, which are
    // filled with placeholders.
    EXPECT_FALSE(contract.modifies);
  }
  // The results are declared outside, because the lambda fills them and they are examined after
  // the output has been collected.
  std::optional<Spec> item;
  std::optional<Invariant> invariant;
  std::optional<Modifier> modifier;
  int warnings = 0;
  const std::string output = test::output_of([&] {
    // Each of these calls gets a comment that parses but does not hold the one item wanted: two
    // proofs, two invariants, and an assert in place of a modifier. With one warning each, the
    // count is 3.
    item = ParseSpec::parse_spec("proof proof");
    invariant = ParseSpec::parse_inv("", R"(inv "p"; inv "q")");
    modifier = ParseSpec::parse_modifier("", R"(assert "p")");
    warnings = Util::voice().warnings();
  });
  EXPECT_THAT(output, HasSubstr("Expected exactly one spec while parsing proof proof"));
  EXPECT_EQ(warnings, 3);
  EXPECT_FALSE(item);
  // An invariant is always returned, so here the mistake shows in its formula, while the other two
  // entries return nothing.
  EXPECT_TRUE(is_placeholder(*invariant));
  EXPECT_FALSE(modifier);
}

TEST(ParseSpec, BrokenFormulasOfAContractDiffer) {
  Contract contract;
  // The clauses parse, but the formula in them does not. Both have the same text, so a placeholder
  // derived from the text alone would make them equal.
  test::output_of([&] { contract = ParseSpec::parse_contract("", R"(requires "&" ensures "&")"); });
  EXPECT_NE(contract.precondition->formula, contract.postcondition->formula);
}

}  // namespace
}  // namespace vanto
