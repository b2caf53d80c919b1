/*
 * Checks how terms with sets of objects are rewritten for SMT-LIB 2: names are replaced where
 * needed, types get one-word symbols, and object sets become predicates. The tests of terms build
 * a form from text, pass it through convert, which supplies a fixed typing and an empty symbol
 * table, and look at the outcome, the text or the message. Fresh names end in a number that may
 * vary, so text_of masks it before the comparison. Sets of integers serve as the contrast: they
 * are not turned into predicates, and a term with them ends as partly converted or as a failure.
 */
#include <gmock/gmock.h>

#include <utility>
#include <vector>

#include "form/decorations.h"
#include "form/print_form.h"
#include "form/type_builders.h"
#include "smtlib/smt2/set_elimination.h"
#include "smtlib/smt2/type_symbols.h"
#include "smtlib/smt2/vocabulary.h"
#include "support/formulas.h"
#include "support/output.h"
#include "util/errors.h"

namespace vanto::Smt2Translate {
namespace {

using test::formula;
using test::type;
using testing::HasSubstr;
using enum Outcome;

/// Without types, and without the numbers of fresh names.
std::string text_of(Form f) {
  const std::string printed = PrintForm::wr_form(FormUtil::strip_types(f));
  std::string text;
  for (std::size_t i = 0; i < printed.size(); ++i) {
    const std::size_t end = printed.find_first_not_of("0123456789", i + 1);
    // An underscore starts a fresh number when digits follow it and neither a letter nor another
    // underscore comes after them. So union_2_objset_7 becomes union_2_objset#: the 2 is the
    // number of operands and stays. The comparison with npos has to come first, as printed[end]
    // has no character to read there.
    const bool counter =
        printed[i] == '_' && end != i + 1 &&
        (end == std::string::npos || !(std::isalpha(printed[end]) || printed[end] == '_'));
    text += counter ? '#' : printed[i];
    // Stops on the last digit, so that ++i goes on just behind the number. At the end of the text
    // min turns npos into the size, which ends the loop.
    if (counter) i = std::min(end, printed.size()) - 1;
  }
  return text;
}

// A and B hold objects and can be converted, N holds integers and cannot. Names that are absent
// here, such as f and p, have no known type, and the cases about warnings and rejected input
// depend on that.
LargeFormUtils::mapVarType environment() {
  return {{"A", type("obj set")}, {"B", type("obj set")}, {"N", type("int set")},
          {"x", type("obj")},     {"y", type("obj")},     {"k", type("int")}};
}

// Each call starts from an empty table, so no symbol is carried over from an earlier call. A test
// that needs shared symbols has to pass the earlier table itself.
termConversion<Form> convert(Form f) { return get_rid_of_sets_in_trm(environment(), {}, f); }

// An operator without arguments gives no hint whether it works on object sets, so its type is
// written on it.
Form symbol_of_type(ConstValue c, const char* text) {
  return Form::typed(Form::constant(c), type(text));
}

TEST(Smt2Names, ReservedWordsAndPrefixesAreReplacedWithinTheirScope) {
  const auto [env, s] = sanitize_sequent_for_SMTLIB2(
      {{"exit", type("int")}, {"Par", type("int")}},
      test::sequent("[| p par union_a; (ALL par. p par pop) |] ==> p par pop exit Par"));
  EXPECT_EQ(text_of(s.goal), "(p par# pop# exit# Par)");
  EXPECT_EQ(text_of(s.assumptions[0]), "(p par# xunion_a#)");
  const Forms& goal = s.goal.args();
  // The free par has one new name in the whole sequent, while the par bound by ALL gets a
  // different one. The free pop keeps its shared name inside the quantifier too.
  const Form quantified = s.assumptions[1];
  EXPECT_EQ(s.assumptions[0].args()[0], goal[0]);
  EXPECT_NE(quantified.vars()[0].name, goal[0].name());
  EXPECT_EQ(quantified.body().args(), (Forms{Form::var(quantified.vars()[0].name), goal[1]}));
  // The environment must follow the renaming: exit is found under its new name, and Par, which was
  // not renamed, under its old one.
  EXPECT_TRUE(env.contains(goal[2].name()) && env.contains("Par"));
}

// Set and list types are joined to their element type by an underscore, and compound elements are
// put in angle brackets. A name defined elsewhere has its underscores, backslashes and dollar
// signs escaped, so its own underscore differs from a joining one: my_\$node becomes my\_\\\$node.
TEST(Smt2Types, HaveOneWordEach) {
  const std::pair<Type, const char*> cases[] = {
      {type("obj set"), "Obj_Set"},
      {type("(obj => bool) set"), "<Obj-Bool>_Set"},
      {type("(int set) list"), "<Int_Set>_List"},
      {type("int * bool"), "<Int*Bool>"},
      {type("'a set"), "<$a>_Set"},
      {FormUtil::mk_map(type("int set"), Type()), "<Int_Set-universe>"},
      {Type::defined("my_\\$node"), "my\\_\\\\\\$node"}};
  for (const auto& [t, symbol] : cases) EXPECT_EQ(Smt2Print::type_to_SMTLIB2_symbol(t), symbol);
}

TEST(Smt2Sets, BecomePredicatesInTypes) {
  const std::tuple<const char*, Outcome, const char*> cases[] = {
      {"int => 'a", Unchanged, "int => 'a"},
      {"(obj set) list", Converted, "(obj => bool) list"},
      {"(obj set) * (int set)", PartlyConverted, "(obj => bool) * (int set)"}};
  for (const auto& [before, outcome, after] : cases) {
    const Conversion<Type> result = try_get_rid_of_sets_in_type(type(before));
    EXPECT_EQ(result.outcome, outcome) << before;
    EXPECT_TRUE(FormUtil::equal_types(result.value, type(after))) << before;
  }
}

// The cases differ in how many arguments the operator has. With two sets the symbol carries their
// number, as in union_2_objset; a single set is trivially disjoint, which gives True; an empty
// union is the empty set; and a bare operator gets a symbol chosen by its type alone. The first
// case shows that minus and <= on integers stay as they are.
TEST(Smt2Sets, BecomePredicatesInTerms) {
  const Form a = formula("A"), b = formula("B");
  const std::tuple<Form, Outcome, const char*> cases[] = {
      {formula("k - 1 <= k"), Unchanged, "((k-1) <= k)"},
      {formula("f N"), PartlyConverted, "(f N)"},
      {formula("(x :: obj) : (A :: objset)"), Converted, "(A x)"},
      {formula("x : A Un B"), Converted, "((union_2_objset# A B) x)"},
      {formula("(A Int B :: objset) <= A - B"), Converted,
       "(subsetEq_objset# (intersection_2_objset# A B) (diff_objset# A B))"},
      {formula("A \\<subset> (UNIV :: objset)"), Converted,
       "(strictSubset_objset# A universalSet_objset#)"},
      {Form::app(Seteq, {a, formula("{x, y}")}), Converted, "(A = (% v#. ((v#=x) | (v#=y))))"},
      {Form::app(Cardleq, {a, formula("3")}), Converted, "((sizeOfSupport_objset# A) <= 3)"},
      {Form::app(Disjoint, {a, b, a}), Converted, "(disjoint_3_objset# A B A)"},
      {Form::app(Disjoint, {a}), Converted, "True"},
      {Form::app(Elem, {formula("x")}), Converted, "(memberOf_objset# x)"},
      {Form::typed(Form::app(Cup, {}), type("obj set")), Converted, "emptySet_objset#"},
      {symbol_of_type(Cap, "objset => objset => objset"), Converted, "intersection_2objset#"},
      {symbol_of_type(Minus, "objset => objset => objset"), Converted, "diff_objset#"},
      {symbol_of_type(LtEq, "objset => objset => bool"), Converted, "subsetEq_objset#"},
      {symbol_of_type(Cardgeq, "objset => int => bool"), Converted,
       "sizeOfSupportIsAtLeastConstant_objset#"},
      {symbol_of_type(FiniteSetConst, "obj => obj => objset"), Converted, "finiteSet_objset#"}};
  for (const auto& [before, outcome, after] : cases) {
    const termConversion<Form> result = convert(before);
    EXPECT_EQ(result.outcome, outcome) << after;
    EXPECT_EQ(text_of(result.value), after);
  }
  // A set of one element becomes equality applied to that element alone, a predicate that still
  // waits for its second argument. Two elements need a lambda, as in the case of {x, y} above.
  EXPECT_EQ(convert(formula("{x :: obj}")).value, Form::app(Eq, {formula("x :: obj")}));
  EXPECT_EQ(convert(symbol_of_type(Subset, "int set => int set => bool")).outcome, PartlyConverted);
}

TEST(Smt2Sets, ShareSymbolsAndReportTheFreeVariablesThatChanged) {
  const termConversion<Form> first = convert(formula("ALL (B :: objset). card A < card B"));
  // Only A is reported: B has an entry in the environment as well, but here it is bound by the
  // quantifier, whose own variable is retyped instead.
  EXPECT_EQ(first.retypedVariables, (LargeFormUtils::mapVarType{{"A", objPredicateType()}}));
  EXPECT_EQ(first.value.vars()[0].type, objPredicateType());
  EXPECT_TRUE(first.table.sizeOfSupportUsed);
  const auto second = get_rid_of_sets_in_trm_list(environment(), first.table, {formula("card B")});
  // With the first table passed on, card B must use the very symbol that card A got before. Two
  // different symbols would leave a solver with two unrelated size functions.
  EXPECT_EQ(second.value[0].head(), first.value.body().args()[0].head());
}

// Input that is well typed but outside the supported sets gives a Failure outcome, whereas input
// whose types contradict each other throws.
TEST(Smt2Sets, SayWhatTheyCannotDo) {
  for (const char* text : {"card N = 1", "(k :: int) : N", "N - N = N", "p {}", "N Un N = N"})
    EXPECT_EQ(convert(formula(text)).outcome, Outcome::Failure) << text;
  // The exception needs its namespace, because the using enum above makes a plain Failure mean the
  // enumerator.
  for (const char* text : {"(k :: int) : (A :: objset)", "card (k :: int)", "(% z. z) x", "A <= k"})
    EXPECT_THROW(convert(formula(text)), vanto::Failure) << text;
  EXPECT_THAT(test::output_of([] { convert(formula("ALL (s :: objset). p")); }),
              HasSubstr("get_rid_of_sets_in_trm: some bounded variables were converted"));
}

TEST(Smt2Sets, SayWhichPartOfTheInputWentWrong) {
  const std::vector<std::pair<const char*, const char*>> warned = {
      {"x : f",
       "*** Warning: get_rid_of_sets_in_trm: an argument of the membership relation is a set of "
       "objects, it should be rewritten to a predicate, but it was not in the following input: "
       "(x:f).\n"},
      {"(x :: obj) : f",
       "*** Warning: get_rid_of_sets_in_trm: an argument of the membership relation should have a "
       "set-of-object type, so it should be rewritten to a predicate, but it was not in the "
       "following input: ((x::obj) : f).\n"}};
  for (const auto& [text, warning] : warned)
    EXPECT_THAT(test::output_of([&] { convert(formula(text)); }), HasSubstr(warning)) << text;

  const std::vector<std::pair<const char*, const char*>> rejected = {
      {"card f",
       "get_rid_of_sets_in_trm: cardinalities can be taken only of sets, but in the following "
       "input the cardinality is taken of something else: (cardinality f).\n"},
      {"(x :: obj) : (f :: int set)",
       "get_rid_of_sets_in_trm: the membership of an element of one type is checked against a set "
       "of elements of another type in the following input: ((x::obj) : (f :: int set)).\n"}};
  for (const auto& [text, reason] : rejected) {
    // The message itself is compared, so the exception is caught here. Reaching ADD_FAILURE means
    // that the input was accepted.
    try {
      convert(formula(text));
      ADD_FAILURE() << text;
    } catch (const vanto::Failure& failure) {
      EXPECT_EQ(failure.message(), reason);
    }
  }
}

}  // namespace
}  // namespace vanto::Smt2Translate
