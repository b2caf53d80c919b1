/*
 * Translates small Java classes with specification comments and runs the instantiation analysis on
 * class C, checking its printed verdict, the transformed invariants and the helper layers below
 * it. Most tests go through program_with, which supplies the classes Node and D, and report, which
 * turns a run into text. The later tests call the call graph, condition, check, summary and escape
 * type functions directly. The escape states run from Unesc, the most confined, over Ret to Esc.
 */
#include "analyses/instantiation/instantiation.h"

#include <gmock/gmock.h>

#include "analyses/instantiation/call_graph.h"
#include "analyses/instantiation/checks.h"
#include "analyses/instantiation/esc_type.h"
#include "analyses/instantiation/formulas.h"
#include "analyses/instantiation/summaries.h"
#include "analyses/instantiation/transformation.h"
#include "ast/lookup.h"
#include "form/decorations.h"
#include "support/formulas.h"
#include "support/output.h"
#include "support/translation.h"
#include "util/common.h"
#include "util/debug.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/scoped_value.h"

namespace vanto::Static {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

/// The class `C` with these members, beside classes for it to use.
Ast::Program program_with(const std::string& members) {
  // The setting is needed only during translation and ends with this function, before the analysis
  // runs.
  const ScopedValue bodies(Common::all_methods, true);
  // The difference between the two Node fields matters to many cases: next is claimed by C, while
  // open is public and unclaimed, so objects reached through open count as shared.
  return test::translated(R"(
    class Node { public /*: claimedby C */ Node next; public Node open; }
    class D { public static int x; public static void set() { x = 1; } }
    class C { )" + members +
                          " }");
}

/// What the analysis of `C` prints, followed by its failure if there is one.
std::string report(const std::string& members) {
  // Translated before the capture starts, so the text returned holds only what the analysis
  // prints.
  const Ast::Program program = program_with(members);
  return test::output_of([&] {
    // Caught inside the capture so that the output printed before the failure is kept and the
    // failure text comes last, where EndsWith can find it.
    try {
      analyze_program(program, {"C"});
    } catch (const Failure& failure) {
      Util::voice().amsg(failure.printed_form());
    }
  });
}

// The methods inc and get touch only the private n, while leak assigns the public shared. Two of
// three succeed, so C stays instantiable with leak named as the exception, and the static n in the
// invariant becomes a field read on this.
TEST(Instantiation, ReportsEachMethodTheVerdictAndTheNewFormulas) {
  EXPECT_EQ(report(R"(private static int n;
                      public static int shared;
                      /*: private invariant "0 <= n"; */
                      public static void inc()  { n = n + 1; }
                      public static int  get()  { return n; }
                      public static void leak() { shared = n; })"),
            "Analyzing module C...\n\n"
            "Analyzing method inc...\n\nAnalyzing method get...\n\nAnalyzing method leak...\n"
            "Module C is instantiable\nexcept for these methods: C.leak\n\n"
            "Transforming: ((0::int) <= (C_n::int))\n\n"
            "Transformed: ((0::int) <= ((fieldRead C_n this) :: int))\n\n");
}

TEST(Instantiation, NeedsAStaticClassAndAMajorityOfMethods) {
  // One instance member is enough to refuse the class, be it a field, a method or a ghost
  // variable.
  for (const char* members :
       {"private int f;", "public void m() {}", "//: public ghost specvar s :: int\n"})
    EXPECT_THAT(report(members), EndsWith("Module C is not a static class.\n\n")) << members;
  const std::string refusal = "Module C is not instantiable.\nThe following methods failed:\n";
  // With no methods there is no majority either: the class is refused and the list of failed
  // methods is empty.
  EXPECT_THAT(report(""), EndsWith(refusal));
  // One success out of two is not a majority, so half is refused where two out of three passed
  // above.
  EXPECT_THAT(report("public static void a() {} public static void b() { D.x = 1; }"),
              EndsWith(refusal + "C.b"));
}

TEST(Instantiation, AMethodFailsExactlyIfItWritesWhatMayBeShared) {
  // All helpers are private and m is the only public method, so the verdict on C is the verdict on
  // m. The text stops inside the body of m, after n and k have been set to new objects; p and a
  // come from the caller and may be shared.
  const std::string helpers = R"(
    private static Node head;
    private static Node[] cells;
    /*: private static ghost specvar S :: objset;
        private static ghost specvar R :: "(obj * obj) set";
        private static ghost specvar g :: "obj => obj";
        public static ghost specvar last :: obj;
        private static specvar second :: obj;
        vardefs "second == head..next"; */
    private static void clear(Node n) { n.next = null; }
    private static Node same(Node n) { return n; }
    private static void store(Node n, int k) { Node box = new Node(); box.open = n; }
    private static void even(Node n) { odd(n); }
    private static void odd(Node n) { even(n); n.next = null; }
    public static Node m(Node p, Node[] a) { Node n = new Node(); Node k = new Node(); )";
  // Each pair differs in little, so the difference is what decides. In the second pair the write
  // precedes head = p and still fails, since a later call would find p in head. In the loop pair p
  // needs two passes to move through k into n, and the third pass writes it, so one look at the
  // body is not enough. The pair with even and odd needs the effect of odd carried through a
  // recursive cycle.
  const struct {
    const char *succeeds, *fails;
  } bodies[] = {
      {"n.next = p;", "p.next = n;"},
      {"head = n; head.next = null;", "head.next = null; head = p;"},
      {"n.next = null; if (p == null) return n;",
       "head = n; n.next = null; if (p == null) return n;"},
      {"n.next.next = null;", "n.open.next = null;"},
      {"cells = new /*: hidden */ Node[2]; cells[0] = p;", "a[0] = n;"},
      {"cells[0] = n; cells[1].next = null;", "cells[0] = p; cells[1].next = null;"},
      {"while (p != null) { n.next = null; n = k; }",
       "while (p != null) { n.next = null; n = k; k = p; }"},
      {"clear(n); clear(null);", "clear(n); clear(p);"},
      {"n = same(k); n.next = null;", "n = same(p); n.next = null;"},
      {"store(new Node(), 0); store(null, 1); n.next = null;", "store(n, 0); n.next = null;"},
      {"even(n);", "even(p);"},
      {"int old_i = D.x; old_i = old_i + 1;", "D.set();"},
      {"n = new /*: hidden */ Node(); n.next = null;",
       "k = new /*: hidden */ Node(); n.open = k; n = new /*: hidden */ Node(); n.next = null;"},
      {R"(/*: S := "S - {p}"; S := "S Un {n}"; */ n.next = null;)",
       R"(/*: S := "S - {p}"; */ p.next = null;)"},
      {R"(/*: R := "R Un {(n, p)}"; */ n.next = null;)",
       R"(/*: R := "R Un {(n, p)}"; R := "R Un {(p, n)}"; */ n.next = null;)"},
      {R"(/*: "n..g" := "k"; */)", R"(/*: "p..g" := "k"; */)"},
      {R"(/*: last := "k"; */ n.next.next = null;)",
       R"(/*: last := "second"; */ n.next.next = null;)"},
      {R"(/*: S := "{x. x = head | x = k}"; S := "S Un {n}"; */ n.next = null;)",
       R"(/*: S := "{x. x = head | x = p}"; S := "S Un {n}"; */ n.next = null;)"},
      {R"(/*: S := "{x. rtrancl_pt (% u v. u..next = v) head x} Un {n}"; */ n.next = null;)",
       R"(/*: S := "{x. rtrancl_pt (% u v. u..open = v) head x} Un {n}"; */ n.next = null;)"},
      {R"(/*: S := "{x. EX y. y = head & x = y..next} Un {n}"; */ n.next = null;)",
       R"(/*: S := "{x. EX y. x = y..open} Un {n}"; */ n.next = null;)"},
  };
  for (const auto& [succeeds, fails] : bodies) {
    // The full stop matters: a class with exceptions prints a line break after the word
    // instantiable instead.
    EXPECT_THAT(report(helpers + succeeds + " return null; }"), HasSubstr("C is instantiable."))
        << succeeds;
    EXPECT_THAT(report(helpers + fails + " return null; }"), EndsWith("failed:\nC.m")) << fails;
  }
}

// Method a reads g at its parameter and b reads it at the private head, so two differently
// confined objects index the same map. The analysis must still reach a stable result and stop.
TEST(Instantiation, EndsWhenMethodsReadOneMapAtObjectsOfDifferentStates) {
  EXPECT_THAT(report(R"(private static Node head;
                        /*: private static ghost specvar g :: "obj => obj";
                            private static ghost specvar seen :: obj; */
                        public static void a(Node p) { /*: seen := "p..g"; */ }
                        public static void b() { /*: seen := "g head"; */ })"),
              HasSubstr("C is instantiable."));
}

TEST(Instantiation, GuardsDereferencedObjectsAsTheirBinderRequires) {
  const struct {
    std::string invariant, transformed;
  } cases[] = {
      {"ALL n. n..next ~= n", "ALL n. n : C.private --> n..Node.next ~= n"},
      {"EX n. n..next = head", "EX n. n : C.private & n..Node.next = this..C.head"},
      {"ALL n. n : Object.alloc --> n ~= head",
       "ALL n. n : C.private & n : Object.alloc --> n ~= this..C.head"},
      {"ALL n. EX k. n..next = k", "ALL n. n : C.private --> (EX k. n..Node.next = k)"},
      {"{n. n..next = null} = {}", "{n. n : C.private & n..Node.next = null} = {}"},
      {"(% n. n..next) = Node.open", "(% n. n..Node.next) = Node.open"},
      {"ALL n. rtrancl_pt (% x y. x..next = y) head n",
       "ALL n. rtrancl_pt (% x y. x..Node.next = y) (this..C.head) n"},
      {"ALL n. trancl_pt (% x y. x..next = y) head n",
       "ALL n. trancl_pt (% x y. x..Node.next = y) (this..C.head) n"},
      {"~tree [Node.next]", "~False"},
      {"tree [Node.next, Node.open]", "tree [Node.next, Node.open]"},
      {"0 < D.x", "True"},
  };
  for (const auto& [invariant, transformed] : cases) {
    const Ast::Program program =
        program_with("private static Node head; /*: invariant \"" + invariant + "\"; */");
    const Ast::ImplModule& c = AstUtil::must_find_im("C", program);
    Form result;
    test::output_of([&] {
      // The result is assigned inside the capture so that what the transformation prints stays out
      // of the test log.
      result = transform_form(program, c, initialize_fields(program, c), c.invariants[0].formula);
    });
    // Types are stripped from both sides because only the structure is compared, and annotations
    // may differ between a parsed and a transformed formula.
    EXPECT_EQ(FormUtil::strip_types(result), FormUtil::strip_types(test::formula(transformed)));
  }
}

// D.set is called twice but listed once, after its caller. Its body brings in D.x, although C
// never names that variable itself.
TEST(Instantiation, CollectsTheMethodsAndVariablesThatAClassReaches) {
  const Ast::Program program = program_with(
      "private static Node head; private static void m() { D.set(); head.next = null; D.set(); }");
  const Methods methods = collect_methods(program, AstUtil::must_find_im("C", program));
  EXPECT_THAT(Util::map(methods, [](Method m) { return m.full_name(); }),
              ElementsAre("C.m", "D.set"));
  EXPECT_THAT(AstUtil::names_of(collect_fields(program, methods)),
              ElementsAre("Node.next", "C.head", "D.x"));
}

// One local for each escape state, a primitive, and a set whose elements are confined. The tests
// below look these up by name, so a renamed entry changes their formulas too.
Maps some_locals() {
  Maps maps;
  maps.locals.set("inside", EscType::object(Tval::Unesc));
  maps.locals.set("returned", EscType::object(Tval::Ret));
  maps.locals.set("outside", EscType::object(Tval::Esc));
  maps.locals.set("n", EscType::primitive());
  maps.locals.set("S", EscType::set(EscType::object(Tval::Unesc)));
  return maps;
}

// A conjunction may use its strongest part: outside : S confines outside although n < n says
// nothing. A disjunction keeps only what both sides grant, so Unesc or Ret gives ret obj, and an
// inequality grants nothing, which leaves esc obj.
TEST(Instantiation, AConditionConfinesAnObjectAsFarAsAllItsCasesDo) {
  const Ast::Program program = program_with("");
  const std::pair<const char*, const char*> rows[] = {
      {"outside = inside", "unesc obj"},
      {"n < n & outside : S", "unesc obj"},
      {"outside = inside | outside = returned", "ret obj"},
      {"outside = inside | outside ~= returned", "esc obj"},
  };
  for (const auto& [condition, type] : rows) {
    // Made anew for each row because constrain_form changes the maps, and a narrowed type would
    // leak into the next condition.
    Maps maps = some_locals();
    constrain_form(program, maps, test::formula(condition));
    EXPECT_EQ(string_of_esc_type(maps.get_result("outside")), type) << condition;
  }
}

TEST(Instantiation, ChecksSayWhatAnOperandLacks) {
  using test::formula;
  Maps maps = some_locals();
  // An empty text means that the check must pass. The name old_n has no entry of its own in the
  // maps and is accepted through n.
  const std::pair<std::function<void()>, const char*> rows[] = {
      {[&] { check_var_or_const(formula("n :: int")); }, ""},
      {[&] { check_var_or_const(formula("f n")); }, "Not a Var or Const (f n)\n"},
      {[&] { check_prim_form(maps, formula("old_n :: int")); }, ""},
      {[&] { check_prim_form(maps, formula("f n")); }, "Failed integer check: (f n)\n"},
      {[&] { check_prim_form(maps, formula("inside")); },
       "check_prim_id failed on unesc obj for inside\n"},
      {[&] { check_set_id(maps, "S"); }, ""},
      {[&] { check_set_id(maps, "n"); }, "check_set_id failed on primitive for n\n"},
      {[&] { check_arrSt(formula("n")); }, "Incorrect ident for arrayState n\n"},
      {[&] { set_field_result(maps.fields, "n", {}); }, "Could not find field mapping for n\n"},
  };
  for (const auto& [check, expected] : rows) {
    std::string complaint;
    try {
      check();
    } catch (const Failure& failure) {
      complaint = failure.message();
    }
    EXPECT_EQ(complaint, expected);
  }
}

// A method without results is neither successful nor unsuccessful. One success makes it
// successful, but a failure in another context outweighs that, whatever was recorded before.
TEST(Instantiation, OneFailedContextMakesAMethodUnsuccessful) {
  const Ast::Program program = program_with("public static void m(Node n) {}");
  const Method method = public_methods(AstUtil::must_find_im("C", program)).front();
  const Context confined{.args = {EscType::object(Tval::Unesc)}};
  const Context escaped{.args = {EscType::object(Tval::Esc)}};
  SummaryTable table;
  EXPECT_TRUE(table.not_unsuccessful(method) && !table.successful(method));
  // The second argument is the context after the call; std::nullopt records that the analysis
  // failed for this context.
  table.record({method, confined}, escaped);
  EXPECT_TRUE(table.successful(method));
  table.record({method, escaped}, std::nullopt);
  EXPECT_FALSE(table.not_unsuccessful(method));

  // The cache is printed here with tracing switched on for the module name Static.
  const ScopedValue tracing(Debug::debug_bits, Debug::module_bit("Static"));
  EXPECT_EQ(test::output_of([&] { table.print_cache(); }),
            "Results for C.m:\n(unesc obj -> ()) -> Succeeded (esc obj -> ())\n"
            "(esc obj -> ()) -> Failed \n\n");
}

// The order puts Esc lowest, so the minimum is the less confined type. Merging an Unesc and an Esc
// array gives Esc, and the elements drop to Esc with it although both inputs had them as Unesc.
TEST(EscapeTypes, ElementsFollowTheirArray) {
  using enum Tval;
  const auto array = [](Tval state, Tval element) {
    return EscType::array(state, EscType::object(element));
  };
  EXPECT_EQ(string_of_esc_type(min_esc_type(array(Unesc, Unesc), array(Esc, Unesc))),
            "esc obj [esc obj]");
  // Of Ret and Esc the maximum is Ret; the array shape is kept, and the elements become Ret like
  // their array.
  EXPECT_EQ(max_esc_type(EscType::object(Ret), array(Esc, Unesc)), array(Ret, Ret));
  // Only the Ret part turns into Esc; the confined array around it stays Unesc.
  EXPECT_EQ(remove_returned(array(Unesc, Ret)), array(Unesc, Esc));
  // States are compared first. When they are equal, as in the next check, an array does not rank
  // below a plain object.
  EXPECT_TRUE(esc_le(EscType::object(Esc), array(Unesc, Unesc)));
  EXPECT_FALSE(esc_le(array(Esc, Esc), EscType::object(Esc)));
}

}  // namespace
}  // namespace vanto::Static
