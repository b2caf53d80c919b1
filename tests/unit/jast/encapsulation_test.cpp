/*
 * Runs the encapsulation analysis on small Java programs and judges it by the text it prints. Each
 * case supplies members that are pasted into the same class C, and the helper turns a thrown
 * failure into output with a closing marker. An accepted class therefore gives an empty report,
 * while a refused one gives its reason followed by the marker. The first test lists uses that keep
 * the encapsulated objects inside, the second lists ways in which they get out or in which an
 * encapsulated method touches something outside.
 */
#include "ast/encapsulation/encapsulation.h"

#include <gmock/gmock.h>

#include "support/output.h"
#include "support/translation.h"
#include "util/messages.h"

namespace vanto {
namespace {

/// What the analysis says of a class with these members; it ends in "[refused]" after a failure.
std::string report(const std::string& members) {
  // The members follow rep and shared inside C, so a case can use both fields, and the class N,
  // without declaring them.
  const Ast::Program program = test::translated(R"(
    class N { public N next; public int key; }
    class C { private /*: encap */ N rep; private static N shared; )" +
                                                members + " }");
  return test::output_of([&] {
    // The failure is caught inside the capture, so that its message joins the captured text
    // instead of ending the test.
    try {
      Encapsulation::encapsulation_analysis(program);
    } catch (const Failure& failure) {
      Util::voice().amsg(failure.message() + "[refused]");
    }
  });
}

TEST(Encapsulation, AcceptsWhatKeepsItsObjects) {
  for (const char* members : {
           "int m() { N n = new N(); rep = n; n = rep; return n.key; }",
           "private /*: encap */ void a(/*: encap */ N n) { n.key = 1; rep = n; }"
           "private /*: encap */ void b() { C c = new C(); a(rep); }",
           "String m() { return \"abc\"; }",
           R"(/*: private encap specvar s :: obj; vardefs "s == rep" */)",
           R"(/*: private encap ghost specvar s :: objset */)",
       })
    EXPECT_EQ(report(members), "") << members;
}

// The case with the loop needs three passes to leak: the first puts rep into b, the second moves
// it to a, the third stores it in shared. One look at the body in order would miss it, so the
// analysis has to carry its facts around the loop.
TEST(Encapsulation, RefusesEachWayOut) {
  const struct {
    const char* members;
    const char* message;
  } cases[] = {
      {"N m() { return rep; }", "Field C.rep is declared encap but tmp_"},
      {"void m(N n) { rep = n; }", "Field C.rep is declared encap but n is not encapsulated."},
      {"void m(N n) { N a = null; N b = null; while (n != null) { shared = a; a = b; b = rep; } }",
       "Field C.rep is declared encap but"},
      {"void m(Object[] a) { a[0] = rep; }", "Field C.rep is declared encap but"},
      {"void m(C c) { c.rep = null; }", "accessed through unencapsulated object c."},
      {"private void m(/*: encap */ N n) { shared = n; }", "Encapsulated parameter n may escape."},
      {"private void a(/*: encap */ N n) {} void m(N x) { a(x); }",
       "Parameter n is declared encap but argument x is not encapsulated."},
      {"public void m(/*: encap */ N n) {}", "Public method m takes encapsulated parameter n"},
      {"private /*: encap */ void m(N n) { n.key = 1; }", "m modifies unencapsulated obj."},
      {"private /*: encap */ void m(N[] a) { a[0] = null; }", "m modifies unencapsulated array."},
      {"private /*: encap */ void m() { shared = null; }", "m modifies static field C.shared."},
      {"private /*: encap */ void m() { N n = new N(); }", "m allocates objects of type N."},
      {"void a() {} private /*: encap */ void m() { a(); }", "m calls unencapsulated method a."},
      {"private /*: encap */ void m(C c) { c.m(c); }", "m calls m on c."},
      {"private /*: encap */ C self;", "the same type as the owning class C."},
      {R"(/*: public encap specvar s :: objset; vardefs "s == Object.alloc" */)",
       "specvar C.s may not be encapsulated."},
      {R"(/*: private encap specvar s :: obj; vardefs "s == shared..N.next" */)",
       "specvar C.s may not be encapsulated."},
  };
  // Both conditions matter: the fragment shows that the refusal has the expected reason, and the
  // ending shows that the analysis stopped with a failure rather than a mere warning.
  for (const auto& [members, message] : cases)
    EXPECT_THAT(report(members),
                testing::AllOf(testing::HasSubstr(message), testing::EndsWith("[refused]")))
        << members;
}

}  // namespace
}  // namespace vanto
