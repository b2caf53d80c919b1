/*
 * Checks the translation of formulas into first-order logic, from the intermediate form through
 * the elimination of sets and field updates to splitting and axioms. Small models decide whether
 * the meaning is kept, while printed text pins down the exact shape of selected results. Input
 * that cannot be translated, or that would grow too large, must fail with a message.
 */
#include "form/fol/translation.h"

#include <gmock/gmock.h>

#include "form/fol/axioms.h"
#include "form/fol/conversion.h"
#include "form/fol/flattening.h"
#include "form/fol/normal_forms.h"
#include "form/fol/print.h"
#include "form/fol/set_elimination.h"
#include "form/fol/substitution.h"
#include "form/print_form.h"
#include "form/type_reconstruct.h"
#include "support/finite_model.h"
#include "support/formulas.h"
#include "support/output.h"
#include "util/errors.h"
#include "util/format.h"
#include "util/lists.h"

namespace vanto::FolTranslation {
namespace {

using namespace test;
using testing::HasSubstr;
using testing::MatchesRegex;

const Common::Options plain = {{"TranslationMode", "FunctionSymbols"}};

// The fallback takes the place of parts that have no translation. Types are reconstructed first,
// because the translation chooses sorts and operators by them.
Formula intermediate(const char* text, const Formula& fallback = True{}) {
  const auto [f, env] = TypeReconstruct::reconstruct_types({}, formula(text));
  return form(fallback, {env}, TypeReconstruct::disambiguate(f));
}

std::string flat_text(const Formula& f) {
  // Sets go first, since their elimination can leave equations between fields that the second step
  // still has to rewrite.
  return string_of_fol_fw(rewrite_fieldeq(Naming::Existential, eliminate_sets(f)));
}

Formula goal_of(const std::string& text) { return fol_of_form(plain, sequent(text)).goal.formula; }

TEST(FolTranslation, KeepsTheMeaningOfTermsAtBothPolarities) {
  const TypeEnv env = declare(
      {{"a b c", "obj"}, {"f g", "obj => obj"}, {"h", "obj => obj => obj"}, {"p", "obj => bool"}});
  for (const std::string text : {
           "f (g a) = h (f b) (g (f c))",
           "p ((fieldWrite (fieldWrite f a (g b)) (f b) c) (g c))",
           "ALL x. EX y. (fieldWrite f x y) a = g ((fieldWrite g y x) b)",
           "fieldWrite f a b = fieldWrite g c b",
           "(fieldWrite p a False) (f b)",
           "ALL x. f x = (if p (g x) then a else g x)",
           "{f a, b} - {c} = {x. p x & x ~= g x} Int UNIV",
           "{f a} \\<subset> {b} Un {g c}",
           "EX (t :: obj * obj). t = (f a, b) & t ~= (c, g c)",
       }) {
    // The same text is tried as a goal, as a premise and negated, because quantifiers and updates
    // are translated differently depending on the side on which they stand.
    for (const std::string& claim : {text, "(" + text + ") --> p c", "~ (" + text + ")"}) {
      const Form original = TypeReconstruct::reconstruct_types(env, formula(claim)).form;
      // The result is a sequent, which is turned back into one formula and typed again, so that
      // both sides can be evaluated in the same models.
      const Form translated = FormUtil::form_of_sequent(awful_hack({{}, original}, plain));
      EXPECT_TRUE(same_meaning(TypeReconstruct::disambiguate(original),
                               TypeReconstruct::reconstruct_types(env, translated).form, env))
          << claim;
    }
  }
}

TEST(FolTranslation, ReplacesOnlyTheSmallestPartThatFails) {
  // Only old q is given up, and p survives. In the next line the negation is moved inwards before
  // the replacement, so ~ r is kept and False stands for the failed half.
  EXPECT_EQ(flat_text(intermediate("p & old q")), "and(p, True)");
  EXPECT_EQ(flat_text(intermediate("p | ~ (r & old q)", False{})), "or(p, or(~ r, False))");
  // A comprehension may be used at both polarities.
  EXPECT_EQ(flat_text(intermediate("p & (a :: obj) : {x. x = b | old q}")), "and(p, True)");
}

TEST(FolTranslation, BoundsCardinalitiesFromAbove) {
  EXPECT_THAT(
      flat_text(intermediate("card (A :: objset) <= 2")),
      MatchesRegex(R"(EX \w+ \w+\. All \w+\. or\(~ \(\w+ : A\), or\(.* = .*, .* = .*\)\))"));
  EXPECT_EQ(flat_text(intermediate("card (A :: objset) <= -1")), "False");
  EXPECT_EQ(flat_text(intermediate("card (A :: objset) <= k")), "True");
}

TEST(FolTranslation, ComparesUpdatedFieldsPointwise) {
  const auto [f, env] = TypeReconstruct::reconstruct_types(
      declare({{"f", "obj => obj"}}), formula("fieldWrite f a b = fieldWrite g c d"));
  const Terms fields = Util::map(f.args(), [&](Form g) { return object_valued_field({env}, g); });
  const Formula flat = rewrite_fieldeq(Naming::Universal, Atom{Sort::O, Atom::Eq_of, fields});
  // Equality of fields is turned into a statement about their values at each object. The names
  // introduced for this must be bound, so only those of the input remain free.
  const Idents names = Util::remove_dups(fv(flat));
  EXPECT_THAT(names, testing::UnorderedElementsAre("f", "a", "b", "g", "c", "d"));
}

// A bound y is not touched by a substitution for y. Putting y in place of x under the quantifier
// would change the meaning, and that is refused instead of renaming the binder.
TEST(FolTranslation, SubstitutionNeverCaptures) {
  const Formula f = intermediate("ALL (y :: obj). r x y");
  const auto named = [](Ident x) { return name_term(Term::Vo, x, Sort::O); };
  EXPECT_EQ(flat_text(subst("x", named("z"), f)), "All y. r(z,y)");
  EXPECT_EQ(flat_text(subst("y", named("z"), f)), "All y. r(x,y)");
  EXPECT_THROW(subst("x", named("y"), f), Failure);
}

TEST(FolTranslation, ReportsWhatItCannotTranslate) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"Symbols", "p", "bad translation mode"},
      {"Predicates", "(x :: obj) : A", "not up to date"},
      {"FunctionSymbols", "p True", "I don't like the truth"},
      {"FunctionSymbols", "ALL (t :: obj * obj). p t", "incorrect usage of tuple"},
      {"FunctionSymbols", "p ((a :: obj), a)", "tuples cannot yet be passed"},
  };
  for (const auto& [mode, text, message] : cases) {
    // The reason is printed and not looked for in the exception, so the output is captured around
    // the failing call.
    const std::string printed = output_of([&] {
      EXPECT_THROW(fol_of_form({{"TranslationMode", mode}}, sequent(text)), Failure);
    });
    EXPECT_THAT(printed, HasSubstr(message));
  }
}

TEST(FolTranslation, GivesUpOnAnExponentialFormula) {
  std::string nested_reads = "a", chained_writes = "True";
  for (int n = 0; n < 30; ++n) {
    // Reading an updated field at an argument compares the argument with b and also reads f there,
    // so each level uses the inner term twice. Thirty levels would make about 2^30 copies.
    nested_reads = "(fieldWrite f b (c :: obj)) (" + nested_reads + ")";
    // Each field is defined by two uses of the one before, as the base of the write and as the
    // value read at q. The initial True lets each step append its conjunct alike.
    chained_writes += fmt::format(" & f{1} = fieldWrite f{0} p (f{0} q)", n, n + 1);
  }
  for (const std::string& text : {nested_reads + " = a", chained_writes + " ==> f30 p = null"}) {
    EXPECT_THAT(output_of([&] { EXPECT_THROW(fol_of_form(plain, sequent(text)), Failure); }),
                HasSubstr("too large"));
  }
}

TEST(FolTranslation, SplitsAGoalIntoBoundedlyManyPieces) {
  // A disjunction of conjunctions is distributed, giving 2 * 2 = 4 pieces. Under a quantifier,
  // conjunctions are still separated, but the disjunction two lines below stays whole.
  EXPECT_EQ(Util::map(split_form(goal_of("(a & b) | (c & d)")), backward_conversion_f),
            formulas({"c | a", "d | a", "c | b", "d | b"}));
  EXPECT_EQ(split_form(goal_of("ALL (x :: obj). p x & (ALL y. r x y & r y x)")).size(), 3u);
  EXPECT_EQ(split_form(goal_of("ALL (x :: obj). p x | (q x & r x)")).size(), 1u);

  std::string cases = "p";
  for (int n = 1; n <= 40; ++n) {
    cases += " | (a" + std::to_string(n) + " & b" + std::to_string(n) + ")";
    // Each further conjunction doubles the pieces, up to 2^6 = 64. With a seventh there would be
    // 128, and the goal is then left in one piece.
    EXPECT_EQ(split_form(goal_of(cases)).size(), n <= 6 ? 1u << n : 1u);
  }
}

TEST(FolTranslation, FindsAxiomsForPositiveAtomsOnly) {
  // An axiom is expected for an atom that reads a field or states membership. A plain equality of
  // variables gives none, and neither does a negated membership.
  const std::pair<const char*, std::size_t> rows[] = {
      {"(a :: obj) = (b :: obj)..f", 1},
      {"(a :: obj) = b", 0},
      {"(a :: obj) ~: A", 0},
      {"ALL (x :: obj). x : A | x : ((b :: obj)..s)", 2},
  };
  for (const auto& [text, count] : rows) {
    const Formula flat = rewrite_fieldeq(Naming::Existential, eliminate_sets(intermediate(text)));
    EXPECT_EQ(find_axioms(flat).size(), count) << text;
  }
}

TEST(FolTranslation, DistinguishesEachPairOfElementsOnce) {
  const auto element = [](Ident name) { return name_term(Term::Vo, name, Sort::O); };
  // Three elements give 3 * 2 / 2 = 3 inequalities, without a mirrored b ~= a. The comparison is
  // textual, so their order counts as well.
  EXPECT_EQ(string_of_fol_fw(generate_big_and_2({element("a"), element("b"), element("c")})),
            flat_text(intermediate("(b :: obj) ~= c & a ~= b & a ~= c")));
}

TEST(FolTranslation, StatesTheOrderOfLiteralsAndTheSortsOfSymbols) {
  const Translation translation = fol_of_form(plain, sequent("(3 :: int) : A ==> 1 : (x..s)"));
  // The literals 1 and 3 are plain symbols for a first-order prover, so their order and their
  // difference have to be stated.
  EXPECT_EQ(Util::map(translation.axioms, backward_conversion_f), formulas({"lteq 1 3 & 1 ~= 3"}));
  const auto texts = Util::map(const_sort_axioms(translation.symbols), [](const Formula& axiom) {
    return PrintForm::wr_form(backward_conversion_f(axiom));
  });
  // The literals are integers and x is an object. That A and the sets in s contain integers
  // follows from the memberships of 3 and 1. Patterns are used where the names of bound variables
  // may vary.
  EXPECT_THAT(texts, testing::ElementsAre("(Integer 1)", "(Integer 3)", "(Object x)",
                                          MatchesRegex(".*A set_sort.*Integer set_sort.*"),
                                          MatchesRegex(".*s u_setf.* v_setf.*Integer v_setf.*")));
}

}  // namespace
}  // namespace vanto::FolTranslation
