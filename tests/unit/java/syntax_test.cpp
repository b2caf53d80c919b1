/*
 * Feeds short Java texts to Parser::goal and compares what comes back: the tree reprinted by
 * Pretty, the error with its line, or the warnings written out. Most tests are tables of pairs,
 * input first and expected text second, run through one of the helpers parse, error_of and
 * reprinted_expr. The expected texts are compared character by character, so a change to a
 * message, a column count or the printer's spacing shows up here. The last tests check the nesting
 * limit, the names that parsing reserves for fresh_name, and the mapping from positions to lines.
 */
#include <gtest/gtest.h>

#include "java/parser.h"
#include "java/pretty.h"
#include "support/output.h"
#include "util/format.h"
#include "util/fresh_names.h"

namespace vanto {
namespace {

using Table = std::initializer_list<std::pair<std::string, std::string>>;

// The result outlives the local file, so whatever the unit keeps, such as the line table used by
// NamesTheLineOfAPosition, has to be independent of it. Parse errors are not caught here and end
// the calling test.
Syntax::CompilationUnit parse(const std::string& text) {
  Source::File file{"T.java", text};
  return Parser::goal(file);
}

/// "<line>: <error>", or "accepted".
std::string error_of(const std::string& text) {
  // Declared outside the try block because the handler reads file.line, the line that goal left
  // there when it threw.
  Source::File file{"T.java", text};
  try {
    Parser::goal(file);
    return "accepted";
  } catch (const Error& error) {
    return std::to_string(file.line) + ": " + error.printed_form();
  }
}

// Wraps the expression as the initializer of the first member of the first class and prints only
// that part again. Nothing checks types, so `a = b >>>= c` may initialize an int. std::get throws
// if the text makes the member or its initializer something else, and `field` refers into `unit`,
// which must stay alive until the printing is done.
std::string reprinted_expr(const std::string& text) {
  const auto unit = parse("class A { int x = " + text + "; }");
  const auto& field = std::get<Syntax::VarDecl>(std::get<Syntax::ClassDecl>(unit.decls[0]).body[0]);
  return Pretty::print_expr(std::get<Syntax::Expr>(*field.init));
}

// Counts down its own copy of `times`; zero or a negative number gives the empty string.
std::string repeat(const std::string& piece, int times) {
  std::string text;
  while (times-- > 0) text += piece;
  return text;
}

TEST(JavaSyntax, KeepsTheParenthesesThatMatter) {
  // Each text must come back unchanged, because dropping its parentheses or blanks would alter the
  // meaning. `a - (b - c)` would regroup to the left, `- -x` would turn into a decrement, and
  // `(new int[3])[0]` would become the creation of a two-dimensional array. The last entry shows
  // that literals keep their spelling, escapes included, and are not converted to values.
  for (const char* text : {"a - (b - c)",
                           "(x + 1) * 2",
                           "(a = b) + c",
                           "a = b >>>= c",
                           "(a ? b : c) ? d : e",
                           "(int)(a + b)",
                           "(int)a + b",
                           "(a | b) & c ^ d",
                           "(a || b) && !(c == d)",
                           "- -x",
                           "+ ++x",
                           "-+x",
                           "(-x).f",
                           "(new int[3])[0]",
                           "((T)a).f[i]++",
                           "a < b == (c == d)",
                           "(a == b) instanceof T[]",
                           "a.new B(1).super_",
                           "A.this.f",
                           "A.super.m(x, y)",
                           "void.class",
                           "new int[n][][]",
                           "new T[] { { 1 }, 2 }",
                           R"(0x1F + 017L + .5e-3f + 1. + '\'' + '\377' + "\u0041\\u000a")"})
    EXPECT_EQ(reprinted_expr(text), text);
  // Here the printed form differs from the input but groups the same way. Subtraction groups to
  // the left, so `(a - b) - c` loses its parentheses, while a conditional nested in the last
  // branch gains a pair that the grammar does not need. `(a.b) (c)` is read as a cast, which is
  // why it prints as `(a.b)c`.
  for (const auto& [text, printed] : Table{{"(a - b) - c", "a - b - c"},
                                           {"a + (b * c)", "a + b * c"},
                                           {"(a) - b", "a - b"},
                                           {"(int) - b", "(int)-b"},
                                           {"(a.b) (c)", "(a.b)c"},
                                           {"a ? b : c ? d : e", "a ? b : (c ? d : e)"}})
    EXPECT_EQ(reprinted_expr(text), printed);
}

TEST(JavaSyntax, PrintsAUnitInItsOwnLayout) {
  // Serves as both input and expected output, so it must already be in the printer's layout. The
  // odd spots, such as the two blanks before the brace of the while loop or the single blank
  // before the brace after `ensures`, belong to the expectation and must not be tidied. The nested
  // ifs also pin down that an else goes with the nearest if.
  const std::string text = R"(// Heading
package p.q;

import a.B;
import c.*;

public /*: claimedby B */ final class A extends B implements I, J {
  /*: invariant "x" */
  /* two
lines */
  private int[][] x = { 1, 2 };
  static {
  }
  A(final /*: encap */ B b) throws E, F {
    super(b);
  }
  int m()
/*: ensures "x" */
 {
    // first
    if (a)
      if (b)
        f();
      else if (c) {
        g();
      } else
        ;
    l: while /*: inv "i" */ (c)  {
      continue l;
    }
    for (int i = 0, a[] = null; i < n; i++, j--)
      break;
    for (;;)
      {
      }
    do {
      /*: assert "p" */
    } while (c);
    switch (k) {
      case 1:
      default:
        throw e;
    }
    try {
      return;
    } catch (E e) ; finally {
      synchronized (o) {
        return 1;
      }
    }
  }
}
interface I extends J, K {
  /*: a */
  void m() ;
}
// The end
)";
  EXPECT_EQ(Pretty::print(parse(text)), text);
}

TEST(JavaSyntax, NormalisesDeclaratorsAndLineBreaks) {
  // Brackets after a name count for that name alone: in `int[] a[], b` the first becomes `int[][]
  // a` and the second stays `int[] b`, and `int m()[]` returns `int[]`. The stray `;` disappears,
  // CR LF and a lone CR both become a line feed, and `//:x` is printed in the block form of an
  // annotation. The character 0x1a is accepted as the very last one of the text; the error table
  // below has a case where a blank follows it and it is refused.
  EXPECT_EQ(
      Pretty::print(parse("class A {;/*a\r\nb\rc*/ int[] a[], b; //\r\n int m()[]; //:x\r}\x1a")),
      "class A {\n  /*a\nb\nc*/\n  int[][] a;\n  int[] b;\n  //\n  int[] m() ;\n  /*:x*/\n}\n");
}

TEST(JavaSyntax, PublicInterfaceLeavesOutBodiesAndPrivateMembers) {
  const auto unit = parse("class A { private int x; public int m() { return x; } void n() {} }");
  // Being public is what counts: `n`, which has no modifier, is left out just like the private
  // `x`. The lone `;` and the line of two blanks are part of the expected text.
  EXPECT_EQ(Pretty::print(unit, {.public_only = true}),
            "class A {\n  ;\n  public int m()\n  \n}\n");
}

TEST(JavaSyntax, ReportsErrorsWithTheirLine) {
  const auto lexing = [](const std::string& reason) {
    return "Failure(\"lexing: " + reason + "\")";
  };
  const std::string escape = "Failure(\"lexing: Unicode escape of a delimiter\")";
  // Errors of the lexer print as Failure with the prefix `lexing:`, or as
  // Lexer.Unterminated_comment, and those of the grammar as Parsing.Parse_error. The text with a
  // zero byte is built with its length, 10 characters plus line feed, zero and blank making 13,
  // because a plain literal would end at the zero.
  for (const auto& [text, error] : Table{
           {"", "accepted"},
           {"class A { /*:*/ /*: **/ /***/ } // no line break", "accepted"},
           {"class A { List<A> l; }",
            "1: Parsing.Parse_error(\"generic types are not supported\")"},
           {"class A { /*: a\n *", "2: Lexer.Unterminated_comment"},
           {"class A { String s = \"a\n\"; }",
            "1: " + lexing("the string does not end on its line")},
           {"class A { char c = 'ab'; }",
            "1: " + lexing("the character literal does not end after one character")},
           {"class A {} \x1a ", "1: " + lexing("the control character 0x1a begins no token")},
           {std::string("class A {}\n\0 ", 13),
            "2: " + lexing("the control character 0x00 begins no token")},
           {"class A { int caf\xc3\xa9; }",
            "1: " + lexing("non-ASCII characters are not supported outside literals and comments")},
           {"class A { int \\u0041; }",
            "1: " + lexing("Unicode escapes are not supported outside literals")},
           {"#include <a>", "1: " + lexing("the character # begins no token")},
           {R"(class A { // \u000a int x;)", "1: " + escape},
           {R"(class A { /* \uu002A/ */ })", "1: " + escape},
           {R"(class A { /*: \\\u002f */ })", "1: " + escape},
           {R"(class A { String s = "\u0022"; })", "1: " + escape},
           {R"(class A {} // \\u000a \u0041 \user \)", "accepted"},
       })
    EXPECT_EQ(error_of(text), error) << text;
}

/// A token that is missing is told after the token that it should follow, on that one's line.
TEST(JavaSyntax, SaysWhatItFoundAfterWhichTokenAndWhatItCouldTake) {
  const auto refused = [](const std::string& reason) {
    return "Parsing.Parse_error(\"" + reason + "\")";
  };
  // What may follow a member in an interface body. Unlike the list for the start of a class body
  // further down, it has neither an annotation nor `{`.
  const std::string member_start =
      "expected an identifier, a primitive type, `}', `;', `class', `interface', `void' or a "
      "modifier";
  for (const auto& [text, error] : Table{
           {"class A {\n  int inc(int x) {\n    return x + 1\n  }\n}",
            "3: " + refused("after `1' at column 16, found `}'; expected `[', `;', `.', `++', `--' "
                            "or an infix operator")},
           {"class A {\n  int double(int x) { return x; } }",
            "2: " +
                refused("after `int' at column 3, found `double'; expected an identifier or `['")},
           {"class A { int goto; }",
            "1: " +
                refused("after `int' at column 11, found `goto'; expected an identifier or `['")},
           {"class A {\n/*: a\r\nb\rc */ // d\n//: e\n\tint; }",
            "6: " + refused("after `int' at column 2, found `;'; expected an identifier or `['")},
           {"class A {\n int m(int a b) {} }",
            "2: " + refused("after `a' at column 12, found `b'; expected `)', `[' or `,'")},
           {"class A {\n int x = 09; }",
            "2: " + refused("after `0' at column 10, found `9'; expected `[', `;', `,', `.', `++', "
                            "`--' or an infix operator")},
           {"class A {\n", "1: " + refused("after `{' at column 9, found the end of the file; "
                                           "expected an identifier, a primitive type, an "
                                           "annotation, `{', `}', `;', `class', `interface' or "
                                           "one of 2 other tokens")},
           {"/*: a */ class A {}",
            "1: " + refused("found an annotation at column 1; expected the end of the file, `;', "
                            "`class', `import', `interface', `package' or a modifier")},
           {"class A { static /*: a */ int x; }",
            "1: " + refused("after `static' at column 11, found an annotation; expected an "
                            "identifier, a primitive type, `{', `class', `interface', `void' or a "
                            "modifier")},
           {"interface I { void m(); /*: a */ }",
            "1: " + refused("after `;' at column 23, found an annotation; " + member_start)},
           {"class A { { if (a) /*: a */ else ; } }",
            "1: " + refused("after an annotation at column 20, found `else'; expected an "
                            "identifier, a literal, a primitive type, an annotation, `(', `{', "
                            "`}', `;' or one of 18 other tokens")},
           {"class A {\n String s = \"a string too long to be shown\" int x; }",
            "2: " + refused("after a literal at column 13, found `int'; expected `[', `;', `,', "
                            "`.', `++', `--' or an infix operator")},
           {"class A { int x = (a + b) c; }",
            "1: " + refused("only a type in parentheses, as a cast, may stand before an operand")},
       })
    EXPECT_EQ(error_of(text), error) << text;
}

TEST(JavaSyntax, NamesTheConstructsOfLaterJava) {
  // The line number 2 is fixed here, so every refused text must place its construct on the second
  // line; `in_method` ends in a line feed for that purpose.
  const auto refused = [](const std::string& reason) {
    return "2: Parsing.Parse_error(\"" + reason + "\")";
  };
  const std::string generic = refused("generic types are not supported");
  const std::string lambda = refused("lambda expressions are not supported");
  const std::string for_each = refused("for-each loops are not supported; write a while loop");
  const std::string in_method = "class A { void m() {\n";
  // The accepted rows are near misses: a for loop whose body contains `? :` is no for-each loop,
  // `x-->0` holds the characters of an arrow but is a decrement and a comparison, and a class
  // nested in an interface may have methods with bodies. Text blocks, binary literals and
  // underscores are refused by the lexer, hence their Failure form.
  for (const auto& [text, error] : Table{
           {"class A {\n List<Integer> l; }", generic},
           {"class A {\n Map<K, List<V>> m; }", generic},
           {"class A\n<T> {}", generic},
           {"class A {\n static <T> T id(T x) { return x; } }", generic},
           {in_method + "l = new ArrayList<>(); } }", generic},
           {in_method + "List<Integer> l = null; } }", generic},
           {in_method + "for (Object o : a) {} } }", for_each},
           {in_method + "for (final int i : a) {} } }", for_each},
           {in_method + "for (int i = 0; i < n; i = i + 1) x = y ? 1 : 2; } }", "accepted"},
           {in_method + "r = () -> {}; } }", lambda},
           {in_method + "l.forEach(x -> f(x)); } }", lambda},
           {in_method + "c = (a, b) -> a - b; } }", lambda},
           {in_method + "c = (int a) -> a; } }", lambda},
           {in_method + "l.forEach(System.out::println); } }",
            refused("method references are not supported")},
           {"class A {\n @Override public String toString() { return s; } }",
            refused("Java annotations are not supported: @Override")},
           {"class A {\n void m(@Deprecated int x) {} }",
            refused("Java annotations are not supported: @Deprecated")},
           {"\nenum E { A, B }",
            refused("enum types are not supported; write a class with int constants")},
           {"class A {\n enum E { A, B } }",
            refused("enum types are not supported; write a class with int constants")},
           {"\nrecord P(int x, int y) {}",
            refused("record classes are not supported; write a class")},
           {in_method + "assert x > 0; } }",
            refused("assert statements are not supported; write an /*: assert */ annotation")},
           {in_method + "assert (x > 0) : \"m\"; } }",
            refused("assert statements are not supported; write an /*: assert */ annotation")},
           {in_method + "try (R r = new R()) {} } }",
            refused("try-with-resources statements are not supported")},
           {in_method + "try {} catch (E | F e) {} } }",
            refused("catch clauses of several types are not supported")},
           {in_method + "return switch (x) { default -> 1; }; } }",
            refused("switch expressions are not supported; write if statements")},
           {in_method + "switch (x) { case 1 -> f(); } } }",
            refused("switch rules (case ... ->) are not supported; write if statements")},
           {in_method + "switch (x) { case 1, 2: f(); } } }",
            refused("case labels of several values are not supported; write a case for each")},
           {"\nsealed interface I permits A {}", refused("sealed classes are not supported")},
           {"class A\n permits B {}", refused("sealed classes are not supported")},
           {in_method + "if (o instanceof A a) {} } }",
            refused("patterns in instanceof are not supported; cast after the test")},
           {"interface I {\n default void m() {} }", refused("default methods are not supported")},
           {"interface I {\n static void m() {} }",
            refused("methods with a body in an interface are not supported")},
           {"interface I { class C {\n void m() {} } }", "accepted"},
           {"class A {\n void m(int... xs) {} }",
            refused("variable arity parameters are not supported; take an array")},
           {in_method + "String s = \"\"\"\n  text\n  \"\"\"; } }",
            "2: Failure(\"lexing: text blocks are not supported\")"},
           {in_method + "int x = 0b101; } }",
            "2: Failure(\"lexing: binary literals are not supported\")"},
           {in_method + "int x = 1_000; } }",
            "2: Failure(\"lexing: underscores in numbers are not supported\")"},
           {"class A {\n int x = 1; int y = x-->0 ? 1 : 0; }", "accepted"},
           {"class A {\n int x; } }",
            "2: Parsing.Parse_error(\"after `}' at column 9, found `}'; expected the end of the "
            "file, `;', `class', `interface' or a modifier\")"},
       })
    EXPECT_EQ(error_of(text), error) << text;
}

TEST(JavaSyntax, WarnsOfACommentThatOnlyLooksLikeAnAnnotation) {
  const std::string warning =
      ": this comment is not read as an annotation; write /*: with no blank\n";
  // A comment draws the warning when a colon is the first thing in it after blanks, stars and line
  // breaks. A colon after other text, as in `note: p`, is left alone, and the last row covers
  // comments with nothing inside.
  for (const auto& [comment, output] : Table{
           {"/* : ensures \"p\" */", "*** Warning: file T.java, line 2" + warning},
           {"/**: ensures \"p\" */", "*** Warning: file T.java, line 2" + warning},
           {"/*\n * :\n */", "*** Warning: file T.java, line 2" + warning},
           {"// \t: ensures \"p\"\n", "*** Warning: file T.java, line 2" + warning},
           {"/*: ensures \"p\" */", ""},
           {"/* note: p */ // a : b\n", ""},
           {"/**/ /***/ //\n", ""},
       }) {
    const std::string text = "class A {\n  int m() " + comment + " { return 0; }\n}";
    EXPECT_EQ(test::output_of([&] { parse(text); }), output) << comment;
  }
}

TEST(JavaSyntax, LimitsDepthButNotLength) {
  // One more than the parser allows, so n levels must fail; the message names the limit itself, n
  // - 1.
  const int n = Parser::max_nesting + 1;
  const std::string too_deep = fmt::format(
      "Parsing.Parse_error(\"the program nests deeper than the limit of {} levels\")", n - 1);
  const auto in_method = [](const std::string& body) { return "class A { { " + body + " } }"; };
  // A row of n empty statements is long but flat, so length alone is no error. With 10 * n
  // unclosed braces the depth error has to come before the complaint about the end of the file,
  // and a chain of n infix operators counts as nesting even without parentheses.
  EXPECT_EQ(error_of(in_method(repeat(";", n))), "accepted");
  EXPECT_EQ(error_of(in_method(repeat("{", n) + repeat("}", n))), "1: " + too_deep);
  EXPECT_EQ(error_of(in_method(repeat("{", 10 * n) + "\n")), "1: " + too_deep);
  EXPECT_EQ(error_of("class A {\n\n int x = " + repeat("x + ", n) + "x; }"), "3: " + too_deep);
}

TEST(JavaSyntax, FreshNamesAvoidTheIdentifiersOfCodeAndSpecifications) {
  // The unit is discarded; only the names that parsing reserves matter. drawn_1 comes from code,
  // drawn_2 and drawn_3 from the annotation, while the ordinary comment reserves nothing, so
  // drawn_4 is the first free name. Those names outlive the unit, so another test in this process
  // should not use the prefix `drawn`.
  parse(R"(class A { int drawn_1; /*: invariant "ALL drawn_2. A.drawn_3" */ /* drawn_4 */ })");
  EXPECT_EQ(Util::fresh_name("drawn").str(), "drawn_4");
}

TEST(JavaSyntax, NamesTheLineOfAPosition) {
  const auto unit = parse("class A {\n  int x;\n\n  int y;\n}");
  // Must stay identical to the text parsed above, because offsets found in this copy are looked up
  // in the line table of the other.
  const std::string& text = "class A {\n  int x;\n\n  int y;\n}";
  const std::vector<std::pair<std::string, int>> table = {
      {"class", 1}, {"{", 1}, {"int x", 2}, {"int y", 4}, {"}", 5}};
  // rfind takes the last occurrence of each piece.
  for (const auto& [piece, line] : table)
    EXPECT_EQ(unit.lines.line_at(static_cast<Source::Pos>(text.rfind(piece))), line) << piece;
  EXPECT_EQ(unit.lines.place(static_cast<Source::Pos>(text.find('\n'))).where(),
            "file T.java, line 1");
  EXPECT_EQ(unit.lines.place(Source::no_pos).where(), "file T.java");
}

}  // namespace
}  // namespace vanto
