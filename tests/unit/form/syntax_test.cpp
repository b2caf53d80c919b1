#include <gmock/gmock.h>

#include "form/builders.h"
#include "form/free_variables.h"
#include "form/isabelle_fixity.h"
#include "form/ml_print_form.h"
#include "form/parse_form.h"
#include "form/print_form.h"
#include "form/type_builders.h"
#include "form/type_names.h"
#include "support/formulas.h"
#include "support/output.h"
#include "support/program.h"
#include "util/errors.h"
#include "util/files.h"
#include "util/format.h"
#include "util/strings.h"

namespace vanto {
namespace {

using namespace FormUtil;
using test::formula;
using test::output_of;
using test::type;
using testing::HasSubstr;
using testing::StartsWith;

using TextPair = std::pair<const char*, const char*>;

bool has(std::string_view text, std::string_view piece) { return text.find(piece) != text.npos; }

/// Texts, and how they print: with all their parentheses.
constexpr TextPair printed_forms[] = {
    // Precedence and grouping.
    {"a --> b --> c <-> d", "((a --> (b-->c)) <-> d)"},
    {"a ==> b --> c", "((a ==>\n    b) --> c)"},
    {"a | b & ~ c = d | e", "((a | (b & (c~=d))) | e)"},
    {"a & (b & c) & True & d", "(a & b & c & d)"},
    {"x < y : S Un T Int U", "((intless x y) : ((S Un T) Int U))"},
    {"a - b - c + d", "(intplus ((a-b) - c) d)"},
    {"a div b mod c", "(a div (b mod c))"},
    {"a = ~ b = c", "(a = (b~=c))"},
    {"- a `` b^*", "((-a) `` (rtrancl b))"},
    {"- a $ b", "(-(elemImage a b))"},
    {"- - x - - 5", "(x- -5)"},
    {"f x..g..(h y)", "(fieldRead (h y) (fieldRead g (f x)))"},
    {"card S Un old T", "((cardinality S) Un (old T))"},
    {"a + b == c & d", "(intplus a (b == (c & d)))"},
    {"a == b :: int", "(a == (b::int))"},
    {"if c then a else b & d <-> e", "((if c then a else (b & d)) <-> e)"},
    {"a | b :: bool = c", "(((a | b) :: bool) = c)"},
    // Binders, atoms and spellings.
    {"ALL x (y :: int). EX z. % w. P", "(ALL x (y::int). (EX z. (% w. P)))"},
    {"let x = 1 in x - r$[y]", "(let x = 1 in (x - (elemImage r y)))"},
    {"[| (ALL x. p, q); {x. P x}; {a, {}}; [null] |]",
     "[|((ALL x. p), q);\n{x. (P x)};\n{a, {}};\n[null]|]"},
    {"comment ''why'' (x \\<notin> UNIV)", "(comment ''why'' (x~:UNIV))"},
    {"A <== B \\<setminus> C", "(A \\<subseteq> (B\\<setminus>C))"},
    {"A === B | A \\<subset> B", "((A===B) | (A\\<subset>B))"},
    {"(f x) Intx 007", "((f x) Intx 7)"},
    {"x :: (obj set) set * int => bool", "(x :: ((((obj set) set) * int)=>bool))"},
    // A negative number keeps its sign.
    {"f (-1) < -2", "(intless (f (-1)) (-2))"},
    {"(-1) == a", "((-1) == a)"},
    // A comment ends at the first "*)".
    {"P (* a **) & Q (* b *)", "(P & Q)"},
    {"P (**) & (*) *) Q", "(P & Q)"},
};

std::optional<Form> lemma(std::string_view text) {
  return ParseForm::try_parse_formula(text, ParseForm::Notation::Isabelle);
}

/// Isabelle too reads the printed text as it was meant: the printer writes all the parentheses
/// that its grouping needs.
TEST(Syntax, FormulasParseAndPrintAndParseAgain) {
  for (const auto& [text, printed] : printed_forms) {
    EXPECT_EQ(PrintForm::wr_form(formula(text)), printed) << text;
    EXPECT_EQ(formula(printed), formula(text));
    // Isabelle has no comments inside a formula, nor our notations of fields and images.
    if (!has(text, "(*") && !has(text, "$") && !has(text, "..")) {
      EXPECT_EQ(lemma(printed), formula(text)) << printed;
    }
  }
  // A cardinality constraint is printed as an application, and gets parentheses as an argument.
  const Form constraint = Form::app(Cardeq, test::formulas({"S", "2"}));
  EXPECT_EQ(PrintForm::wr_form(Form::app(formula("f"), {constraint})), "(f (cardeq2 S))");
}

TEST(Syntax, WhatPrintingChangesOrDrops) {
  const TextPair cases[] = {
      {"x > y | x >= y", "((intless y x) | (y<=x))"},
      {"a * b * c", "(inttimes a (inttimes b c))"},
      {"x..Node.next.[i]", "(arrayRead Array_arrayState (fieldRead Node_next x) i)"},
      {"(x :: 'a list) = ((y :: obj) :: int)", "(x = (y::int))"},
  };
  for (const auto& [text, printed] : cases) EXPECT_EQ(PrintForm::wr_form(formula(text)), printed);
  EXPECT_EQ(PrintForm::short_string_of_form(
                formula("ALL (x :: obj). (x..f :: obj) : S & fieldWrite f x y ~= g")),
            "(\\<forall> x. (((f x) \\<in> S) \\<and> ((f(x := y)) \\<noteq> g)))");
  EXPECT_EQ(PrintForm::wr_form(Form::app(Cardeq, test::formulas({"S", "2"}))), "(cardeq2 S)");
  EXPECT_THROW(PrintForm::wr_form(Form::app(Cardeq, test::formulas({"S", "k"}))), Failure);
}

TEST(Syntax, Types) {
  const TextPair cases[] = {
      {"objset", "obj set"},
      {"int => bool => unit", "(int=>(bool => unit))"},
      {"'a * obj list * 'c", "(('a) * ((obj list) * ('c)))"},
      {"obj int array", "(obj=>int)"},
      {"obj set => int", "((obj set)=>int)"},
      {"(obj set) set", "(obj set) set"},
  };
  for (const auto& [text, printed] : cases) EXPECT_EQ(PrintForm::wr_type(type(text)), printed);
}

/// A name of a type that no table row gives is refused, with the list of the types: Isabelle
/// would read it as a type of its own, such as its natural numbers, and we as a type that nothing
/// describes. So is a type written after too few or too many types.
TEST(Syntax, OnlyTheTypesOfTheTableAreNamed) {
  const std::string ours =
      "the types are int, bool, obj, unit, universe, objset, T set, T list, T U array, T * U and "
      "T => U";
  EXPECT_EQ(output_of([] { EXPECT_EQ(ParseForm::parse_type("nat"), mk_unit_type()); }),
            "*** Warning: No type is named nat; " + ours + " while parsing 'nat'.\n");
  EXPECT_THAT(output_of([] { EXPECT_FALSE(ParseForm::try_parse_formula("ALL (s::string). p")); }),
              HasSubstr("No type is named string; " + ours + " while parsing formula"));
  for (const char* wrong : {"obj set set", "set", "int obj", "obj array"}) {
    EXPECT_THAT(output_of([&] { ParseForm::parse_type(wrong); }),
                HasSubstr("*** Warning: The type "))
        << wrong;
  }
  EXPECT_THAT(output_of([] { ParseForm::parse_type("set"); }),
              HasSubstr("The type set is written T set while parsing 'set'."));
  // Isabelle has neither `objset` nor `array`, and an `obj set` of its own.
  EXPECT_THAT(
      output_of([] { EXPECT_FALSE(lemma("(x :: objset) = y")); }),
      HasSubstr("No type is named objset; the types are int, bool, obj, unit, T set, T list, "
                "T * U and T => U"));
  EXPECT_EQ(lemma("(x :: obj set) = y"), formula("(x :: objset) = y"));
}

/// docs/language.md names every type of the table.
TEST(Syntax, TheLanguageGuideNamesTheTypes) {
  const std::string guide = Util::string_of_file(test::source_path("docs/language.md"));
  for (const FormUtil::TypeName& name : FormUtil::type_names())
    EXPECT_TRUE(has(guide, "`" + name.written_form() + "`")) << name.written_form();
}

TEST(Syntax, ConstructorTermsShowTheExactTree) {
  EXPECT_EQ(MlPrintForm::wr_form(formula("ALL x. [x, 1 :: obj => int]")),
            "(Binder(Forall,[(x,TypeUniverse)],(App((Const List),[(Var \"x\"); (TypedForm((Const "
            "(IntConst 1)),(TypeFun([(TypeApp(TypeObject,[]))], (TypeApp(TypeInt,[]))))))]))))");
}

TEST(Syntax, AnErrorIsMarkedBehindTheFirstTokenThatCannotContinue) {
  for (const std::string marked :
       {"a & & <*>  b", "a & <*> ", "a = b = <*>  c", "a < b <= <*>  c", "a <-> b <-> <*>  c",
        "a & ALL <*>  x. p", "card f x <*> ", "{ } <*> ", "a b) <*>  #", "ALL x.P <*>  x",
        "x :: 'a 'b = <*>  y", "x :: obj ('a) <*> ", "x..f y <*> ", "r^ s <*> ", "zf <*> ",
        "(* <*>  open"}) {
    const std::string text = Util::join("", Util::split_by(" <*> ", marked));
    EXPECT_EQ(output_of([&] { EXPECT_FALSE(ParseForm::try_parse_formula(text)); }),
              "Parse error:\n" + marked + "\n*** Warning: Syntax error while parsing formula '" +
                  text + "'\n");
  }
}

TEST(Syntax, OtherErrorsAreWarningsWithoutAReport) {
  const std::pair<std::string, std::string> cases[] = {
      {"a # b", "Unrecognized token '#' while parsing formula 'a # b'.\n"},
      {std::string("a\0b", 3), "Unrecognized token 'ASCII 0'"},
      {"comment ''open", "Unrecognized token '''"},
      {"\\<foo>", "unknown x-symbol token '\\<foo>'"},
      {"4611686018427387904", "int_of_string"},
      {":int", "Expected a formula while parsing ':int'.\n"},
  };
  for (const auto& [text, warning] : cases) {
    EXPECT_THAT(output_of([&] { EXPECT_FALSE(ParseForm::try_parse_formula(text)); }),
                StartsWith("*** Warning: " + warning));
  }
  EXPECT_THAT(output_of([] { ParseForm::parse_formula("{x, y. P}"); }),
              HasSubstr("mk_relation: ["));
  EXPECT_THAT(output_of([] { ParseForm::parse_type("#"); }), HasSubstr("while parsing '#'.\n"));
  EXPECT_EQ(output_of([] { EXPECT_THROW(ParseForm::parse_type("int ="), SyntaxError); }),
            "Parse error:\n:int = <*> \n");
}

/// An operator of Isabelle's, a lemma's text that it groups, and the meaning in our notation.
struct Grouping {
  const char* spelling;
  const char* text;
  const char* meaning;
};

/// A row for each operator of the table, from its declaration in Pure, HOL or Vanto.thy.
constexpr Grouping isabelle_groupings[] = {
    {"==>", "p ==> q ==> r", "p ==> (q ==> r)"},
    {"==", "p == q ==> r", "(p == q) ==> r"},
    {"::", "a = b :: bool", "(a = b) :: bool"},
    {"%", "% x. a :: int", "% x. (a :: int)"},
    {"\\<lambda>", "\\<lambda> x. a = b", "% x. (a = b)"},
    {"ALL", "ALL x. p x --> q", "ALL x. (p x --> q)"},
    {"EX", "EX x. p <-> q", "EX x. (p <-> q)"},
    {"\\<forall>", "\\<forall>x. p & q", "ALL x. (p & q)"},
    {"\\<exists>", "\\<exists>x. p | q", "EX x. (p | q)"},
    {"if", "if c then a else b <-> d", "if c then a else (b <-> d)"},
    {"let", "let x = a in x + b", "let x = a in (x + b)"},
    {"-->", "p --> q <-> r", "p --> (q <-> r)"},
    {"\\<longrightarrow>", "p \\<longrightarrow> q --> r", "p --> (q --> r)"},
    {"<->", "p <-> q <-> r", "p <-> (q <-> r)"},
    {"|", "p | q | r", "p | (q | r)"},
    {"\\<or>", "p \\<or> q & r", "p | (q & r)"},
    {"&", "p & q | r --> s", "((p & q) | r) --> s"},
    {"\\<and>", "p \\<and> q \\<and> r", "p & q & r"},
    {"~", "~ p = q & r", "(~(p = q)) & r"},
    {"\\<not>", "\\<not> p --> q", "(~p) --> q"},
    {"=", "a = b = c", "(a = b) = c"},
    {"~=", "a = b ~= c", "(a = b) ~= c"},
    {"\\<noteq>", "a + b \\<noteq> c", "(a + b) ~= c"},
    {"<", "a < b = c", "(a < b) = c"},
    {"<=", "a <= b - c", "a <= (b - c)"},
    {"\\<le>", "a \\<le> b * c", "a <= (b * c)"},
    {">", "a > b + c", "a > (b + c)"},
    {">=", "a >= b div c", "a >= (b div c)"},
    {"\\<ge>", "a \\<ge> b mod c", "a >= (b mod c)"},
    {":", "x : A Un B = p", "(x : (A Un B)) = p"},
    {"\\<in>", "x \\<in> A Int B", "x : (A Int B)"},
    {"~:", "x ~: A - B", "x ~: (A - B)"},
    {"\\<notin>", "x \\<notin> A \\<setminus> B", "x ~: (A \\<setminus> B)"},
    {"\\<subseteq>", "A \\<subseteq> B Un C", "A \\<subseteq> (B Un C)"},
    {"\\<subset>", "A \\<subset> B Int C", "A \\<subset> (B Int C)"},
    {"===", "A === B === C", "(A === B) === C"},
    {"Un", "A Un B Int C", "A Un (B Int C)"},
    {"\\<union>", "A \\<union> B \\<union> C", "(A Un B) Un C"},
    {"+", "a + b - c", "(a + b) - c"},
    {"-", "a - b - c", "(a - b) - c"},
    {"\\<setminus>", "A Un B \\<setminus> C", "(A Un B) \\<setminus> C"},
    {"Int", "A Int B Int C", "(A Int B) Int C"},
    {"\\<inter>", "A \\<inter> B `` C", "A Int (B `` C)"},
    {"*", "a * b * c + d", "((a * b) * c) + d"},
    {"div", "a * b div c", "(a * b) div c"},
    {"mod", "a div b mod c", "(a div b) mod c"},
    {"``", "R `` S `` T", "R `` (S `` T)"},
    {"^*", "r^* `` s", "(r^*) `` s"},
};

TEST(Syntax, LemmasAreGroupedAsIsabelleGroupsThem) {
  for (const auto& [spelling, text, meaning] : isabelle_groupings) {
    EXPECT_EQ(lemma(text), formula(meaning)) << text;
    EXPECT_TRUE(has(text, spelling)) << text;
  }
  for (const IsabelleFixity::Fixity& op : IsabelleFixity::operators()) {
    EXPECT_TRUE(std::ranges::any_of(isabelle_groupings,
                                    [&](const Grouping& g) { return g.spelling == op.spelling; }))
        << "no row for " << op.spelling;
  }
  // The prefix minus binds more loosely than the image, and more tightly than a product.
  EXPECT_EQ(lemma("- a * b"), formula("(- a) * b"));
  EXPECT_EQ(lemma("- a `` b"), formula("- (a `` b)"));
}

enum class Chain { Left, Right, None };

/// How HOL, Pure and Vanto.thy group a chain of each infix operator: `infixl`, `infixr` or `infix`.
/// A chain of `&` is one conjunction, however it is grouped, and `::` takes a type.
constexpr std::pair<const char*, Chain> isabelle_chains[] = {
    {"==>", Chain::Right},
    {"==", Chain::None},
    {"-->", Chain::Right},
    {"\\<longrightarrow>", Chain::Right},
    {"<->", Chain::Right},
    {"|", Chain::Right},
    {"\\<or>", Chain::Right},
    {"=", Chain::Left},
    {"~=", Chain::Left},
    {"\\<noteq>", Chain::None},
    {"<", Chain::None},
    {"<=", Chain::None},
    {"\\<le>", Chain::None},
    {">", Chain::None},
    {">=", Chain::None},
    {"\\<ge>", Chain::None},
    {":", Chain::None},
    {"\\<in>", Chain::None},
    {"~:", Chain::None},
    {"\\<notin>", Chain::None},
    {"\\<subseteq>", Chain::None},
    {"\\<subset>", Chain::None},
    {"===", Chain::Left},
    {"Un", Chain::Left},
    {"\\<union>", Chain::Left},
    {"+", Chain::Left},
    {"-", Chain::Left},
    {"\\<setminus>", Chain::Left},
    {"Int", Chain::Left},
    {"\\<inter>", Chain::Left},
    {"*", Chain::Left},
    {"div", Chain::Left},
    {"mod", Chain::Left},
    {"``", Chain::Right},
};

TEST(Syntax, LemmasGroupAChainOfOneOperatorAsIsabelleDoes) {
  for (const auto& [op, chain] : isabelle_chains) {
    const std::string text = fmt::format("a {0} b {0} c", op);
    std::optional<Form> read;
    output_of([&] { read = lemma(text); });
    switch (chain) {
      case Chain::Left: EXPECT_EQ(read, lemma(fmt::format("(a {0} b) {0} c", op))) << text; break;
      case Chain::Right: EXPECT_EQ(read, lemma(fmt::format("a {0} (b {0} c)", op))) << text; break;
      case Chain::None: EXPECT_EQ(read, std::nullopt) << text; break;
    }
  }
  for (const IsabelleFixity::Fixity& op : IsabelleFixity::operators()) {
    if (op.kind != IsabelleFixity::Kind::Infix || op.spelling == "::" || op.spelling == "&" ||
        op.spelling == "\\<and>")
      continue;
    EXPECT_TRUE(
        std::ranges::any_of(isabelle_chains, [&](const auto& c) { return c.first == op.spelling; }))
        << "no chain for " << op.spelling;
  }
}

/// Where Isabelle's grammar reads no term, a lemma is not read either: operators that group
/// neither way repeated, an operand of too low a priority, a binder's body ended by `==>`, a
/// spelling that Isabelle lacks or gives another meaning.
TEST(Syntax, LemmasThatIsabelleCannotReadAreNotRead) {
  for (const char* unread : {"a == b == c", "a < b < c", "a \\<noteq> b \\<noteq> c",
                             "a = b \\<noteq> c", "x = y :: int :: int", "f x^* = r", "r^ * = s",
                             "r^*^* = s", "ALL x. P x ==> Q", "a != b", "A <== B"}) {
    EXPECT_THAT(output_of([&] { EXPECT_EQ(lemma(unread), std::nullopt) << unread; }),
                HasSubstr("Syntax error"));
  }
}

/// Isabelle's function update is a field write, as the compact printer writes one. Its function is
/// an atom, and no application takes an update as its function or its argument. Our notation has
/// no update.
TEST(Syntax, AFunctionUpdateIsAFieldWriteInLemmasOnly) {
  for (const auto& [text, meaning] : {
           TextPair{"f(x := v) = g", "fieldWrite f x v = g"},
           {"f (x := v) = g", "fieldWrite f x v = g"},
           {"(f(x := v))(y := w) = g", "fieldWrite (fieldWrite f x v) y w = g"},
           {"((f(x := v)) y) = (f (x) (y))", "(fieldWrite f x v) y = f x y"},
           {"f(x := v = w) = g(x := ALL y. p)",
            "fieldWrite f x (v = w) = fieldWrite g x (ALL y. p)"},
           {"~ f(x := v) :: bool", "(~ fieldWrite f x v) :: bool"},
       }) {
    EXPECT_EQ(lemma(text), formula(meaning)) << text;
    EXPECT_THAT(output_of([&] { EXPECT_EQ(ParseForm::try_parse_formula(text), std::nullopt); }),
                HasSubstr("Syntax error"))
        << text;
  }
  for (const char* unread : {"f(x := v)(y := w) = g", "f(x := v, y := w) = g", "h f(x := v) = g",
                             "f(x := v) y = z", "f x (y := v) = g", "f(x := v)^* = r"}) {
    EXPECT_THAT(output_of([&] { EXPECT_EQ(lemma(unread), std::nullopt) << unread; }),
                HasSubstr("Syntax error"));
  }
  const Form nested = formula("fieldWrite (fieldWrite f x (v y)) (h z) 1 = g");
  EXPECT_EQ(lemma(PrintForm::short_string_of_form(nested)), nested);
}

TEST(Syntax, ACountIsOurCardinalityOnlyWhereItIsComparedWithCounts) {
  EXPECT_EQ(lemma("card A <= 2 & card A ~= card B"),
            formula("cardinality A <= 2 & cardinality A ~= cardinality B"));
  // Elsewhere its arithmetic is not ours: 0 - 1 is 0, and `n` is no integer.
  for (const TextPair& apart : {TextPair{"0 <= card A - 1", "0 <= cardinality A - 1"},
                                TextPair{"card A <= n", "cardinality A <= n"}}) {
    EXPECT_NE(lemma(apart.first), formula(apart.second)) << apart.first;
  }
}

TEST(Syntax, LemmasAreBuiltAsWritten) {
  const Form a = formula("a"), x = formula("x");
  EXPECT_EQ(lemma("(a & a) = a"), mk_eq(mk_and({a, a}), a));
  EXPECT_EQ(lemma("- (- x)"), Form::app(UMinus, {Form::app(UMinus, {x})}));
  // Our own texts read a pair in a closure as reachability, a lemma as the membership it is.
  EXPECT_EQ(lemma("(x, y) : rtrancl {(u, v). r u v}")->op(), Elem);
  // Only Vanto.thy's name is our cardinality; `Card` is a name like any other.
  EXPECT_EQ(lemma("cardinality A + Card A"),
            mk_plus(mk_card(formula("A")), Form::app(mk_var("Card"), {formula("A")})));
  // Isabelle reads `{p..q}` and `[a..b]` as ranges, `{(x, x). P}` as all pairs whose second part
  // meets P, and has none of our other notations.
  for (const char* ours : {"{p..q} = {}", "[a..b] = [c]", "{(x, x). p x} = {}", "a.[i] = x",
                           "r $ x = y", "f$[x] = y"}) {
    EXPECT_THAT(output_of([&] { EXPECT_EQ(lemma(ours), std::nullopt) << ours; }),
                HasSubstr("Syntax error"));
    EXPECT_NE(ParseForm::try_parse_formula(ours), std::nullopt) << ours;
  }
  // Isabelle splits these into other tokens: `comment''` is a name, `_x` the dummy `_` before `x`,
  // and a comment ends where its nested comments end.
  for (const char* split : {"comment''l'' p", "EX _x. p", "(* (* *) p"}) {
    EXPECT_THAT(output_of([&] { EXPECT_EQ(lemma(split), std::nullopt) << split; }),
                HasSubstr("Syntax error"));
    EXPECT_NE(ParseForm::try_parse_formula(split), std::nullopt) << split;
  }
}

/// A set of pairs is printed as the set of its elements, under a name that neither its body nor its
/// components use, so that reading it back captures none of them.
TEST(Syntax, TheElementOfASetOfPairsIsNamedApart) {
  const TypedIdents pair = {{"x", mk_object_type()}, {"y", mk_object_type()}};
  for (const char* body : {"p tuple x", "p tuple tuple_1 y"}) {
    const Form pairs = Form::binder(Comprehension, pair, formula(body));
    const Form read = formula(PrintForm::wr_form(pairs));
    EXPECT_EQ(fv(read), fv(pairs)) << PrintForm::wr_form(pairs);
  }
  const Form components_named_so = Form::binder(
      Comprehension, {{"tuple", mk_object_type()}, {"tuple_1", mk_object_type()}}, formula("p x"));
  const std::string printed = PrintForm::wr_form(components_named_so);
  const std::string element = printed.substr(1, printed.find('.') - 1);
  EXPECT_NE(element, "tuple") << printed;
  EXPECT_NE(element, "tuple_1") << printed;
}

TEST(Syntax, OneBrokenFormulaNeverEqualsAnother) {
  Form precondition, postcondition;
  output_of([&] {
    precondition = ParseForm::parse_formula("a &");
    postcondition = ParseForm::parse_formula("a &");
  });
  EXPECT_NE(precondition, postcondition);
}

TEST(Syntax, DeepNestingFitsOnTheStack) {
  const Form deep = formula(std::string(50'000, '~') + "p");
  EXPECT_TRUE(formula(PrintForm::wr_form(deep)) == deep);
}

}  // namespace
}  // namespace vanto
