/*
 * Runs small Java programs through the conversion from syntax to Jast and compares what comes out
 * with expected text. The tests are mostly tables of input and result, and they look at either the
 * converted program, printed back as Java on one line, or the warnings and failure text captured
 * while converting. Rows that are only statements are wrapped in one fixed class A, so the fields,
 * parameters and methods they name are the ones declared there. Settings that a test changes are
 * held in scoped values and last only until the enclosing block ends, so the order of expectations
 * around them matters.
 */
#include "jast/javajast.h"

#include <gmock/gmock.h>

#include <functional>

#include "jast/jast2ast.h"
#include "jast/jastjava.h"
#include "java/parser.h"
#include "java/pretty.h"
#include "support/output.h"
#include "support/program.h"
#include "support/settings.h"
#include "util/files.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using Table = std::initializer_list<std::pair<std::string, std::string>>;

// The file name is fixed, which is why the expected messages say T.java. Lines count from the
// start of the text, so a row puts a line break before the part whose line number it wants to see
// told.
Syntax::CompilationUnit parse(const std::string& text) {
  Source::File file{"T.java", text};
  return Parser::goal(file);
}

// The only library class here is a minimal Array, whose length is public and readonly. The row
// that assigns all.length relies on that annotation, and Array also turns up in the list of
// classes that a conversion returns. An empty task selects nothing in particular, and the whole
// program is then converted.
Javajast::Converted convert(const std::string& text, const Common::Task& task = {}) {
  return Javajast::syntax2jast(
      {.user = {parse(text)},
       .library = {parse("class Array { public /*: readonly */ int length; }")}},
      task);
}

/// The warnings and the failure, if any.
std::string messages(
    const std::string& text,
    const std::function<void(const std::string&)>& run = [](const auto& text) { convert(text); }) {
  // The catch is inside the captured call, so the text of a Failure lands in the same string,
  // after the warnings that came before it. A test that expects an empty string therefore excludes
  // both. An exception of another type is not caught here.
  return test::output_of([&] {
    try {
      run(text);
    } catch (const Failure& failure) {
      Util::voice().amsg(failure.message());
    }
  });
}

/// Converted beside the classes of lib/, and translated where that gave no warning, as a run does.
void convert_with_library(const std::string& text) {
  // The library source keeps its own file name, so a message about it would name that file and not
  // T.java, and could not pass for a message about the program under test.
  const auto library = [](const char* file) {
    Source::File source{.name = file, .text = Util::read_file(Util::lib_name(file))};
    return Parser::goal(source);
  };
  // The count is compared with its earlier value, not with zero, since conversions made before
  // this call may already have added to it.
  const int before = Util::voice().warnings();
  const Javajast::Converted converted = Javajast::syntax2jast(
      {.user = {parse(text)}, .library = {library("Array.java"), library("Object.java")}}, {});
  // The translated program is thrown away, as only the messages of the translation matter to the
  // caller. A conversion that warned is not translated, so its output holds the conversion's
  // messages alone.
  if (Util::voice().warnings() == before) Jast2ast::c_program(converted.program);
}

std::string in_method(const std::string& body) {
  return "class A { static int s; static A p; static A[] all; int f; A next; "
         "static int g() { return 0; } void h(int k, int l) {} "
         "void m(int x, boolean b, A a) { " +
         body + " } }";
}

/// The program as `-jast` shows it, on one line, with its temporaries renamed t1, t2, ...
std::string shown(const Jast::Program& program) {
  // The printed form goes through Java syntax again, so the expected strings are Java text with
  // the specifications in comments.
  std::string text = Pretty::print(Jastjava::jast2syntax(program));
  // Names are kept in the order in which they first appear in the text, and that position gives
  // the new number. Expected results thus do not depend on the numbers the conversion happened to
  // use.
  std::vector<std::string> temporaries;
  // The search starts from the beginning each time. It ends because each pass replaces one
  // occurrence by a name that does not contain the searched prefix.
  for (std::size_t at; (at = text.find("tmp_")) != text.npos;) {
    // The name is the four characters of the prefix and the digits after them. If the digits run
    // to the end of the text, the length becomes huge and substr cuts it to what is left.
    const std::string name = text.substr(at, text.find_first_not_of("0123456789", at + 4) - at);
    if (!Util::contains(temporaries, name)) temporaries.push_back(name);
    // Positions count from 0, hence the 1 added. With tmp_7, tmp_3 and tmp_7 in the text, the list
    // grows to tmp_7, tmp_3 and the result reads t1, t2, t1.
    const auto number = std::ranges::find(temporaries, name) - temporaries.begin() + 1;
    text.replace(at, name.size(), "t" + std::to_string(number));
  }
  return Util::join(" ", Util::split_by("\n", text), Util::trim);
}

// Gives only the converted statements of m, without the class, the header or the declarations of
// locals. A row can then state just what its own statements became.
std::string flattened(const std::string& body) {
  // The user's class comes first in the program and m is its last method, so these two positions
  // find it. The method is copied out of the temporary result before that is destroyed.
  Jast::MethodDecl method = convert(in_method(body)).program.classes[0].methods.back();
  // Without this the declarations, including those of the temporaries, would be printed before the
  // statements. It is also why an initialized local such as int f = 1 shows up as the plain
  // assignment f = 1 in the results.
  method.locals.clear();
  const std::string text = shown({.classes = {{.name = "A", .methods = {method}}}});
  // The method is printed as the only member of a class, and its body opens with three braces in a
  // row; 6 is the length of that pattern. At the end the same three are closed together with the
  // brace of the class, hence four. Searching for the closing braces from the back keeps those
  // that belong to a statement, as in a body that ends with an if.
  const std::size_t begin = text.find("{ { { ") + 6;
  return text.substr(begin, text.rfind(" } } } }") - begin);
}

// Each read of a field, call or operator gets a temporary, in the order in which Java evaluates
// them, while parameters are used directly. In next.h(f, A.g()) the receiver is read first, then
// f, then the call is made. A conditional operand is evaluated only on its own branch: for b &&
// a.f > 0 the field is read inside if (b), and the other branch sets the temporary to false.
TEST(Javajast, FlattensInOrderOfEvaluation) {
  // The condition of a loop has to be computed again on each round, so it moves into the body of
  // while (true), followed by a break when it is false. The literal 010 is octal and becomes 8.
  // The argument of CHOOSE is dropped with the read it would need.
  for (
      const auto& [body, result] : Table{
          {"f = x + x * -x;", "t1 = -x; t2 = x * t1; t3 = x + t2; this.f = t3;"},
          {"a.next.f = all.length;", "t1 = a.next; t2 = A.all.length; t1.f = t2;"},
          {"next.h(f, A.g());", "t1 = this.next; t2 = this.f; t3 = A.g(); t1.h(t2, t3);"},
          {"if (b && a.f > 0) return;",
           "if (b) { t1 = a.f; t2 = t1 > 0; t3 = t2; } else t3 = false; if (t3) { return; }"},
          {"boolean c = b || a instanceof A;",
           "if (b) t1 = true; else { t2 = a instanceof A; t1 = t2; } c = t1;"},
          {"s = b ? f : 010;", "if (b) { t1 = this.f; t2 = t1; } else { t2 = 8; } A.s = t2;"},
          {R"(while /*: inv I: "b" */ (f < x) s = 0;)",
           R"(while /*:inv "b"*/ (true)  { { t1 = this.f; t2 = t1 < x; } if (!t2) break; { A.s = 0; } })"},
          {"if (CHOOSE(a.f)) s = 1; else s = 2;", "if (CHOOSE()) { A.s = 1; } else { A.s = 2; }"},
          {"A[][] aa = new A[x][];", "t1 = new A[x]; aa = t1;"},
          {"if (b) /*: proof */ ;", "if (b) { /*:proof;*/ }"},
      })
    EXPECT_EQ(flattened(body), result);
}

// A static field can be used in place, but a call evaluated after it could change it, so its value
// must be taken first. In s + g() the field goes into t1 before the call; in g() + s it is read
// after the call, and A.s stays in the sum. The same holds for a receiver, an array and an index,
// and creating an object counts as such a call.
TEST(Javajast, SavesAStaticOperandBeforeALaterCall) {
  for (const auto& [body, result] : Table{
           {"f = s + g();", "t1 = A.s; t2 = A.g(); t3 = t1 + t2; this.f = t3;"},
           {"f = g() + s;", "t1 = A.g(); t2 = t1 + A.s; this.f = t2;"},
           {"p.h(s, -g());", "t1 = A.p; t2 = A.s; t3 = A.g(); t4 = -t3; t1.h(t2, t4);"},
           {"p.f = g();", "t1 = A.p; t2 = A.g(); t1.f = t2;"},
           {"p = all[g()];", "t1 = A.all; t2 = A.g(); t3 = t1[t2]; A.p = t3;"},
           {"all[s] = new A();", "t1 = A.all; t2 = A.s; t3 = new A(); t1[t2] = t3;"},
       })
    EXPECT_EQ(flattened(body), result);
}

// A local hides a field only until its block ends. In the first row s inside the block is the
// local, and afterwards both sides of s = s are the static field. Two blocks may each have a local
// named f. A local can even hide the class: with A A = a, the name A.f reads the field of the
// object held in the local.
TEST(Javajast, ResolvesNamesAsJavaDoes) {
  for (const auto& [body, result] : Table{
           {"{ int s; s = f; } s = s;", "{ t1 = this.f; s = t1; } A.s = A.s;"},
           {"{ int f = 1; } { int f = 2; } f = 3;", "{ f = 1; } { f = 2; } this.f = 3;"},
           {"{ A next = a; } next.f = 1;", "{ next = a; } t1 = this.next; t1.f = 1;"},
           {"A A = a; s = A.f;", "A = a; t1 = A.f; A.s = t1;"},
       })
    EXPECT_EQ(flattened(body), result);
}

// Each shorthand becomes assertions followed by one assumption of what they establish. For cases
// p, q the assertions are that one case holds and that each case implies the goal, and all of them
// carry the label and the from part; the goal is then assumed. A witness replaces only the first
// bound variable in the assertion, and the assumption keeps the original formula. A contradiction
// asserts p and its negation, and assumes False.
TEST(Javajast, ExpandsProofShorthands) {
  for (const auto& [comment, result] : Table{
           {R"(cases p, q for L: "g" from h)",
            R"~(/*:assert L: "(p | q)" from h;*/ /*:assert L: "(p-->g)" from h;*/ )~"
            R"~(/*:assert L: "(q-->g)" from h;*/ /*:assume "g";*/)~"},
           {R"(showedcase 0 of "p | q")", R"~(/*:assert "q";*/ /*:assume "(p | q)";*/)~"},
           {R"(showedcase 0 of "p | q | r")", R"~(/*:assert "q";*/ /*:assume "((p | q) | r)";*/)~"},
           {R"(showedcase 1 of "p | q | r")", R"~(/*:assert "r";*/ /*:assume "((p | q) | r)";*/)~"},
           {R"(witness t for "EX u v. P u v")",
            R"~(/*:assert "(EX v. (P t v))";*/ /*:assume "(EX u v. (P u v))";*/)~"},
           {R"(contradiction "p")",
            R"~(/*:assert "p";*/ /*:assert "(~p)";*/ /*:assume "False";*/)~"},
       }) {
    // The plain assignment after the comment shows that the expansion stands before the next
    // statement, and it is what must remain when proof statements are turned off.
    const std::string body = "/*: " + comment + " */ s = 0;";
    EXPECT_EQ(flattened(body), result + " A.s = 0;");
    // The setting is changed for the second expectation only. It is restored at the end of each
    // round, and the next row needs that, since it first expects the full expansion.
    const ScopedValue off(CmdLine::proof_statements, false);
    EXPECT_EQ(flattened(body), "A.s = 0;");
  }
}

// A row gives just a part of the expected message, and that part may come from a warning or from a
// failure. The octal literal 020000000000 is 2 times 8 to the 10th, which is 2147483648, one more
// than the largest int; the decimal one with twenty digits does not even fit in 64 bits.
TEST(Javajast, RefusesStatementsThatItCannotModel) {
  // Shared by the rows in which a comment is the direct body of an if, an else or a while, also
  // behind a label or inside another such statement. An empty statement after a proof comment is
  // accepted, as the last row of FlattensInOrderOfEvaluation shows.
  const std::string comment_as_body = "A specification comment stands for the body";
  for (const auto& [body, message] : Table{
           {"for (;;) {}",
            "Unexpected statement(statement in method A.m): for statements are not supported"},
           {"do {} while (b);", "do statements are not supported; write a while loop"},
           {"switch (x) {}", "switch statements are not supported; write if statements"},
           {"while (b) continue;",
            "line 1: Unexpected statement(statement in method A.m): continue"},
           {"class L {}", "line 1: Unexpected statement(statement in method A.m): classes inside"},
           {"f++;",
            "line 1: ignored unexpected expression as statement(statement in method A.m): ++ and "
            "--"},
           {"new A();", "expression as statement(statement in method A.m): an object that no"},
           {"f += 1;", "Assignment operator '+=' found."},
           {"f = --s;", "++ and -- operators not supported"},
           {"f = s = 1;", "Found assignment that is not a standalone statement."},
           {"f = x << 1;", "Don't know how to type infix operator <<"},
           {"f = 020000000000 + 1;", "Unknown type of literal 020000000000"},
           {"f = 99999999999999999999 + 1;", "Unknown type of literal 9999"},
           {"while (b) break;", "This use of break statement not supported"},
           {"a.next.h(1, 2);", "line 1, in method A.m: Method call a.next.h has at least three"},
           {"p = new A() {};",
            "line 1, in method A.m: Unrecognized expression: anonymous classes are not supported"},
           {"p = A.class;", "Unrecognized expression: class literals are not supported"},
           {"s = p.g();", "line 1: the static method A.g is called through an object; write A.g"},
           {"p = new /*: encap */ A();", "not allowed in new statement"},
           {"x = 1;", "line 1: the parameter 'x' of A.m is assigned; assign a local copy instead"},
           {"{ int y; } y = 1;", "line 1: Unknown assignable variable 'y' in a method of class A"},
           {"{ int y; } f = y;", "Unknown non-dotted variable or classname y"},
           {"{ A y; } { A[] y; }", "Local variable y is declared as A and as A[]"},
           {"try {} finally {}", "in method A.m: finally is not supported"},
           {"if (b) /*: proof */ s = 1;", comment_as_body},
           {"if (b) ; else l: /*: proof */ {}", comment_as_body},
           {"l: if (b) while (b) /*: proof */ /*: proof */ ;", comment_as_body},
           {R"(/*: invariant "p" */)", "Warning: file T.java, line 1: Unexpected annotation"},
           {R"(/*: showedcase 1 of "p | q" */)",
            "Warning: file T.java, line 1: Showedcase has incorrect index: 1"},
           {"all.length = 0;",
            "Readonly restriction violated in A.m ( Array.length is readonly )."},
       })
    EXPECT_THAT(messages(in_method(body)), HasSubstr(message));
}

/// A refused statement is told at its line and left out with what it computed, and the rest of
/// the method is converted, so that -resilient goes on from there.
TEST(Javajast, LeavesOutEachRefusedStatement) {
  // The last member is what stays of the refused statement itself. It is empty by default, because
  // a simple statement goes away completely; only a loop or an if leaves its frame.
  struct Row {
    std::string body, message, kept = "";
  };
  for (const auto& [body, message, kept] : std::initializer_list<Row>{
           {"x = 1;", "the parameter 'x' of A.m is assigned"},
           {"f += 1;", "Assignment operator '+=' found."},
           {"f = s++ + 1;", "++ and -- operators not supported"},
           {"f = next.f << 1;", "Don't know how to type infix operator <<"},
           {"f = 0x10;", "Unknown type of literal 0x10"},
           {"f = (s = 3) + 1;",
            "in method A.m: Found assignment that is not a standalone statement"},
           {"p = new A() {};", "in method A.m: Unrecognized expression: anonymous classes"},
           {"f = a.next.h(1, 2);", "Method call a.next.h has at least three components."},
           {"p = new Z();", "in method A.m: an object of Z is created, but Z is not a class"},
           {"f = s.f;", "in method A.m: the field f of an int is named, but int is not a class"},
           {R"(/*: assume P "b" */)", "line 1: Syntax error while parsing specification"},
           {"while (b) break;", "This use of break statement not supported",
            "while (true) { { } if (!b) break; { } } "},
           {"if (b) { s = 2; } else { s = y; }", "Unknown non-dotted variable or classname y",
            "if (b) { { A.s = 2; } } else { { } } "},
       }) {
    std::string result;
    // Nothing here catches a Failure, unlike in messages, so the conversion has to return normally
    // for the result to be set. The assignment added after the row's statement must survive the
    // refusal.
    const std::string output = test::output_of([&] { result = flattened(body + " s = 1;"); });
    // The whole text is compared, so a leftover temporary would be noticed: f = next.f << 1 must
    // not leave the read of next behind. The texts in kept end with a space because the last
    // assignment follows directly.
    EXPECT_EQ(result, kept + "A.s = 1;") << body;
    EXPECT_THAT(output, HasSubstr("file T.java, line 1")) << body;
    EXPECT_THAT(output, HasSubstr(message)) << body;
  }
}

// Where two declarations conflict, a line break between them shows which one is blamed: the second
// of two overloads, but the first class of an inheritance cycle. Several rows need more than one
// level of inheritance, for example C.m overriding A.m through a class B that does not declare m,
// or a field named Foo inherited from B that hides the class Foo.
TEST(Javajast, RefusesDeclarationsThatItCannotModel) {
  for (const auto& [text, message] : Table{
           {"class A { void m() {}\n void m(int x) {} }",
            "file T.java, line 2: Overloaded method A.m"},
           {"class A { A() {} A(int x) {} }", "Overloaded method A.A"},
           {"class A {} interface A {}",
            "Warning: file T.java, line 1: Class or interface A is declared more than once."},
           {"class A extends B {}\n class B extends A {}",
            "file T.java, line 1: Cyclic inheritance involving class A"},
           {"class A {\n Z m() { return null; } }",
            "Warning: file T.java, line 2: the class Z is not declared; Vanto knows only the "
            "classes of the program"},
           {"class A {}\n class B extends Z {}",
            "Warning: file T.java, line 2: The superclass Z of B is not declared"},
           {"interface I {}\n class B extends I {}",
            "Warning: file T.java, line 2: Class B extends the interface I; a class implements "
            "one"},
           {"class A { void m() {} } class B extends A {} class C extends B { void m() {} }",
            "Warning: file T.java, line 1: Method C.m overrides A.m"},
           {"class Object { void m() {} } class A { void m() {} }", "A.m overrides Object.m"},
           {"class A { static void m(A a) {} } class B extends A { static void m(B b) {} }",
            "Warning: file T.java, line 1: Method B.m overloads A.m"},
           {"class A { int f; } class B extends A { static int f; }",
            "Warning: file T.java, line 1: Static field B.f hides the instance field A.f"},
           {"class A { int f; A() { f = 1; } } class B extends A { B() {} }",
            "line 1: Constructing B runs the constructor of its superclass A"},
           {"class A { void A() {} }", "line 1: Method A.A would be taken for a constructor"},
           {"class Foo { static int s; } class Bar { int s; } class B { Bar Foo; } "
            "class C extends B { int m() { return Foo.s; } }",
            "Unknown non-dotted variable or classname Foo"},
           {"class A {\n int x = 1 + 1; }",
            "file T.java, line 2: Complex field initializers not supported: at field x."},
           {"class A { int m() {\n return 0x10; } }",
            "file T.java, line 2: Unknown type of literal 0x10"},
           {"class A {\n static int x = 0x10; }",
            "file T.java, line 2: Unknown type of literal 0x10: at field x. Error in class A."},
           {"class A { static {} }", "Static initializers not supported Error in class A."},
           {"class A {\n public /*: redonly */ int g; }",
            "Warning: file T.java, line 2: Syntax error while parsing specification ' redonly '"},
           {"class A { void m(\n /*: encap + */ A p) {} }",
            "Warning: file T.java, line 2: Unrecognized token '+'; a formula is written between "
            "double quotes, in the annotation ' encap + '"},
           {"class A {\n class B {} }",
            "file T.java, line 2: Inner classes not supported: inner class B. Error in class A."},
           {"class A { volatile int x; }",
            "file T.java, line 1: Unsupported modifier 'volotile' (variable A.x)"},
           {"class A { private /*: readonly */ int x; }", "Readonly variable must be public"},
           {"class A { public /*: claimedby B */ static int x; }",
            "Static variable cannot be owned"},
           {R"(class A { /*: ensures "p" */ })",
            "Warning: file T.java, line 1: Found standalone contract"},
           {R"(class A { /*: assert "p" */ })",
            "Warning: file T.java, line 1: Unexpected annotation"},
           // The user's words are cut, and the message goes on after them.
           {"class A { /*: assert \"" + std::string(600, 'p') + "\" */ }",
            "characters)Error in class A.\n"},
           {"interface I { int X = 1; }", "Field modifiers incorrect"},
           {"interface I { /*: specvar v :: int */ }",
            "Warning: file T.java, line 1: Private specvar in interface"},
           {"class A { public /*: readonly */ static int s; } class B { void m() { A.s = 1; } }",
            "Warning: file T.java, line 1: Readonly restriction violated in B.m ( A.s is readonly "
            ")."},
           // At the assignment, not at the method's header.
           {"class A { public /*: readonly */ int f; } class B { void m(A a) { int x = 1;\n"
            " a.f = x; } }",
            "Warning: file T.java, line 2: Readonly restriction violated in B.m ( A.f is readonly "
            ")."},
       })
    EXPECT_THAT(messages(text), HasSubstr(message));
}

// The whole output is compared, so the type must be told exactly once although it is used again.
// In the first row n = n reads and writes a field of type long and adds no second warning, and in
// the second row d + d is silent after the parameter was refused.
TEST(Javajast, RefusesTypesThatItCannotModelOnceWhereTheyAreMet) {
  for (const auto& [text, message] : Table{
           {"class A {\n long n; void m() { n = n; } }",
            "*** Warning: file T.java, line 2: the type long is not supported; use int\n"},
           {"class A { void m(\n double d) { double e = d + d; } }",
            "*** Warning: file T.java, line 2: floating-point numbers are not supported\n"},
           {"class A { void m() {\n String s; s = null; } }",
            "*** Warning: file T.java, line 2: the class String is not declared; Vanto knows only "
            "the classes of the program\n"},
           {"class A { static String s() { return null; } void m() {\n s(); } }",
            "*** Warning: file T.java, line 2: the class String is not declared; Vanto knows only "
            "the classes of the program\n"},
           {"class A { void m() {\n var x = new A(); } }",
            "*** Warning: file T.java, line 2: var is not supported; write the type of the "
            "local\n"},
           {"class A { java.util.List l; }",
            "*** Warning: file T.java, line 1: the class java.util.List is not declared; Vanto "
            "knows only the classes of the program\n"},
           {"class A { int m(int[] a) {\n return a[0] + a[1]; } }",
            "*** Warning: file T.java, line 2: arrays of int are not supported; their elements are "
            "objects\n"},
           {"class A { void m(boolean[] a) { a[0] = true; } }",
            "*** Warning: file T.java, line 1: arrays of boolean are not supported; their elements "
            "are objects\n"},
           {"interface I { int n(); } class A { int m(I i) {\n return i.n(); } }",
            "*** Warning: file T.java, line 2: calls through an interface are not supported: n of "
            "interface I\n"},
       })
    EXPECT_EQ(messages(text), message) << text;
}

// One wrong value must give one warning and nothing that follows from it, so the whole output is
// compared. Some rows assign to the parameter b, which is refused elsewhere for other parameters,
// but here only the wrong type is told. The target is named as written, as in p or A.p, except
// that a field reached through an object gets its class, so a.f is told as A.f.
TEST(Javajast, TellsAValueOfTheWrongTypeAtItsStatement) {
  // These bodies all stand in A.m on the first line, so the common start of the message is added
  // below. The rows give only what differs.
  for (const auto& [body, message] : Table{
           {"s = b;", "the value assigned to s is a boolean, but s is an int"},
           {"s = null;", "the value assigned to s is null, but s is an int"},
           {"p = 3;", "the value assigned to p is an int, but p is an A"},
           {"A.p = x;", "the value assigned to A.p is an int, but A.p is an A"},
           {"a.f = b;", "the value assigned to A.f is a boolean, but A.f is an int"},
           {"boolean c = 0;", "the initial value of c is an int, but c is declared a boolean"},
           {"all[0] = x;",
            "the value stored in an array is an int, but its elements are each an A"},
           {"all[b] = a;", "the index is a boolean, but an index is an int"},
           {"p = all[a];", "the index is an A, but an index is an int"},
           {"if (x) s = 1;", "the condition of if is an int, but it must be a boolean"},
           {"while (a) {}", "the condition of while is an A, but it must be a boolean"},
           {"s = x ? 1 : 2;", "the condition of ?: is an int, but it must be a boolean"},
           {"b = !x;", "the operand of ! is an int, but ! takes a boolean"},
           {"s = -b;", "the operand of - is a boolean, but - takes an int"},
           {"s = x + b;", "an operand of + is a boolean, but + takes an int"},
           {"b = a < x;", "an operand of < is an A, but < takes an int"},
           {"b = b || x > 0 && s;", "an operand of && is an int, but && takes a boolean"},
           {"b = x == a;", "the operands of == are an int and an A, which cannot be compared"},
           {"b = b != 1;", "the operands of != are a boolean and an int, which cannot be compared"},
           {"h(b, 1);", "argument 1 of A.h is a boolean, but its parameter k is an int"},
           {"a.h(1, a);", "argument 2 of A.h is an A, but its parameter l is an int"},
           {"h(1);", "A.h takes 2 arguments, but is given 1"},
           {"s = A.g(x);", "A.g takes 0 arguments, but is given 1"},
           {"return 1;", "a value is returned, but A.m returns none"},
       })
    EXPECT_EQ(messages(in_method(body)),
              "*** Warning: file T.java, line 1, in method A.m: " + message + "\n")
        << body;
  // These rows need a return type, a constructor, a subclass or a class named as a library one,
  // which the fixed class A does not offer. Each is a whole program and names its own line and
  // method, since the method at fault may be B.m.
  for (const auto& [text, message] : Table{
           {"class A { int m() {\n return false; } }",
            "line 2, in method A.m: the value returned is a boolean, but A.m returns an int"},
           {"class A { int m() {\n return; } }",
            "line 2, in method A.m: no value is returned, but A.m returns an int"},
           {"class A { A(int x, boolean b) {} void m() {\n A a = new A(1, 2); } }",
            "line 2, in method A.m: argument 2 of A.A is an int, but its parameter b is a boolean"},
           {"class A {} class B extends A { void m(A a) {\n B b = a; } }",
            "line 2, in method B.m: the initial value of b is an A, but b is declared a B"},
           {"class A {} class B { void m(A a) {\n B b = a; } }",
            "line 2, in method B.m: the initial value of b is an A, but b is declared a B"},
           {"class A { void m(A[] all) {\n A a = all; } }",
            "line 2, in method A.m: the initial value of a is an A[], but a is declared an A"},
           {"class Object {} class A { void m(Object o) {\n A[] all = o; } }",
            "line 2, in method A.m: the initial value of all is an Object, but all is declared an "
            "A[]"},
           {"class Object {} class A { void m(int[] n) {\n Object[] all = n; } }",
            "line 2, in method A.m: the initial value of all is an int[], but all is declared an "
            "Object[]"},
           // A class of the program named Integer is not the one that Java boxes an int into.
           {"class Integer {} class A { int m(Integer j) {\n int x = j; return x; } }",
            "line 2, in method A.m: the initial value of x is an Integer, but x is declared an "
            "int"},
           {"class Integer {} class A { void m(int x) {\n Integer i = x; } }",
            "line 2, in method A.m: the initial value of i is an int, but i is declared an "
            "Integer"},
       })
    EXPECT_EQ(messages(text), "*** Warning: file T.java, " + message + "\n") << text;
}

TEST(Javajast, RefusesAJavaStatementInAProofBlockAtItsLineAsWritten) {
  // The text is left open so that the body and its end can be added. The variable x is a local,
  // not a parameter, because assigning to a parameter would be refused for that reason alone.
  const std::string method = "class A { static int g() { return 0; } int m() { int x = 1; ";
  // A refusal quotes the whole statement with its type and initial value, and gives its own line,
  // not that of the block. A declaration without an initial value runs nothing and is allowed in
  // the block.
  for (const auto& [body, message] : Table{
           {"{ /*: proof */\n x = 2; /*: noteThat \"True\" */ }",
            "line 2, in method A.m: the statement x = 2; runs the program in a proof block"},
           {"{ /*: pickAny y::int */ {\n int z = g(); } /*: noteThat \"True\" */ }",
            "line 2, in method A.m: the statement int z = g(); runs the program in a proof block"},
           // Outside the block, and Java's statements that do not run the program.
           {"{ /*: proof */ int y; /*: noteThat \"True\" */ }\n x = 2;", ""},
       }) {
    const std::string output = messages(method + body + " return x; } }");
    // An accepted body needs its own check, because searching for an empty string would succeed in
    // any output.
    if (message.empty())
      EXPECT_EQ(output, "") << body;
    else
      EXPECT_THAT(output, HasSubstr("Warning: file T.java, " + message)) << body;
  }
}

/// A program of judged_by_javac.txt, with what javac said of it and, where javac takes it, what
/// Vanto does not model in it; and the twin that it is, if javac-twins wrote it.
struct Judged {
  // The first two hold either a text of the form line N: reason or, for javac, the word taken. The
  // line counts from the first line of text, since the header lines are not part of it.
  std::string javac, unmodelled, twin, text;
};

// Cuts the file into programs. Each starts with a javac line, may have further header lines, and
// then has Java text up to the next javac line. Lines before the first javac line are dropped.
std::vector<Judged> judged_by_javac() {
  std::vector<Judged> programs;
  for (const std::string& line : Util::split_by(
           "\n", Util::read_file(test::source_path("tests/unit/jast/judged_by_javac.txt")))) {
    // The header lasts until the first line of text has been stored, and even an empty line ends
    // it. After that, a comment that looks like a header line is kept as Java text. Only the javac
    // line is recognized everywhere, as it starts a new program.
    const bool header = !programs.empty() && programs.back().text.empty();
    if (line.starts_with("// javac: "))
      programs.push_back({.javac = line.substr(10)});
    else if (header && line.starts_with("// unmodelled: "))
      programs.back().unmodelled = line.substr(15);
    else if (header && line.starts_with("// twin: "))
      programs.back().twin = line.substr(9);
    else if (!programs.empty())
      programs.back().text += line + "\n";
  }
  return programs;
}

/// "line N" of "line N: what javac or Vanto says".
std::string line_of(const std::string& judgement) {
  // A text without a colon is returned whole, because find then gives the largest position and
  // substr stops at the end.
  return judgement.substr(0, judgement.find(':'));
}

// There are three outcomes. What javac refuses must be refused at the same line; what javac takes
// but is marked as unmodelled must be told as not supported at the marked line; anything else must
// pass without a message.
TEST(Javajast, JudgesTypesAsJavacDoes) {
  const std::vector<Judged> programs = judged_by_javac();
  // A file that was cut short or split wrongly would leave few programs or none, and the loop
  // would then succeed without checking much. The assertion ends the test in that case.
  ASSERT_GE(programs.size(), 20u);
  for (const Judged& program : programs) {
    SCOPED_TRACE(program.twin);
    // The real library classes are used here, and a program that converts without a warning is
    // also translated. An expected empty output therefore covers both steps.
    const std::string output = messages(program.text, convert_with_library);
    if (program.javac != "taken") {
      // Refused at javac's line, and there first.
      EXPECT_THAT(output, testing::ContainsRegex("Warning: file T.java, " + line_of(program.javac) +
                                                 "[,:]"))
          << program.text << output;
      // Both searches give the first position, one for a warning at whatever line and one for a
      // warning at javac's line. If they are equal, no warning about another line was given before
      // it.
      EXPECT_EQ(output.find("Warning: file T.java, line "),
                output.find("Warning: file T.java, " + line_of(program.javac)))
          << program.text << output;
    } else if (!program.unmodelled.empty()) {
      const std::string what = program.unmodelled.substr(program.unmodelled.find(": ") + 2);
      EXPECT_THAT(output, testing::ContainsRegex("Warning: file T.java, " +
                                                 line_of(program.unmodelled) + "[,:]"))
          << program.text << output;
      EXPECT_THAT(output, HasSubstr(what)) << program.text;
      EXPECT_THAT(output, HasSubstr("not supported")) << program.text;
    } else {
      EXPECT_EQ(output, "") << program.text;
    }
  }
}

// Most programs here are close relatives of rows that are refused above. A private method is not
// overridden, an inherited constructor matters only when the subclass writes its own and the
// inherited one does more than hold proof comments, and a readonly field may be assigned in a
// subclass of its class. Foo.s is the static field here because B has no field named Foo. A
// declared Array, var or String is the user's own class.
TEST(Javajast, AcceptsWhatOnlyResemblesARefusal) {
  for (const char* text : {
           "interface I {} class A { I i; void m(I j, A[] as, A[][] o) { A[] bs = as; } }",
           "class A { int[] a; int m() { int[] b = new int[3]; a = b; return b.length; } }",
           "class A { private void m() {} } class B extends A { void m() {} }",
           "class A { static void m() {} } class B extends A { static void m() {} }",
           "class A { A() { /*: proof */ } } class B extends A { B() {} }",
           "class A { int f; A() { f = 1; } } class B extends A {}",
           "interface I { void m(); } class A implements I { public void m() {} }",
           "class A { public /*: readonly */ int f; } class B extends A { void m() { this.f = 1; } "
           "}",
           "class Array { int length; } class B { void m(Array a) { a.length = 1; } }",
           "class Foo { static int s; } class B {} class C extends B { int m() { return Foo.s; } }",
           "class var {} class A { static int s = 010; void m() { var x = new var(); } }",
           "class E extends Exception { String m() { return null; } }",
           // Java's widenings, and its casts.
           "class Object {} class A { A f; void m(A[] as, boolean b) { A a = null; f = null; "
           "Object o = as; o = a; as[0] = null; o = b ? a : null; boolean c = a == null && o != a; "
           "} }",
           "class A {} class B extends A { B f; A m(B b) { A a = b; a = f; a = new B(); return b; "
           "} }",
           "interface I {} class A implements I { void m(I j, A b) { A a = (A) j; I i = b; } }",
           "class String {} class A { String m(int x, String s) { return s + x; } }",
       })
    EXPECT_EQ(messages(text), "") << text;
}

// Members come out grouped by kind, and within a kind in the reverse of their order in the text:
// e, d, c, b, a becomes a to e, and the interfaces and definitions turn round too. A Java member
// without an access modifier is shown as public, but a specification variable or invariant without
// one as private.
TEST(Javajast, SortsMembersByKind) {
  const std::string text = R"(
      interface I extends J, K { /*: public specvar v :: int */ int m(); }
      class A extends B implements I, J {
        private static int e; static int d; private int c;
        /*: invariant "p"; public vardefs "v == c" "w == d"; static specvar w :: int */
        public /*: claimedby B */ int b; public /*: readonly */ int a;
        private A() /*: ensures "p" */ {}
      })";
  // The two parts are looked for separately, so the order in which the class and the interface are
  // printed does not matter.
  EXPECT_THAT(
      shown(convert(text, {.classes = {"B"}}).program),
      testing::AllOf(
          HasSubstr("class A extends B implements J, I { public /*:readonly*/ int a; "
                    "public /*:claimedby B*/ int b; private int c; public static int d; "
                    R"(private static int e; /*:private static specvar w :: "int";*/ )"
                    R"(/*:public vardefs "w == d";"v == c";*/ /*:private invariant "p"*/ )"
                    R"(private A() /*:  ensures "p"; */ { ; } })"),
          HasSubstr(
              R"(interface I extends K, J { /*:public specvar v :: "int";*/ public int m())")));
}

// The number of assumptions tells which bodies were converted. The method m yields two, one for
// its assume and one for throw null, and n yields one for its catch, so the whole class gives 3
// and m alone gives 2.
TEST(Javajast, ConvertsOnlyTheSelectedBodiesUnlessInterpreting) {
  const std::string text = R"(class A { void m() { /*: assume "p" */ throw null; }
                                        void n() { try {} catch (E e) {} } })";
  // Selects by class and method name. The same task is used before and after the interpreter
  // setting changes, so that setting alone explains the different count.
  const Common::Task only_m{.methods = {{"A", "m"}}};
  EXPECT_THAT(convert(text).task.classes, ElementsAre("A", "Array"));
  EXPECT_EQ(convert(text).assume_count, 3);
  EXPECT_EQ(convert(text, only_m).assume_count, 2);

  // Holds until the test ends, so the expectations for normal runs have to come first. When
  // interpreting, the selection is ignored and n is converted as well, and the returned task lists
  // no classes.
  const ScopedValue interpreting(CmdLine::interpret, true);
  EXPECT_EQ(convert(text, only_m).assume_count, 3);
  EXPECT_TRUE(convert(text, only_m).task.classes.empty());
}

// The counts are printed during conversion, so they are read from the captured output like the
// warnings. The program has one method with an if, a loop and three proof statements, two of them
// notes, of which one has a from part.
TEST(Javajast, CountsTheConstructsOfTheUsersClasses) {
  const ScopedValue counting(CmdLine::print_counts, true);
  const std::string output = messages(R"(class A { /*: specvar v :: int; inv "p" */
      void m(boolean b) { if (b) return; else while /*: inv "p" */ (b) {
        /*: note "p"; note "p" from q; showedcase 0 of "p | q" */ } } })");
  // The same numbers are printed twice, as a readable list and as one table row whose cells are
  // separated by ampersands and which ends in two backslashes. The pair for the notes, 2 with 1 in
  // parentheses, must agree in both.
  EXPECT_THAT(output, HasSubstr("\n2\tnote Statements (1 containing from)\n"));
  EXPECT_THAT(output, HasSubstr(" & 1 & 6 & 1 & 0 & 1 & 1 & 2 (1) & 0 & 0 & 0 & 0 & 0 & 0 & 0 & 0 "
                                "& 0 & 1 & 0 & 0 \\\\\n"));
}

}  // namespace
}  // namespace vanto
