/*
 * Tests the steps by which loop invariants are guessed. Facts are sorted into classes of
 * interchangeable expressions, candidates arise by replacing one expression of a template with
 * another of its class, and filters drop those that are useless or already known. The search test
 * runs these steps together with a real prover, and the last tests cover what is read from the
 * loop itself: its variables, comparisons and dependencies. Formulas are written as text and
 * compared after parsing, so spacing does not matter, but the order in a list does unless a
 * matcher says otherwise.
 */
#include "analyses/inference/candidates.h"

#include <gmock/gmock.h>

#include "analyses/inference/canonical_form.h"
#include "analyses/inference/contexts.h"
#include "analyses/inference/dependencies.h"
#include "analyses/inference/filters.h"
#include "analyses/inference/loop_analysis.h"
#include "analyses/inference/search.h"
#include "analyses/inference/variants.h"
#include "ast/command_builders.h"
#include "ast/command_walk.h"
#include "ast/sast/sast.h"
#include "form/type_builders.h"
#include "support/formulas.h"
#include "support/output.h"
#include "support/settings.h"
#include "support/translation.h"
#include "util/lists.h"

namespace vanto::LoopInvariantInference {
namespace {

using namespace Ast;
using test::formula;
using test::formulas;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAreArray;
using Texts = std::vector<std::string_view>;

// The facts are the only source of these classes; the other two arguments stay empty.
EquivClasses classes_of(const Texts& facts) { return basic_equivalence({}, formulas(facts), {}); }

// Keeps just the formula of each expression, so that tests need not spell out the bound variables
// stored with it.
Forms forms_of(const Exprs& exprs) { return Util::map(exprs, std::mem_fn(&Expr::form)); }

TEST(CanonicalForm, SimplifiesAndSorts) {
  // Arithmetic on constants is done only where they are annotated: `2 < 3` without types stays. A
  // division by zero also stays, and so does 4000000000 * 5000000000, whose result of 2 * 10^19
  // exceeds 64 bits. The operands of `+`, `&`, `|` and `=` may be swapped into a fixed order, but
  // those of `-` may not.
  const std::pair<const char*, const char*> rows[] = {
      {"(2::int) < (3::int)", "True"},
      {"2 < 3", "2 < 3"},
      {"(7::int) div (2::int)", "3"},
      {"(10::int) div (0::int)", "10 div 0"},
      {"(4000000000::int) * (5000000000::int)", "4000000000 * 5000000000"},
      {"(y::int) + x", "(x::int) + (y::int)"},
      {"y - x", "y - x"},
      {"(x::int) - (0::int)", "x"},
      {"(x::int) + (0::int)", "(x::int) + (0::int)"},
      {"(x::int) - (x::int)", "0"},
      {"(S::obj set) - (S::obj set)", "{}"},
      {"(x::int) < (x::int) | p", "p"},
      {"x = x --> (p = False)", "~p"},
      {"y : {x} & ~(z : {})", "x = y"},
      {"comment ''l'' ((p --> False)::bool)", "~p"},
      {"(ALL v. v) | f z", "f z | (ALL v. v)"},
      {"3 = f z & y", "y & f z = 3"},
  };
  // The right column is parsed but not cleaned up, so it has to be written in the final form.
  for (const auto& [text, expected] : rows) EXPECT_EQ(clean_up(formula(text)), formula(expected));
}

TEST(CanonicalForm, Measures) {
  EXPECT_EQ(sorted_by_depth(formulas({"f (g x) y", "ALL x. p x", "q (x::int)", "y"})),
            formulas({"y", "q (x::int)", "f (g x) y", "ALL x. p x"}));
  // Numbers compare by value; as text, `10` would come before `2`.
  EXPECT_LT(form_comp(formula("2"), formula("10")), 0);
  // Only the largest expressions of the type are listed: `n` and `1` inside `n + 1` are not.
  EXPECT_EQ(exprs_of_type(FormUtil::mk_int_type(), formula("(i::int) = n + 1")),
            formulas({"i", "n + 1"}));
}

TEST(EquivClasses, FollowTheOperators) {
  // `others` is the class of `member` without `member` itself. In the first row `<`, `=` and `+`
  // each join their operands, so `z` reaches `x`, then `y + 1`, then `y` and `1`. Membership joins
  // the set with `{x}`, not with `x`, whose type differs. An argument of a function, such as `a`
  // in `f a b`, joins nothing.
  const struct {
    const char* fact;
    const char* member;
    Texts others;
  } rows[] = {
      {"x = y + 1 & z < x", "z", {"x", "y + 1", "y", "1"}},
      {"a = b & c = d", "a = b", {"c = d"}},
      {"x : s", "s", {"{x}"}},
      {"x : s", "x", {}},
      {"ALL v. f v = w", "w", {"f v"}},
      {"{v. v = w} = s", "s", {"{v. v = w}"}},
      {"f a b = c", "a", {}},
  };
  for (const auto& [fact, member, others] : rows)
    EXPECT_THAT(forms_of(classes_of({fact}).get_equivalent({formula(member)})),
                UnorderedElementsAreArray(formulas(others)))
        << fact;
}

TEST(EquivClasses, MergeTheObjectsOfOneField) {
  EquivClasses classes;
  ContextMap contexts;
  // `a` is read through `next`, and `c` is the object at which `next` is written, so the two share
  // a context. `b` belongs to `prev`, and `d` is a value.
  collect_contexts({}, contexts, formula("(a::obj)..next = b..prev & g = fieldWrite next c d"));
  // Objects that share a context become one class. Contexts with a single object add none, hence
  // the count of one below.
  incorporate_context(classes, contexts);
  EXPECT_EQ(forms_of(classes.get_equivalent({formula("a")})), formulas({"c"}));
  EXPECT_EQ(classes.classes().size(), 1u);
}

TEST(Candidates, ReplaceOneThingAndAreNew) {
  // The first three facts put `x`, `i`, `tmp_1` and `j` in one class; the last one joins `0`, `1 -
  // 1` and `1`.
  const EquivClasses classes = classes_of({"x = i", "x = tmp_1", "x = j", "0 = 1 - 1"});
  const Form f = formula("x - 1 <= n");
  Loop loop;
  const LoopState state{loop, formulas({"i - 1 <= n"}), formulas({"x - (1 - 1) <= n"})};
  // Replacing `x` gives three candidates: the one with `i` is already in the state, the one with
  // `tmp_1` is dropped, and the one with `j` stays. Replacing `1` by `0` is new, while `1 - 1` is
  // in the state. The template is passed twice to show that the results are not repeated.
  EXPECT_EQ(generate_candidates({{}, {"x", "i", "j", "n", "tmp_1"}}, state, classes, {f, f}),
            formulas({"j - 1 <= n", "x - 0 <= n"}));
}

TEST(Candidates, AreFiltered) {
  const Vocabulary vocabulary{{"C"},
                              {"x", "s", "f", "C", "old_C", "Object.alloc", "result", "tmp_1"}};
  // Being in the class `C`, now or in the old state, is dropped as a fact, but its negation is
  // kept. `x = y` goes because `y` is not in the vocabulary.
  EXPECT_EQ(
      filter_candidates(vocabulary, formulas({"x : s", "x : C", "x : (old_C::obj set)",
                                              "x : Object.alloc", "x = result", "x = tmp_1",
                                              "x = y", "x ~: C", "ALL v. f = fieldWrite f v x"})),
      formulas({"x : s", "x ~: C"}));
  // A formula is trivial if it speaks only of old values or constants, or equates a term with
  // itself.
  EXPECT_EQ(Util::filter(formulas({"old_x = old_y", "1 < 2", "(x::int) = x", "x = y"}), trivial),
            formulas({"old_x = old_y", "1 < 2", "(x::int) = x"}));
  // At least one variable must not be temporary. `1 < 2` has no variables at all and is therefore
  // rejected too.
  EXPECT_EQ(Util::filter(formulas({"tmp_1 < tmp_2", "tmp_1 < x", "1 < 2"}), contains_non_tmp),
            formulas({"tmp_1 < x"}));
}

TEST(Candidates, HaveFurtherVariants) {
  // Leaving out one premise of an implication makes it stronger. The original stays first in the
  // list.
  EXPECT_EQ(strengthen_formula(formula("ALL x. a & b --> c")),
            formulas({"ALL x. a & b --> c", "ALL x. b --> c", "ALL x. a --> c"}));
  EquivClasses classes = classes_of({"x = y", "s = f x"});
  // One occurrence is replaced at a time, so `g y y` does not appear.
  EXPECT_EQ(subst_one_expr(classes, {}, formula("g x x")), formulas({"g y x", "g x x", "g x y"}));
  // Applies the classes to their own members: `x = y` turns `f x`, which is equivalent to `s`,
  // into the further member `f y`.
  iterate_exprs(classes);
  EXPECT_THAT(forms_of(classes.get_equivalent({formula("s")})),
              UnorderedElementsAreArray(formulas({"f x", "f y"})));
}

TEST(Candidates, InstantiateAUniversalTemplateByTheClassOfItsVariable) {
  EquivClasses classes;
  // Only `k` has a class, with `a` in it. `ALL j` therefore yields nothing, and `EX k` is not
  // instantiated although its variable has a class.
  classes.make_equivalent({formula("k"), TypedIdents{}}, {formula("a")});
  EXPECT_EQ(heuristically_generate(classes, formulas({"ALL k. p k", "EX k. q k", "ALL j. q j"})),
            formulas({"p a"}));
}

TEST(Search, CanGrowTheClassesInsteadOfTheTemplates) {
  const ScopedValue prover(CmdLine::used_provers, std::vector<CmdLine::UsedProver>{{"z3", {}}});
  const ScopedValue limit(CmdLine::timeout, 60);
  Program program = test::translated(R"(
    class C { static void m(int n) /*: requires "0 <= n" ensures "True" */ {
      int i = 0;
      while (i < n) i = i + 1;
      //: assert "i = n";
    } })");
  ImplModule& module = *program.impls.find("C");
  ProcDef& proc = *module.procs.find("m");
  // The vocabulary has only `i` and `n`, so candidates that still mention `k` or `j` cannot be
  // accepted.
  const InferenceEnv env{.program = program,
                         .module = module,
                         .proc = proc,
                         .header = proc.header,
                         .mapping_defs = module.vardefs,
                         .pre_with_old = proc.header.contract.precondition.formula,
                         .vocabulary = {{}, {"i", "n"}},
                         .deadline = now() + std::chrono::minutes(5)};
  test::output_of([&] { Sast::desugar_program(program); });
  // The method has a single loop. It is looked up after desugaring, so the state is built on the
  // desugared command.
  LoopState state{*AstUtil::find_all<Loop>(proc.body).front()};
  // `i - 1` is in no class at first.
  EquivClasses classes;
  // The template needs two replacements, `k` by `j - 1` and `j` by `i`. Growing the classes puts
  // `i - 1` into the class of `k`, so one replacement is then enough.
  classes.make_equivalent({formula("k")}, {formula("j - 1")});
  classes.make_equivalent({formula("j")}, {formula("i")});
  test::output_of([&] { iterate_until(env, state, formulas({"k < (n::int)"}), classes); });
  // This is an invariant: at the start i = 0 and 0 <= n give -1 < n, and a step from i < n to i +
  // 1 gives (i + 1) - 1 < n.
  EXPECT_EQ(state.accepted, formulas({"i - 1 < (n::int)"}));
}

TEST(Contexts, ArePrintedWithTheirExpressions) {
  ContextMap contexts;
  // `v` is bound in the formula, so it is printed with its binding; `a` is free and stands alone.
  collect_contexts({}, contexts, formula("ALL (v::obj). v..next = a..next"));
  EXPECT_EQ(test::output_of([&] { print_context_map(contexts); }),
            "hasField next\n[FE]: a\n[BE]: v [(v::obj)]\n\n");
}

TEST(LoopAnalysis, ReadsTheCodeButNotItsSpecifications) {
  const Command first = AstUtil::mk_assign("t", formula("i < n"));
  const Command rest =
      Seq{{AstUtil::mk_assert(formula("ghost"), ""), AstUtil::mk_havoc(formulas({"h"})),
           AstUtil::mk_assign("i", formula("t"))}};
  // The condition is only `t`; what it means is set in the first part, by `t := i < n`.
  const Command loop = Loop{{}, formula("invariant"), first, formula("t"), rest};
  // The formula of the assertion is among these, but the loop's invariant is not.
  EXPECT_EQ(get_code_forms(loop), formulas({"i < n", "ghost", "h", "t"}));
  // Neither `ghost` nor `h` nor the invariant adds a variable here.
  EXPECT_THAT(free_variables({}, loop), testing::UnorderedElementsAre("t", "i", "n"));
  ModifiedCache cache;
  EXPECT_THAT(get_modified_variables(loop, cache), ElementsAre("i"));
  // Sides of equations that are plain variables qualify, also below a quantifier. The bound `v`,
  // the argument `y` and the operands of `<` do not.
  EXPECT_THAT(get_candidates_for_substitution({}, formula("f y = x & (ALL v. z = v) & a < b")),
              ElementsAre("z", "x"));
  EXPECT_EQ(string_of_command(loop), "loop: t\n");
  // `i` and `n` are found through the assignment to `t`.
  EXPECT_THAT(test::output_of([&] { report_loop_variables(*loop.as<Loop>()); }),
              testing::EndsWith("loop variable: i\nloop variable: n\n"));
  // A loop without a body, and a call without a known callee, end in an exception instead of an
  // empty result.
  EXPECT_THROW(get_loop_variables(Loop{.condition = formula("i < n")}), InferenceFailure);
  EXPECT_THROW(get_callee_header(ProcCall{}), InferenceFailure);
}

TEST(LoopAnalysis, FindsWhatALoopTestsAndChanges) {
  const Program program = test::translated(R"(
    class C { static void m(int n, boolean b) {
      int i = 0;
      while (i < n) { int j = 0; while (j < i) j = j + 1; i = i + 1; }
    } })");
  const Command& body = program.impls.find("C")->procs.find("m")->body;
  ASSERT_EQ(get_loops(body).size(), 2u);
  EXPECT_EQ(get_loop_depth(body), 2);

  // The outer loop comes before the one nested in it.
  const Loop& outer = *get_loops(body).front()->as<Loop>();
  const Type integer = FormUtil::mk_int_type();
  Idents tested;
  Forms comparisons;
  const std::string report = test::output_of([&] {
    tested = get_loop_variables(outer);
    // `b` is not an integer and gets no comparison. `i` and `n` are compared in one order only,
    // which gives four formulas.
    comparisons = make_loop_variable_comparisons(
        {{"i", integer}, {"n", integer}, {"b", FormUtil::mk_bool_type()}}, outer, {});
  });
  EXPECT_THAT(tested, ElementsAre("i", "n"));
  EXPECT_EQ(comparisons, formulas({"i < n", "i > n", "i <= n", "i >= n"}));
  EXPECT_THAT(report, HasSubstr("LOOP VARIABLES: i \n"));
}

TEST(LoopAnalysis, FollowsDependenciesAroundALoop) {
  const Command first = AstUtil::mk_assign("x", formula("a + b"));
  // `x` is set before the condition and `y` after it, so the value of `x` has to flow from one
  // part of the loop to the other.
  const Command loop = Loop{{}, {}, first, formula("t"), AstUtil::mk_assign("y", formula("x"))};
  std::optional<DependencyTable> table;
  test::output_of([&] { table = local_dependencies(loop); });
  const Command& post_body = *loop.as<Loop>()->post_body;
  EXPECT_THAT(table->get_dep("x", post_body), ElementsAre("a", "b"));
  // One assignment back gives `x`, not the `a` and `b` behind it.
  EXPECT_THAT(table->get_dep("y", loop), ElementsAre("x"));
  // A variable that is not assigned depends on itself.
  EXPECT_THAT(table->get_dep("z", loop), ElementsAre("z"));
  // The results for both commands are merged: `a` and `b` from the assignment, and `x` itself.
  EXPECT_THAT(table->dep_of_succ({&loop, &first}, "x"), ElementsAre("a", "b", "x"));
}

}  // namespace
}  // namespace vanto::LoopInvariantInference
