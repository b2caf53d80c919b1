// The translation into the intermediate form, with what reads its result: resolution, the
// collections of variables, the background axioms and the printer.
#include <gmock/gmock.h>

#include <set>

#include "ast/background.h"
#include "ast/command_walk.h"
#include "ast/definition_checks.h"
#include "ast/lookup.h"
#include "ast/print_ast.h"
#include "ast/sast/sast.h"
#include "ast/variables.h"
#include "form/decorations.h"
#include "support/formulas.h"
#include "support/output.h"
#include "support/settings.h"
#include "support/translation.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto {
namespace {

using namespace AstUtil;
using test::formula;
using test::formulas;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::UnorderedElementsAre;

/// Translates a program that must draw no warning.
Ast::Program accepted(const std::string& java) {
  // The program is declared outside the capture so that it outlives the lambda. A warning marks
  // the test as failed but lets it go on, whereas a thrown Failure is not caught here and ends the
  // test.
  Ast::Program program;
  EXPECT_EQ(test::output_of([&] { program = test::translated(java); }), "") << java;
  return program;
}

/// The warnings and failures that translating the program gives.
std::string complaints(const std::string& java) {
  // A failure is printed after the warnings that came before it, so a caller can search one string
  // without knowing whether a mistake was warned of or thrown.
  return test::output_of([&] {
    try {
      test::translated(java);
    } catch (const Failure& failure) {
      Util::voice().amsg(failure.message());
    }
  });
}

// The lookup relies on the convention that the method under test is called m and stands in class
// C. The result is a reference, so the program has to outlive its use.
const Ast::ProcDef& method_m(const Ast::Program& program) {
  return must_find_proc("m", must_find_im("C", program));
}

// Types go first and comments second, on both sides of a comparison, so that formulas count as
// equal when they differ just in such decorations.
Form bare(Form f) { return FormUtil::remove_comments(FormUtil::strip_types(f)); }

/// The labels of the assertions in the body, and the kinds of its other basic commands but for the
/// assumptions and the assignments to temporaries.
std::string outline(const Ast::Command& body) {
  std::vector<std::string> steps;
  for (const Ast::Basic* cell : find_all<Ast::Basic>(body)) {
    const Ast::Command c = *cell;
    const auto* assign = c.as<Ast::VarAssign>();
    // The order of the branches decides what is shown. An assignment to a temporary fails the
    // third test and falls through, which is why the last branch has to exclude assignments again;
    // otherwise temporaries would appear under their kind name.
    if (const auto* assertion = c.as<Ast::Assert>()) {
      steps.push_back(assertion->label);
    } else if (const auto* call = c.as<Ast::ProcCall>()) {
      steps.push_back(call->header->name.str() + (call->external ? " external" : " internal"));
    } else if (assign && !Javajast::is_tmp(assign->target.name)) {
      steps.push_back(assign->target.name.str() + " :=");
    } else if (!assign && !c.is<Ast::Assume>()) {
      steps.emplace_back(kind_name(cell->command));
    }
  }
  return Util::join(", ", steps);
}

std::string outline_of(const std::string& statement) {
  // The translated program is a temporary that lives until the end of the full expression. That is
  // long enough, because outline returns a string of its own and keeps no reference to the body.
  return outline(method_m(accepted(R"(
    class D { public static Object shared; public D next; public D(int n) {} }
    class C {
      public Object open; private Object closed; public static Object global;
      /*: ghost specvar g :: int; static ghost specvar s :: int; */
      private void helper(Object o) {}
      private static void util() {}
      public static void service() {}
      public void m(D d, Object o, Object[] a, int i) { )" +
                                   statement + " } }"))
                     .body);
}

// The outlines pin the order as well as the presence of checks. In i / i + i % i + i % 2, the two
// divisors i give a check each and the constant 2 gives none, while the constant 0 in the next
// case is still checked. C declares no constructor, so new C() shows an allocation alone, whereas
// new D(i) is followed by a call of D's constructor.
TEST(Statements, CheckWhatCouldThrowFirst) {
  const std::pair<const char*, const char*> cases[] = {
      {"closed = open;", "C.closed :="},
      {"d.next = d.next;", "NullCheckFieldD_next, ObjNullCheck, D.next :="},
      {"a[i] = a[0];",
       "ReadArrayBoundsCheck, ArrayNullCheck, WriteArrayBoundsCheck, Array.arrayState :="},
      {"int k = i / i + i % i + i % 2;", "division by zero, division by zero, k :="},
      {"int k = i % 0;", "division by zero, k :="},
      {"D.shared = (C) o;", "TypecastIntoC, D.shared :="},
      {"global = new C();", "Alloc, C.global :="},
      {"global = new D(i);", "Alloc, D external, C.global :="},
      {"global = new D[i];", "NegativeArraySizeCheck, ArrayAlloc, C.global :="},
      {"helper(o); util(); service();",
       "this_NotNullCheck, helper internal, util internal, service external"},
      {R"(/*: g := "1"; s := "2"; "o..g" := "3"; track("s"); */)", "C.g :=, C.s :=, C.g :=, Hint"},
  };
  for (const auto& [statement, expected] : cases) EXPECT_EQ(outline_of(statement), expected);
}

TEST(Statements, KeepHiddenObjectsInside) {
  // The policy is on until the end of the test, when the destructor puts the former value back, so
  // that the tests run afterwards are not affected.
  ScopedValue policy(CmdLine::hidden_policy, true);
  // Storing o in the private field closed needs no further check, but the public field, the static
  // fields, the array and the argument of helper do. Passing null to helper gives no such check,
  // since there is no object to hide.
  const std::pair<const char*, const char*> cases[] = {
      {"closed = o;", "C.closed :="},
      {"open = o;", "objectHiddenInNonPrivateFieldAssignment, C.open :="},
      {"global = o;", "obj should not be hidden, C.global :="},
      {"D.shared = o;", "obj should not be hidden, D.shared :="},
      {"a[i] = o;",
       "ArrayNullCheck, objectHiddenInArray[i]Assignment, WriteArrayBoundsCheck, "
       "Array.arrayState :="},
      {"helper(null); helper(o);",
       "this_NotNullCheck, helper internal, this_NotNullCheck, obj should not be hidden, "
       "helper internal"},
  };
  for (const auto& [statement, expected] : cases) EXPECT_EQ(outline_of(statement), expected);
}

TEST(ProofBlocks, EndInTheirConclusion) {
  const Ast::Program program = accepted(R"(class C { static void m() {
    { /*: assuming "True"; assert Step: "True"; noteThat Goal: "True"; */ }
    { /*: pickWitness x :: int suchThat Has: "x = 1"; noteThat Goal: "True"; */ }
  } })");
  // These references point into the program, which is why it is held in a variable here and not
  // passed on as a temporary.
  const Ast::Command& body = method_m(program).body;
  const Ast::Assuming& assuming = *find_all<Ast::Assuming>(body).at(0);
  // The closing noteThat of an assuming block becomes its conclusion and leaves the body, so Step
  // alone remains there. In a pickWitness block the noteThat stays in the body, where it is listed
  // by its kind.
  EXPECT_EQ(outline(Ast::Seq{assuming.body}), "Step");
  EXPECT_EQ(assuming.conclusion.label, "Goal");
  const Ast::PickWitness& pick = *find_all<Ast::PickWitness>(body).at(0);
  EXPECT_EQ(pick.label, "Has");
  EXPECT_EQ(outline(Ast::Seq{pick.body}), "NoteThat");
}

TEST(Translation, RefusesMalformedStatements) {
  // Each entry becomes the specification comment in a static method m of class C with one
  // parameter p. The last entries lean on this frame: p clashes with the parameter, old_p with the
  // prefix kept for old values, and C with the name of the class.
  const std::pair<const char*, const char*> cases[] = {
      {"proof", "Proof block is empty"},
      {R"(assuming "True"; assert "True")", "last statement in Assuming block should be noteThat"},
      {R"(induct "n = n" over n :: int)", "Induct block is empty"},
      {R"(assert "True"; pickAny x :: int)", "unexpected 'PickAny' in the middle of a block"},
      {R"(pickWitness x :: int; noteThat "x = 1")", "should not contain free occurrences of x"},
      {R"("1 + 1" := "2")",
       "the left side of a ghost assignment is neither a variable nor a field"},
      {R"(nowhere := "2")", "Could not resolve lhs 'nowhere' of assignment in C."},
      {R"(release("null", "null"))", "Wrong number of arguments to release"},
      {R"(track("1"))", "Wrong arguments to track"},
      {R"(juggle("null"))", "Unknown abstract operation juggle"},
      {R"(specvar k :: int)", "Missing definition for non-ghost variable k in C.m"},
      {R"(ghost specvar p :: int)", "Local variable has same name as a parameter in C.m"},
      {R"(ghost specvar old_p :: int)", "Reserved name old_p in C.m"},
      {R"(pickAny C :: objset)", "Reserved name C in C.m"},
  };
  for (const auto& [items, message] : cases) {
    // complaints gathers warnings and failures alike, so the table need not say by which of the
    // two ways a statement is refused.
    EXPECT_THAT(
        complaints(std::string("class C { static void m(int p) { /*: ") + items + " */ } }"),
        HasSubstr(message));
  }
}

/// A malformed specification statement is told at its method and left out, a proof block whole, so
/// that -resilient goes on with the rest of the body.
TEST(Translation, LeavesOutAMalformedSpecificationStatement) {
  for (const char* items :
       {"proof", R"(assuming "True"; assert Inside: "True")", R"(induct "n = n" over n :: int)",
        R"(assert Before: "True"; proof)", R"(pickWitness x :: int; noteThat "x = 1")",
        R"("1 + 1" := "2")", R"(release("null", "null"))", R"(track("1"))", R"(juggle("null"))"}) {
    // The program is needed after the capture: the translation has to return normally in spite of
    // the mistake, and its result is inspected below.
    Ast::Program program;
    const std::string output = test::output_of([&] {
      program = test::translated(std::string("class C { static void m(int p) {\n { /*: ") + items +
                                 " */ }\n //: assert After: \"True\";\n } }");
    });
    EXPECT_THAT(output, HasSubstr("line 1, in method C.m: ")) << items;
    // A Skip stands where the block was, and the assertion on the following line is still
    // translated. Finding After at the end shows that the mistake did not cut off the rest of the
    // body.
    EXPECT_THAT(outline(method_m(program).body), testing::EndsWith("Skip, After")) << items;
  }
}

TEST(Translation, RefusesMalformedDeclarations) {
  // Where a declaration lives decides the message: a public specvar belongs to the specification
  // module and a plain one to the implementation module. In the same way a public invariant cannot
  // name the private field n, although it stands in the same class. The name x is found in both A
  // and B but not in C, so neither can be preferred.
  const std::pair<const char*, const char*> cases[] = {
      {"class C { char c; }", "line 1: the type char is not supported; use int"},
      {"class C { java.util.List list; }",
       "line 1: the class java.util.List is not declared; Vanto knows only the classes of the "
       "program\n"},
      {"public /*: claimedby B */ class A {} public /*: claimedby A */ class B {}",
       "Cyclic class claims: A -> B -> A"},
      {"public /*: claimedby B */ class A {}",
       "Class A is declared as claimed by an unknown class B"},
      {"class C { /*: public specvar v :: int */ }", "non-ghost variable C.v in C spec"},
      {"class C { /*: specvar v :: int */ }", "non-ghost variable C.v in C impl"},
      {R"(class C { /*: vardefs "v == 1" */ })", "non-existing abstract variable C.v"},
      {R"(class C { int n; /*: invariant I: "old n = n" */ })",
       "Found construct 'old'; in private class invariant I of C"},
      {R"(class C { int n; /*: invariant I: "n = null" */ })",
       "Type error; in private class invariant I of C"},
      {R"(class C { private int n; /*: public invariant I: "n = 0" */ })",
       "Could not resolve identifier n, in public invariant I of C"},
      {R"(class C { /*: invariant "theinv J" */ })", "Could not find invariant J."},
      {R"(class C { /*: invariant "theinvs 1" */ })", "expected no arguments, but got ["},
      {R"(class A { static int x; } class B { static int x; } class C { /*: invariant "x = 0" */ })",
       "Ambiguous name x; did you mean A.x or B.x?"},
      {"class A { private static int x; } class C { static int m() { return A.x; } }",
       "Could not resolve identifier A.x, in the body of procedure C.m"},
      {"class A { private static void p() {} } class C { static void m() { A.p(); } }",
       "Could not resolve a call to procedure A.p"},
      {"class old_C { static int x; }", "Reserved name old_C"},
      {"class C { void m(C old_this) {} }", "Reserved name old_this"},
  };
  for (const auto& [java, message] : cases) EXPECT_THAT(complaints(java), HasSubstr(message));
}

// The parameter size hides the field C.size, so the bare name stays as it is and the field has to
// be written through this. A quantified next hides the field just within its quantifier, as the
// case with two uses shows. For count, the class's own C.count wins over D.count, while far, which
// C lacks, is found in D. With old, both the receiver and the field take the prefix, but a static
// field has no receiver to change.
TEST(Resolution, FindsTheVariableThatANameStandsFor) {
  const std::pair<const char*, const char*> cases[] = {
      {"next..next = next", "this..C.next..C.next = this..C.next"},
      {"size = result", "size = result"},
      {"this..C.size = old count", "this..C.size = old_C.count"},
      {"old next = null", "old_this..old_C.next = null"},
      {"far = limit", "D.far = D.limit"},
      {"EX next. next = this..C.next", "EX next. next = this..C.next"},
      {"(ALL next. next : C) | next : D", "(ALL next. next : C) | this..C.next : D"},
      {"tokenrep next", "this..C.next..Object.owner = token.C"},
      {"theinv Linked", "ALL this. this : Object.alloc & this : C --> this..C.next ~= this"},
  };
  for (const auto& [written, resolved] : cases) {
    const Ast::Program program = accepted(std::string(R"(
      class C {
        public C next; public int size; public static int count;
        //: public invariant Linked: "next ~= this";
        public int m(int size) /*: ensures ")") +
                                          written + R"(" */ { return 0; }
      }
      class D {
        public static int far; public static int count;
        //: public static specvar limit :: int; public constdefs "limit == 5";
      })");
    // Both sides pass through bare, because the resolved formula may carry annotations that the
    // expected text, which is merely parsed, does not have.
    const Form for_body = method_m(program).header.contract.postcondition.formula;
    EXPECT_EQ(bare(for_body), bare(formula(resolved)));
    // The contract is also kept in the specification module, for callers to read. Both copies have
    // to be resolved to the same formula, or the body would be verified against something other
    // than what its callers assume.
    EXPECT_EQ(
        bare(find_proc_header("m", must_find_sm("C", program))->contract.postcondition.formula),
        bare(for_body));
  }
}

/// One mistake in each formula that a declaration, a contract or a command can hold, on a line of
/// its own. Each `u` names nothing.
constexpr char mistaken[] = R"(class C {
  public int f; public static int k;
  /*: public static specvar v :: int;
      public specvar w :: int;
      public static specvar s :: int;
      vardefs "s == this..f";
      vardefs "w == u1";
      public constdefs "c == u2";
      public static ghost specvar g :: int = "u3";
      public static ghost specvar h :: int;
      public invariant "u4"; */
  public static int m(int a)
  /*: requires "u5"
      modifies "u6"
      ensures "u7" */
  {
    //: assert "u8";
    //: assume "u9";
    //: split "u10";
    //: noteThat "u11";
    //: havoc h suchThat "u12 = h";
    //: instantiate "ALL (x::int). x = u13" with "1";
    //: mp "u14 --> a = a";
    //: h := "u15";
    //: cases "a < 0", "0 <= a" for "u16";
    int i = a;
    while /*: inv "u17" */ (0 < i) { i = i - 1; }
    {
      //: pickAny x::int suchThat "u18 = x";
      //: noteThat "u25 = x";
    }
    {
      //: pickWitness y::int suchThat "u19 = y";
      //: noteThat "u26";
    }
    {
      //: assuming "u20";
      //: noteThat "u21";
    }
    {
      //: induct "u22 = n" over n::int;
      //: noteThat "u27";
    }
    {
      //: bycontradiction "u23";
      //: noteThat "u28";
    }
    {
      //: proof;
      //: noteThat "u24";
    }
    return a;
  }
})";

TEST(Resolution, TellsEachMistakeOnceAtItsLine) {
  Ast::Program program;
  // The translation and the later check of the definitions share one capture, so a mistake that
  // both of them reported would show up as a duplicate below.
  const std::string output = test::output_of([&] {
    program = test::translated(mistaken);
    Vcgen::check_definitions(program);
  });
  std::vector<std::string> warnings;
  // Lines without the prefix, such as continuation lines of a longer message, are left out of the
  // count.
  for (const std::string& line : Util::split_by("\n", output))
    if (line.starts_with("*** Warning: ")) warnings.push_back(line);
  std::set<std::string> told;
  for (const std::string& warning : warnings) {
    EXPECT_THAT(warning, HasSubstr("*** Warning: file Test.java, line "));
    // insert reports false for a text that is already in the set, so this catches a repeated
    // warning even if it concerns something other than the names u1 to u28.
    EXPECT_TRUE(told.insert(warning).second) << "told twice: " << warning;
  }
  for (int u = 1; u <= 28; ++u) {
    // The comma closes the name: without it, the search for u1 would also count the warnings for
    // u10 to u19, and u2 those for u20 to u28.
    const std::string unknown = "Could not resolve identifier u" + std::to_string(u) + ",";
    EXPECT_EQ(
        std::ranges::count_if(
            warnings, [&](const std::string& w) { return w.find(unknown) != std::string::npos; }),
        1)
        << unknown << "\n"
        << output;
  }
  EXPECT_THAT(output, HasSubstr("line 3: Missing definition for non-ghost variable C.v in C spec"));
  EXPECT_THAT(output, HasSubstr("line 6: The definition of the static variable C.s refers to"));

  // Each formula of the body that the user wrote has its place, and a warning there names it.
  int placed = 0;
  for_each_command(method_m(program).body, [&](const Ast::Command& c) {
    // The walk takes a command that it may change, so the const is cast away. The program itself
    // is not a const object, and the two callbacks given here change nothing.
    for_each_placed_part(
        const_cast<Ast::Command&>(c),
        [&](Form&, const Util::Place& place) {
          // A place without text does not come from a formula that the user wrote, so no warning
          // is expected for it.
          if (place.text.empty()) return;
          ++placed;
          EXPECT_THAT(output, HasSubstr(place.where() + ": ")) << place.text;
        },
        [](Ast::Command&) {});
  });
  // Without a lower bound the loop above would pass even if it had visited no placed formula at
  // all.
  EXPECT_GE(placed, 20);
}

// The expected line numbers count from the opening line of this text, so a line added here shifts
// the entries of the table below. The precondition and the first item of the modifies clause are
// correct; that first item, k, is what makes the second one redundant.
constexpr char mistaken_in_each_phase[] = R"(class C {
  public int f; public static int k;
  /*: lemma typed: "(1::int) = True";
      lemma named: "0 <= k * k"; */
  public static int m(int a, C p)
  /*: requires "p ~= null"
      modifies k, "p..C.k", "objlocs p", "k + 1"
      ensures "a & & a" */
  {
    int b = (int) a;
    //: assert "a # 1";
    return b;
  }
})";

// Each phase that reads the user's text, from the conversion through resolution to the frames of
// the desugaring, tells each mistake once, at the line where it stands.
TEST(Resolution, TellsTheMistakesOfEachPhaseOnceAtTheirLines) {
  const std::string output = test::output_of([&] {
    try {
      Ast::Program program = test::translated(mistaken_in_each_phase);
      // The mistakes in the frames come to light in this step, so it has to run inside the same
      // capture as the translation. A Failure may end the run early; the warnings printed up to
      // then are kept and still compared.
      Sast::ast2sast(program);
    } catch (const Failure&) {
    }
  });
  std::set<std::string> told;
  for (const std::string& line : Util::split_by("\n", output)) {
    if (!line.starts_with("*** Warning: ")) continue;
    EXPECT_THAT(line, HasSubstr("*** Warning: file Test.java, line ")) << output;
    EXPECT_TRUE(told.insert(line).second) << "told twice: " << line;
  }
  const struct {
    int line;
    const char* mistake;
  } mistakes[] = {
      {3, "Type error; in lemma typed of C"},
      {4, "The program variable C.k is named in lemma named of C"},
      {7, "Redundant item \"p..C.k\": the clause names all of C.k already"},
      {7, "Unsupported item \"objlocs p\": objlocs is not supported yet"},
      {7, "Unsupported item \"k + 1\", neither a variable nor a field of an object"},
      {8, "Syntax error while parsing formula 'a & & a'"},
      {10, "Cannot cast to or test for the type int"},
      {11, "Unrecognized token '#' while parsing formula 'a # 1'"},
  };
  for (const auto& [line, mistake] : mistakes) {
    const std::string at_line = "line " + std::to_string(line);
    const auto is_it = [&](const std::string& w) {
      const std::size_t place = w.find(at_line);
      return w.find(mistake) != std::string::npos && place != std::string::npos &&
             !std::isdigit(static_cast<unsigned char>(w[place + at_line.size()]));
    };
    EXPECT_EQ(std::ranges::count_if(told, is_it), 1) << mistake << "\n" << output;
  }
  // The loop finds each expected mistake once; the equal totals add that nothing else was told.
  EXPECT_EQ(told.size(), std::size(mistakes)) << output;
}

// Three tests read this program, so a change to it alters the printed text as well as the expected
// variables. C claims the field Node.next and the class Pool, while Client claims nothing and
// serves as the outsider.
constexpr char list_classes[] = R"(
  interface Sized { /*: public ghost specvar weight :: int; */ }
  class Node { public /*: claimedby C */ Node next; public int data; }
  public /*: claimedby C */ class Pool { public static int free; /*: invariant Stocked: "0 <= free"; */ }
  class Client {}
  class C {
    private Node first; public /*: readonly */ int used; private static Node[][] grid;
    /*: public specvar size :: int; specvar twice :: int;
        vardefs "size == twice + first..Node.data"; "twice == used + used";
        public ensured invariant Plain: "True"; */
    public int m(int k) /*: requires "0 < k" modifies size ensures "result = k" */ { return k; }
  })";

// The text is compared exactly, blank lines included. It shows how the class is split: private
// fields and the definition of twice are in the implementation module, the public size is in the
// specification module, and the definition that links the two is in the refinement. The mapping is
// picked by position, so a class added before C can shift it.
TEST(PrintProgram, ShowsTheModulesOfAClass) {
  const Ast::Program program = accepted(list_classes);
  EXPECT_EQ(PrintAst::pr_impl(must_find_im("C", program)) +
                PrintAst::pr_spec_module(must_find_sm("C", program)) +
                PrintAst::pr_map(program.mappings.at(3)),
            R"text(impl module C
var C.hidden : obj set == {} [abstract, ghost];
var C.used : (obj=>int) == (\<lambda> this. 0) [field];
var C.first : (obj=>obj) == (\<lambda> this. null) [field, Java type Node, claimedby C];
var C.grid : obj [Java type Array, Array base type (array of Node), claimedby C];
var C.twice : (obj=>int) [abstract, field];

vardefs
    C.twice == (\<lambda> this. (intplus (C_used this) (C_used this)));

Invariants:
public ensured invariant "Plain" "True"


public procedure C.m (this : obj [Java type C], k : int) : int
requires (intless 0 k)
modifies (C_size this)
ensures (result = k)
local variables:

{
    assume thisNotNull: "(this \<noteq> null)";
    assume thisType: "((this \<in> C) \<and> (this \<in> Object_alloc))";
    return k;
}


end impl module C.
spec module C
var C.used : (obj=>int) == (\<lambda> this. 0) [field, claimedby C];
var C.size : (obj=>int) [abstract, field];

Free invariants:
public ensured invariant "Plain" "True"


public procedure C.m (this : obj [Java type C], k : int) : int
requires (intless 0 k)
modifies (C_size this)
ensures (result = k)

end spec module C.
refinement
impl C
spec C

vardefs
    C.size == (\<lambda> this. (intplus (C_twice this) (Node_data (C_first this))));

end refinement.)text");
}

TEST(Variables, FollowTheClaims) {
  const Ast::Program program = accepted(list_classes);
  const Ast::ImplModule& c = must_find_im("C", program);
  for (Ident x : {"Pool.free", "C.used", "C.first"}) {
    for (Ident viewer : {"C", "Pool", "Client"}) {
      const bool listed = Util::contains(names_of(accessible_specvars(program, viewer)), x);
      // C.used is expected for each viewer and C.first for none, not even C itself, since the list
      // holds public variables. Pool.free depends on the viewer: C claims Pool and Pool owns it,
      // so both see it, but Client does not.
      EXPECT_EQ(listed, x != "C.first" && (x != "Pool.free" || viewer != "Client"))
          << viewer.str() << " " << x.str();
      // The single question and the whole list have to agree, or a name could be accepted in one
      // place and refused in another.
      EXPECT_EQ(is_accessible(program, viewer, x), listed) << viewer.str() << " " << x.str();
    }
  }

  const Idents candidates{"C.first",   "C.used",    "C.size",       "Node.next",
                          "Node.data", "Pool.free", "Sized.weight", "k"};
  // The private C.first qualifies, and so do the two variables that C claims in other classes.
  // C.used is public, Node.data is not claimed, and k is no variable of a module.
  EXPECT_THAT(Util::filter(candidates, [&](Ident x) { return is_rep_var(x, c, program); }),
              ElementsAre("C.first", "Node.next", "Pool.free"));
  // ElementsAre fixes the order and the repetitions: C.used is listed twice, and it also stands in
  // both modules of C as printed above. The same holds for the invariant Plain below, while
  // Stocked comes from the claimed Pool.
  EXPECT_THAT(names_of(get_rep_vars(c, program)),
              ElementsAre("C.hidden", "C.used", "C.first", "C.grid", "C.twice", "Node.next",
                          "C.used", "Pool.free"));
  EXPECT_THAT(Util::map(find_invariants(program, "C", FreeInvariants::Included),
                        [](const Ast::Invariant& invariant) { return invariant.name; }),
              ElementsAre("Plain", "Plain", "Stocked"));
}

TEST(Variables, ShowAClaimedModuleInResolutionToItsClaimantOnly) {
  // The classes that claim nothing and that nothing claims share one view of the public variables:
  // that of none of the others, whichever class comes first.
  const std::string told = complaints(R"(
    class Early { static void m() /*: ensures "Pool.free = 0" */ {} }
    class C { static void m() /*: ensures "Pool.free = 0" */ {} }
    public /*: claimedby C */ class Pool { public static int free;
      static void m() /*: ensures "Pool.free = 0" */ {} }
    class Late { static void m() /*: ensures "Pool.free = 0" */ {} })");
  // Early stands before the claimant and Late after it, so a view left over from C or Pool would
  // let one of them resolve the name without a complaint.
  for (const char* viewer : {"Early", "Late"}) {
    EXPECT_THAT(told,
                HasSubstr(fmt::format(
                    "Could not resolve identifier Pool.free, in postcondition of {}.m", viewer)))
        << told;
  }
  for (const char* viewer : {"C", "Pool"})
    EXPECT_THAT(told, testing::Not(HasSubstr(fmt::format("of {}.m", viewer)))) << told;
}

TEST(Variables, DependOnTheLeavesOfTheDefinitionsThatTheClassSees) {
  const Ast::Program program = accepted(list_classes);
  const Dependencies inside = rtrancl_support_of_all(program, "C", {"C.size", "C.twice"});
  // The definition of C.size leads to C.twice, C.first and Node.data, and C.twice leads on to
  // C.used. Defined variables are replaced by what they rest on, so C.twice itself is not in the
  // support.
  EXPECT_THAT(inside.at(0).support, UnorderedElementsAre("C.used", "C.first", "Node.data"));
  // This is the opposite direction: a change of C.used reaches C.twice directly and C.size through
  // it, and the variable counts as affected by itself.
  EXPECT_THAT(affected_by_ids(inside, {"C.used"}), ElementsAre("C.used", "C.twice", "C.size"));
  // The definitions are not visible to Client, so for that class C.size is a leaf and stands for
  // itself.
  EXPECT_THAT(rtrancl_support_of(program, "Client", "C.size"), ElementsAre("C.size"));

  const Ast::Program cyclic = accepted(R"(class C { static int n;
    /*: static specvar a :: int; static specvar b :: int; vardefs "a == b + n"; "b == a"; */ })");
  // From b the search goes to a, and from a to b and n. It has to notice that b was already
  // visited, or it would not end; n is the one leaf, and neither a nor b is reported.
  EXPECT_THAT(rtrancl_support_of(cyclic, "C", "C.b"), ElementsAre("C.n"));
}

TEST(Background, SeparatesOnlyUnrelatedClasses) {
  const Ast::Program program =
      accepted("interface I {} class A {} class B extends A {} class C extends B implements I {}");
  EXPECT_EQ(Background::mk_class_hierarchy(program),
            formulas({"ALL (xObj::obj). xObj : Object", "C Int Array = {null}",
                      "B Int Array = {null}", "A Int Array = {null}", "null : I"}));
}

TEST(Background, TypesArrayElementsAndOnlyTheFieldsInUse) {
  const Ast::Program program =
      accepted("class C { C[] kids; C unused; static C[][] grid; static int[] counts; }");
  const auto premises = [&](Form goal) {
    return bare(Background::add_background_form(program, "C", goal));
  };
  const auto conjuncts = [](Form implication) {
    Forms all;
    // The goal has the form of an implication whose left side is a conjunction. Conjunctions
    // nested directly inside it are opened one level, so that single facts can be compared.
    for (Form f : implication.args().at(0).args())
      Util::append(all, f.op() == And ? f.args() : Forms{f});
    return all;
  };
  const Forms facts = conjuncts(premises(formula("x..C.kids = y")));
  // The goal mentions C.kids, which brings in the facts on that field and on the elements of its
  // arrays. The field unused still gets its value at null, but not the type fact that the check
  // below looks for.
  EXPECT_THAT(facts, IsSupersetOf(formulas({
                         "pointsto C C.kids Array",
                         "ALL x. x : C --> (ALL i0. (x..C.kids).[i0] : C)",
                         "null..C.unused = null",
                         "C.grid : Object.alloc",
                     })));
  EXPECT_FALSE(Util::contains(facts, formula("pointsto C C.unused C")));

  // The setting lasts to the end of the test, and premises reads it anew when called again.
  ScopedValue no_background(CmdLine::background, false);
  // What remains are the types of the static arrays, one fact for each level: C.grid is an array,
  // its elements are arrays, and their elements are of class C. C.counts stops after the first
  // level, because its elements are integers and have no class.
  EXPECT_EQ(conjuncts(premises(formula("p"))),
            formulas({"C.grid : Array", "ALL i0. C.grid.[i0] : Array",
                      "ALL i0 i1. (C.grid.[i0]).[i1] : C", "C.counts : Array"}));
}

}  // namespace
}  // namespace vanto
