// The exact shapes that the formula utilities give, which reach prover inputs and cache keys.
#include <gmock/gmock.h>

#include "form/abstraction.h"
#include "form/accessors.h"
#include "form/alpha_equality.h"
#include "form/annotations.h"
#include "form/builders.h"
#include "form/connectives.h"
#include "form/decorations.h"
#include "form/definitions.h"
#include "form/free_variables.h"
#include "form/hints.h"
#include "form/negation_normal_form.h"
#include "form/old_state.h"
#include "form/print_form.h"
#include "form/renaming.h"
#include "form/simplifying_builders.h"
#include "form/special_predicates.h"
#include "form/structural_order.h"
#include "form/syntax_builders.h"
#include "form/type_builders.h"
#include "form/unification.h"
#include "form/unlambda.h"
#include "form/variable_elimination.h"
#include "support/finite_model.h"
#include "support/formulas.h"
#include "support/output.h"
#include "util/errors.h"

namespace vanto {
namespace {

using namespace FormUtil;
using namespace test;
using testing::HasSubstr;

using Table = std::vector<std::pair<const char*, const char*>>;

// Inputs and expectations are compared with `==`, so bound names, comments and type annotations in
// the expected text count as well. A result with invented bound names needs `IsLike`, which
// compares with `equal`.
void expect_results(const std::function<Form(Form)>& transformed, const Table& table) {
  for (const auto& [input, expected] : table)
    EXPECT_EQ(transformed(formula(input)), formula(expected)) << input;
}

/// For results with fresh bound names.
MATCHER_P(IsLike, text, "") { return equal(arg, formula(text)); }

// Keeps the order of the table and its duplicate names, because tests below depend on both: of two
// bindings for `x` the first is used, and `apply_defs` gives different results for different
// orders.
SubstMap bindings(const Table& table) {
  SubstMap m;
  for (const auto& [name, value] : table) m.push_back({name, formula(value)});
  return m;
}

// Makes the application node directly, without flattening or dropping operands, so that an
// expected value does not pass through the simplifying builders it is compared with.
Form nary(ConstValue op, const std::vector<std::string_view>& operands) {
  return Form::app(op, formulas(operands));
}

TEST(Types, NormalFormAndOrder) {
  const Type integer = mk_int_type(), object = mk_object_type(), truth = mk_bool_type();
  // A function type without arguments vanishes, a map counts as a function, and curried arguments
  // are merged into one list: object, then integer, then truth.
  EXPECT_EQ(normalize_type(Type::fun({object}, mk_map(integer, Type::fun({}, truth)))),
            Type::fun({object, integer}, truth));
  // An array is a function from integers, and it is normalised inside the set type too.
  EXPECT_EQ(normalize_type(mk_set_type(mk_array(object))),
            mk_set_type(Type::fun({integer}, object)));
  // Merging curried arguments must not reach into an argument position: the first type takes one
  // function, the second takes two integers.
  EXPECT_FALSE(equal_types(type("(int => int) => int"), type("int => int => int")));
  // A state array takes two arguments. After one, a function from the integer index is left;
  // asking for three is more than the type has, which gives no type instead of an error.
  EXPECT_EQ(type_after_args(mk_state_array(truth), 1), Type::fun({integer}, truth));
  EXPECT_EQ(type_after_args(mk_state_array(truth), 3), std::nullopt);

  EXPECT_EQ(order_of_type(truth), 0);
  // A function stands one order above its argument: sets of objects have order 2, so a predicate
  // on them has order 3. A type variable may stand for a type of whatever order and therefore has
  // none.
  EXPECT_EQ(order_of_type(type("obj set")), 2);
  EXPECT_EQ(order_of_type(Type::fun({mk_objset_type()}, truth)), 3);
  EXPECT_EQ(order_of_type(type("'a set")), std::nullopt);

  // The renaming is consistent within one call: both places of `'a` get the same new variable,
  // `'b` gets a different one, and the new name for `'a` is not `'a` itself.
  const Type fresh = fresh_type_vars(Type::prod({type("'a"), type("'b"), type("'a")}));
  EXPECT_EQ(fresh.args()[0], fresh.args()[2]);
  EXPECT_NE(fresh.args()[0], fresh.args()[1]);
  EXPECT_NE(fresh.args()[0], type("'a"));
}

TEST(SimplifyingBuilders, FlattenInTheirOwnOrder) {
  // Duplicates go by first occurrence: `b` is already there when `a & b & c` is spliced in, so `a`
  // and `c` follow it. `True` disappears even under a comment.
  EXPECT_EQ(smk_and(formulas({"b", "a & b & c", "True", "comment ''l'' True"})),
            nary(And, {"b", "a", "c"}));
  // Nested operands of a disjunction are spliced in backwards, so `b | c` arrives as `c`, `b`.
  // Meta-conjunctions and unions do the same, while conjunctions and intersections keep the
  // written order. Making these uniform would change the exact shapes expected here.
  EXPECT_EQ(smk_or(formulas({"a", "b | c", "False"})), nary(Or, {"a", "c", "b"}));
  EXPECT_EQ(smk_metaand(formulas({"a & b", "c"})), nary(MetaAnd, {"b", "a", "c"}));
  EXPECT_EQ(smk_cup(formulas({"A Un B", "C"})), nary(Cup, {"B", "A", "C"}));
  EXPECT_EQ(smk_cap(formulas({"A Int B", "C"})), nary(Cap, {"A", "B", "C"}));
  // A `False` under a comment makes the whole conjunction a bare `False`, but an annotated `False`
  // is returned with its annotation.
  EXPECT_EQ(smk_and(formulas({"a", "comment ''l'' False"})), mk_false());
  EXPECT_EQ(smk_and(formulas({"a", "False :: bool"})), formula("False :: bool"));
  EXPECT_EQ(smk_or({}), mk_false());

  // The operands 0 to 99 come twice; the first hundred have to survive in their order, so removal
  // of duplicates may not sort a long list.
  Forms twice;
  for (int i = 0; i < 200; ++i) twice.push_back(mk_int(i % 100));
  EXPECT_EQ(smk_or(twice).args(), Forms(twice.begin(), twice.begin() + 100));
}

TEST(SimplifyingBuilders, ImplicationsAndQuantifiers) {
  // `a --> False` is not rewritten to a negation, although the meta-implication below is. A chain
  // of implications collects its premises in one conjunction, and becomes a meta-implication if
  // the inner one was. In the last row the unused `u` is dropped and the two quantifiers merge.
  expect_results(simplify, {{"a & b --> b", "True"},
                            {"True --> b", "b"},
                            {"a --> False", "a --> False"},
                            {"a --> b --> c", "a & b --> c"},
                            {"a --> (b ==> c)", "[| a; b |] ==> c"},
                            {"ALL x u. ALL y. P x y", "ALL x y. P x y"}});
  EXPECT_EQ(smk_metaimpl(formula("a"), formula("False :: bool")), formula("(~a) :: bool"));
  // The premise is about the free `x`, whereas the conclusion has just a bound one, so the premise
  // counts as irrelevant and is left out.
  EXPECT_EQ(smk_impl_if_relevant("x", formula("P x"), formula("ALL x. Q x")),
            formula("ALL x. Q x"));
}

TEST(Occurrences, ComeInAFixedOrder) {
  // The last occurrence decides: `x` is seen before `y` and again after it, so it is listed after
  // `y`.
  EXPECT_EQ(fv(formula("f x y x")), (Idents{"f", "y", "x"}));
  // Conjuncts are listed from last to first. The `p` under the quantifier is bound and does not
  // count; the one in the last conjunct is free and leads the list.
  EXPECT_EQ(fv(formula("(ALL p. p | r) & q & p")), (Idents{"p", "q", "r"}));
  // Bound names count here even where the body does not use them, which is what a search for an
  // unused name needs.
  EXPECT_EQ(ids_in_use(formula("x & (ALL x y. p) & (EX z x. p)")), (Idents{"p", "y", "z", "x"}));
  // Constants of the arguments precede the constant at the head, and in the next check inner
  // comments likewise precede the one around them.
  EXPECT_EQ(consts(formula("1 + x")), (Forms{mk_int(1), Form::constant(Plus)}));
  EXPECT_EQ(extract_comments(formula("comment ''A'' (comment ''B'' p & comment ''C'' q)")),
            "B; C; A");
}

TEST(Decorations, GoDownToADepth) {
  const Form f = formula("comment ''l'' (((P (x :: obj)) :: bool) | (ALL (y :: obj). q))");
  // Depth 0 removes the decorations at the root, here the comment. Depth 1 also clears the
  // operands of the disjunction, so `:: bool` goes but `x :: obj` stays one level further down. A
  // negative depth has no limit. The type of the bound `y` belongs to its binder and survives all
  // three.
  EXPECT_EQ(normalize(0, f), f.args()[1]);
  EXPECT_EQ(normalize(1, f), formula("P (x :: obj) | (ALL (y :: obj). q)"));
  EXPECT_EQ(normalize(-1, f), formula("P x | (ALL (y :: obj). q)"));
  // Nothing changes at depth 1, because the nearest annotation lies below both the comment and the
  // disjunction. `strip_types` has no such limit and clears binder types as well, but keeps
  // comments.
  EXPECT_EQ(unnotate_types(1, f), f);
  EXPECT_EQ(strip_types(f), formula("comment ''l'' (P x | (ALL y. q))"));
  // The accessors look through comments and annotations to the variable or field read beneath, and
  // throw when the shape below is a different one.
  EXPECT_EQ(unvar(formula("comment ''l'' (x :: obj)")), "x");
  EXPECT_THROW(unvar(f), InvalidArgument);
  EXPECT_EQ(recv_of_field(formula("(x..next) :: obj")), "x");
  EXPECT_THROW(arg_of_fieldWrite(formula("x..next")), InvalidArgument);
}

TEST(Annotations, MoveBetweenFormulasAndEnvironments) {
  // Only free variables are collected: the annotated `y` is bound and does not appear.
  EXPECT_EQ(get_annotated_types(formula("P (x :: int) (z :: obj) & (ALL y. Q (y :: obj))")),
            declare({{"x", "int"}, {"z", "obj"}}));
  TypeEnv env;
  // Contradictory annotations are reported as a warning and do not throw. The later one, `obj`, is
  // kept, and the message names it first.
  EXPECT_THAT(output_of([&] { env = get_annotated_types(formula("P (x :: int) (x :: obj)")); }),
              HasSubstr(R"(variable "x", types "obj" and "int".)"));
  EXPECT_EQ(env, declare({{"x", "obj"}}));
  EXPECT_EQ(output_of([&] {
              // The second argument overrides the first without a warning, unlike two annotations
              // in one formula. The replaced `x` also moves behind `y`.
              env = merge_typing(declare({{"x y", "int"}}), {{"x", type("'a")}});
            }),
            "");
  EXPECT_EQ(env, declare({{"y", "int"}, {"x", "'a"}}));

  // An existing annotation stays although the environment gives `x` the type `'a`, and the bound
  // `y` stays bare although the environment has a `y`. A free variable that the environment lacks
  // is an error, as the next check shows.
  EXPECT_EQ(annotate_types(env, formula("y = (x :: int) & (ALL y. y)")),
            formula("(y :: int) = (x :: int) & (ALL y. y)"));
  EXPECT_THROW(annotate_types(env, formula("z")), NotFound);
  EXPECT_EQ(type_int_consts(formula("1 + (2 :: obj)")), formula("(1 :: int) + (2 :: obj)"));
}

TEST(Substitution, RenamesAndSimplifiesOnItsWay) {
  // Two bindings for `x` are given on purpose: the first, `y`, is the one applied.
  const SubstMap m = bindings({{"x", "y"}, {"x", "z"}, {"b", "True"}});
  // Simplification is selective: a true premise of `==>` disappears, one of `-->` remains. A
  // quantifier over an unused variable is dropped, and a bound `x` shields its occurrences while
  // `b` beneath it is still replaced.
  expect_results([&](Form f) { return subst(m, f); },
                 {{"P x & b", "P y"},
                  {"b ==> q", "q"},
                  {"b --> q", "True --> q"},
                  {"P x & (True ==> q)", "P y & q"},
                  {"ALL u. P x", "P y"},
                  {"P x | (EX x. P x & b)", "P y | (EX x. P x)"}});
  // Putting the free `y` under `ALL y` would capture it, so `subst` renames the bound variable.
  // `nsubst` does not rename and gives `y = y`; it suits just those callers who know that the
  // names cannot clash.
  EXPECT_THAT(subst(m, formula("ALL y. x = y")), IsLike("ALL u. y = u"));
  EXPECT_EQ(nsubst(m, formula("ALL y. x = y")), formula("ALL y. y = y"));

  // Earlier bindings are applied to the values of later ones: `y` is 1, so the value `y` of `x`
  // becomes 1 too, and the returned map holds the resolved values.
  const auto [fs, done] = substitute(formulas({"x + y"}), bindings({{"y", "1"}, {"x", "y"}}));
  EXPECT_EQ(fs, formulas({"1 + 1"}));
  EXPECT_EQ(pr_substMap(done), "[ y->1; x->1 ]");
}

TEST(Substitution, OfSubtermsRespectsBinders) {
  const Replacements m{{formula("f x"), formula("y")}};
  // A subterm is matched up to presentation, so `x..f` is found by the pattern `f x`. Under `ALL
  // x` the same text speaks of another variable and must stay. A binder whose body has nothing to
  // replace keeps its name, even if it is the name of the replacement.
  expect_results([&](Form f) { return ngsubst(m, f); }, {{"g (x..f) (f z)", "g y (f z)"},
                                                         {"ALL x. P (f x)", "ALL x. P (f x)"},
                                                         {"ALL y. P y", "ALL y. P y"}});
  EXPECT_THAT(ngsubst(m, formula("ALL y. f x = y")), IsLike("ALL u. y = u"));
  // The arguments are handed over as they are: the inner `p b` is not expanded again. A `p`
  // without arguments gives the builder an empty list.
  EXPECT_EQ(expand_function("p", mk_list, formula("q (p a (p b)) p")),
            Form::app(mk_var("q"), {mk_list(formulas({"a", "p b"})), mk_list({})}));
}

TEST(OldState, NamesOnlyFreeVariables) {
  // Nested markers collapse into one prefix, giving `old_x` and not a doubled one. Bound variables
  // have no former value, so `x` under the quantifier keeps its name.
  expect_results(expand_old_markers, {{"x = old (f (old x))", "x = old_f old_x"},
                                      {"ALL x. old (x = y)", "ALL x. x = old_y"}});
  // Works in the opposite direction: the unmarked `x`, which is not in the list, becomes `old_x`,
  // while the listed `y` keeps its name and loses its marker.
  EXPECT_EQ(make_old_and_transform(formula("x = old y"), {"y"}), formula("old_x = y"));
  // Both directions can invent a name that is already bound, `old_x` here and `x` in the next
  // check. The bound variable has to give way, or the free one would be captured.
  EXPECT_THAT(expand_old_markers(formula("ALL old_x. old x = old_x")), IsLike("ALL u. old_x = u"));
  EXPECT_THAT(remove_old(formula("ALL x. old_x = x")), IsLike("ALL u. x = u"));
  EXPECT_FALSE(is_oldname("old_"));
  EXPECT_THROW(unoldname("x"), InvalidArgument);
}

TEST(Sequents, SplitPremisesAndCarryLabels) {
  // Both kinds of implication contribute premises, also through an annotation. A negated
  // disjunction splits into `~c` and `d`, a negated implication into `e` and `~f`, but `~(p & q)`
  // stays whole because it amounts to a disjunction. The label `L` is copied to each conjunct
  // below it, and `G` goes to the goal.
  EXPECT_EQ(sequent_of_form(formula("comment ''G'' (comment ''L'' (a & comment ''M'' b) --> "
                                    "((~(c | ~d) & ~(e --> f) & ~(p & q) ==> g) :: bool))")),
            sequent({"comment ''L'' a", "comment ''L'' (comment ''M'' b)", "~c", "d", "e", "~f",
                     "~(p & q)"},
                    "comment ''G'' g"));
  EXPECT_EQ(form_of_sequent(sequent({"a", "a", "b"}, "g")), formula("[| a; b |] ==> g"));
  EXPECT_EQ(string_of_oblig({{"C", "m", "p"}, "N", formula("g")}), "[C.m, p] : N := \ng");
}

TEST(Hints, TravelInTheLabel) {
  const Form f = mk_hint_comment({"a", "b"}, "L", formula("p"));
  // Hints have no node of their own; they follow the label in the comment's text, separated by
  // commas. A marker with nothing after it does not decode.
  EXPECT_EQ(f, formula("comment ''LHINTS:a,b'' p"));
  EXPECT_EQ(decode_hints("LHINTS:a,b").value().hints, (Hints{"a", "b"}));
  EXPECT_EQ(remove_hints("LHINTS:a,b"), "L");
  EXPECT_FALSE(decode_hints("LHINTS:"));
  // A hint need only be part of the label: `next1` contains `x`. The comment must be outermost
  // apart from annotations, so one inside a conjunction does not count.
  EXPECT_TRUE(is_hinted({"y", "x"}, formula("(comment ''next1'' p) :: bool")));
  EXPECT_FALSE(is_hinted({"x"}, formula("q & comment ''x'' p")));
}

TEST(Closures, BecomeReachabilityByTheirOwnStepOnlyForAComprehensionOfPairs) {
  EXPECT_EQ(formula("(a, b) : {(x, y). R x y}^*"), formula("rtrancl_pt (% x y. R x y) a b"));
  // Any other relation is stepped through by membership, under names that capture none of its own.
  for (const std::string relation :
       {"{p. EX x y. p = (y, x) & R x y}", "{p. EX x y. q = (x, y) & R x y}",
        "{p. EX x y. p = (x, y) & Q p}", "{x. EX x y. x = (x, y) & q}", "{(x, x). P x}", "R",
        "{p. p : R v v_1 v_2 v_3}"}) {
    // Each relation misses the pattern in its own way: the pair is reversed, the equation is about
    // `q`, the body uses `p` itself, a name is bound twice, a component repeats, or there is no
    // comprehension at all. The last one already uses `v`, `v_1` and so on, which the new bound
    // names have to avoid.
    const Form closure = formula("(a, b) : " + relation + "^*");
    EXPECT_TRUE(equal(closure, formula("rtrancl_pt (% u w. (u, w) : " + relation + ") a b")))
        << relation << " gave " << PrintForm::wr_form(closure);
  }
  EXPECT_FALSE(mk_elem_try_trancl(formula("(a, b)"), formula("{(x, y). R x y}")));
  EXPECT_THROW(mk_relation(formulas({"x", "y"}), mk_true()), Failure);
}

TEST(Definitions, AreSubstitutedAway) {
  // An equation may define its variable from either side, but not by a value that contains it.
  // With `x = 1 & x = 2` the first defines `x` and the second is left as `1 = 2`. In the fourth
  // row just `y` is replaced, and the equation for `x` remains. An equation standing alone is
  // kept.
  expect_results(
      [](Form f) {
        return smk_fixand_eq({"x", "y"}, f);
      },
      {{"3 = (x :: int) & P x", "P 3"},
       {"x = x + 1 & P x", "x = x + 1 & P x"},
       {"x = 1 & x = 2", "1 = 2"},
       {"P x & x = y + 1 & y = 2", "x = 2 + 1 & P x"},
       {"z = y & P y", "P z"},
       {"z = y", "z = y"}});
  EXPECT_EQ(smk_impl_eq({"x"}, formula("x = 3 & P x"), formula("Q x")), formula("P 3 --> Q 3"));

  const auto is_x = [](Ident v) { return v == "x"; };
  Form f;
  // Only variables accepted by the predicate are replaced. `P x` is no equation, so it is
  // reported, yet it remains as a premise with 5 for `x`. The remaining premises come out in
  // reverse order.
  EXPECT_THAT(
      output_of([&] { f = smk_impl_def_eq(is_x, formula("x = 5 & y = x & P x"), formula("Q x")); }),
      HasSubstr("Found a non-equality"));
  EXPECT_EQ(f, formula("P 5 & y = 5 --> Q 5"));

  // Definitions are applied in list order: `x` gives `y + 1`, and then `y` gives 2. With the order
  // reversed, `y` has had its turn before it appears, and remains.
  EXPECT_EQ(apply_defs(bindings({{"x", "y + 1"}, {"y", "2"}}), formula("x")), formula("2 + 1"));
  EXPECT_EQ(apply_defs(bindings({{"y", "2"}, {"x", "y + 1"}}), formula("x")), formula("y + 1"));
  EXPECT_THAT(output_of([&] {
                // Replacing `x` by `y` turns the second definition into `y == y`, which is the
                // cycle reported.
                f = apply_defs(bindings({{"x", "y"}, {"y", "x"}}), formula("x"));
              }),
              HasSubstr("Cycle in definitions:\n  y == y"));
}

TEST(Unlambda, ReducesWithoutCapture) {
  // Reduction goes on where a replacement creates a new application, so the third row ends in `f
  // a`. `{x. x : S}` shrinks to `S`, but `{x. x : S x}` cannot, since its set depends on `x`.
  // Membership in a comprehension is left alone unless expansion is requested, and even then a
  // pair is not matched with a single variable.
  expect_results([](Form f) { return unlambda(f); },
                 {{"(% x y. x + y) 1", "% y. 1 + y"},
                  {"((% x y. x = y) y) z", "y = z"},
                  {"(% g. g) (% x. f x) a", "f a"},
                  {"a..(% x. x..f)", "f a"},
                  {"{x. x : S}", "S"},
                  {"{x. x : S x}", "{x. x : S x}"},
                  {"a : {x. P x}", "a : {x. P x}"},
                  {"((% x y. P x y) :: int => int => bool) a b", "P a b"}});
  expect_results([](Form f) { return unlambda(f, Membership::Expand); },
                 {{"a : {x. P x}", "P a"}, {"(a, b) : {x. P x}", "(a, b) : {x. P x}"}});

  // The annotation belongs to the whole function, so after one argument it must lose that
  // argument's type. Nothing can be derived from `'a`, and the annotation is dropped.
  EXPECT_EQ(unlambda(formula("((% x y. P x y) :: int => obj => bool) a")),
            mk_typedform(formula("% y. P a y"), Type::fun({mk_object_type()}, mk_bool_type())));
  EXPECT_EQ(unlambda(formula("((% x y. P x y) :: 'a) a")), formula("% y. P a y"));
}

TEST(AlphaEquality, IgnoresBoundNamesAndPresentationOnly) {
  // `% x x. x` fixes the meaning of a repeated name: the first of the two is meant. Formulas that
  // are equal must also have the same hash, or hashed lookups would miss them.
  for (const auto& [f, g] : Table{{"ALL x. x = y", "ALL z. z = y"},
                                  {"comment ''l'' ((x :: int)..f)", "f x"},
                                  {"-(3 :: int)", "-3"},
                                  {"% x x. x", "% y z. y"}}) {
    EXPECT_TRUE(equal(formula(f), formula(g))) << f;
    EXPECT_EQ(hash(formula(f)), hash(formula(g))) << f;
  }
  // Differences that matter: a free against a bound variable, the order of the bound variables,
  // the kind of binder, the type of a bound variable, and the number of arguments.
  for (const auto& [f, g] : Table{{"ALL x. x = y", "ALL y. y = y"},
                                  {"EX y. y ~= y", "EX x. x ~= y"},
                                  {"ALL x y. P x y", "ALL y x. P x y"},
                                  {"ALL x. P x", "EX x. P x"},
                                  {"ALL (x :: int). P x", "ALL (x :: bool). P x"},
                                  {"g a", "g a b"}})
    EXPECT_FALSE(equal(formula(f), formula(g))) << f;
  // Names are numbered from the last variable of a binder, so `y` is 0 and `x` is 1. Neighbouring
  // binders may use the same number, 2 here, and a number whose name occurs free is skipped.
  expect_results(reduce, {{"ALL x y. (EX z. P x y z) & (EX w. Q w)",
                           "ALL bv_1 bv_0. (EX bv_2. P bv_1 bv_0 bv_2) & (EX bv_2. Q bv_2)"},
                          {"ALL x. x = bv_0", "ALL bv_1. bv_1 = bv_0"}});
}

TEST(Unification, BindsOnlyTheGivenFreeVariables) {
  const auto unifier = [](const char* f, const char* g) {
    const auto m = is_unifiable({"X", "Y"}, formula(f), formula(g));
    return m ? pr_substMap(*m) : "none";
  };
  // `X` is first bound to `Y` and `Y` then to `a`; the returned map is resolved, so both give `a`.
  EXPECT_EQ(unifier("P X Y", "P Y a"), "[ Y->a; X->a ]");
  EXPECT_EQ(unifier("a", "comment ''l'' X"), "[ X->a ]");
  EXPECT_EQ(unifier("X o", "o..Y"), "[ Y->X ]");
  // The free `y` on the right differs from the bound `y` on the left, so it is a valid value for
  // `X`.
  EXPECT_EQ(unifier("ALL y. P X y", "ALL z. P y z"), "[ X->y ]");
  // The failures include a variable inside its own value, clashing types, and an `X` that is bound
  // and hence not replaceable. A value may not mention a bound variable either. In the last row
  // `X` would have to be the free `y` and the bound `y` at once.
  for (const auto& [f, g] : Table{{"P X X", "P a b"},
                                  {"X", "f X"},
                                  {"X :: int", "c :: bool"},
                                  {"ALL x. P x", "ALL y. P 5"},
                                  {"ALL X. P X", "ALL y. P 5"},
                                  {"ALL y. P X y", "ALL z. P z z"},
                                  {"X = y & (ALL y. X = y)", "y = y & (ALL y. y = y)"}})
    EXPECT_EQ(unifier(f, g), "none") << f << " with " << g;
}

TEST(Elimination, OfQuantifiedVariables) {
  // A defining equation is found under comments and annotations. Of two, the last is used and the
  // other remains as `2 = 1`. A universal quantifier is distributed over a conjunction, with the
  // conjuncts reversed, and an equivalence below it does not count as a definition.
  expect_results(elim_quants, {{"EX x. comment ''l'' ((x :: int) = 5) & P x", "P 5"},
                               {"ALL x y. x = y --> P x y", "ALL x. P x x"},
                               {"ALL x. x = 1 & x = 2 --> P x", "2 = 1 --> P 2"},
                               {"EX x. x = f x & P x", "EX x. x = f x & P x"},
                               {"EX b. (b = True) & Q b", "Q True"},
                               {"ALL x. P x & Q x", "(ALL x. Q x) & (ALL x. P x)"},
                               {"ALL y. (x <-> y) --> P y", "ALL y. (x <-> y) --> P y"}});
}

TEST(Elimination, OfFreeVariables) {
  const auto expect = [](const char* before, const char* after, const ElimOptions& options = {}) {
    EXPECT_EQ(elim_fv_in_seq(sequent(before), options), sequent(after)) << before;
  };
  // Used equations disappear and their values are carried on: `x` becomes `f y` and then `f 5`.
  // The premises left over come out in reverse order.
  expect("[| P x; x = f y; Q x; y = 5 |] ==> G x", "[| Q (f 5); P (f 5) |] ==> G (f 5)");
  expect("[| x = 1; x = 2 |] ==> G", "1 = 2 ==> G");
  // A premise that is a variable, or its negation, fixes that variable's value. With
  // `keep_bool_literals` it remains a premise, and `True = b` is reduced to `b`.
  expect("[| b; ~c |] ==> G b c", "G True False");
  expect("True = b ==> G b", "b ==> G b", {.keep_bool_literals = true});
  expect("(p <-> q) ==> G p", "G q");
  expect("(p <-> q) ==> G p", "(p <-> q) ==> G p", {.keep_equivalences = true});
  // By default the left variable is replaced by the right one; naming `y` as preferred turns this
  // round. With `y` preferred or blocking, `x` is not replaced by a value containing `y`.
  expect("x = y ==> P x y", "P y y");
  expect("x = y ==> P x y", "P x x", {.preferred_vars = {"y"}});
  expect("x = f y ==> P x", "x = f y ==> P x", {.preferred_vars = {"y"}});
  expect("x = f y ==> P x", "x = f y ==> P x", {.blocking_vars = {"y"}});
}

TEST(Abstraction, SharesASymbolOnlyWhereThatIsSound) {
  const auto abstracted = [](const char* text) {
    // New symbols have names that the test cannot know. Renaming the free variables on both sides
    // makes them comparable, so `v` and `w` in the table are mere placeholders.
    return rename_fvs(smart_abstract_constructs({{mk_var("g"), 1}}, formula(text)), {});
  };
  // A symbol under quantifiers takes the bound variables its argument uses, as in `v x y`;
  // arguments beyond the first stay outside. In the third row the free `x` comes first and gets a
  // plain symbol, which the bound use cannot share. In the fourth a function `v` exists already
  // and can be applied to the free `x`.
  for (const auto& [input, expected] :
       Table{{"g c = g (c :: obj) & g d", "v = v & w"},
             {"ALL x. ALL y z. g (f y x) z", "ALL x. ALL y z. (v x y) z"},
             {"g x = 1 & (EX x. g x = 2)", "v = 1 & (EX x. w x = 2)"},
             {"(EX x. g x = 2) & g x = 1", "(EX x. v x = 2) & v x = 1"},
             {"EX g. g c", "EX g. g c"}})
    EXPECT_TRUE(equal(abstracted(input), rename_fvs(formula(expected), {}))) << input;
  EXPECT_EQ(abstracted("(g :: int => obj => bool) a b").head().type(),
            Type::fun({mk_object_type()}, mk_bool_type()));
}

TEST(Connectives, AreRegrouped) {
  // Annotations are looked through, but a labelled conjunction stays in one piece so that its
  // label keeps its scope. `flatten` drops the comment instead.
  EXPECT_EQ(get_conjuncts(formula("a & ((b & c) :: bool) & comment ''l'' (d & e)")),
            formulas({"a", "b", "c", "comment ''l'' (d & e)"}));
  EXPECT_EQ(flatten(formula("comment ''l'' a & (c | (d | e))")),
            mk_and({formula("a"), nary(Or, {"c", "d", "e"})}));
  // Conjuncts are compared without regard to order or comments. When both disjuncts consist of the
  // common part alone, just that part is left, while `(a & b) | a` is not touched.
  expect_results(factor_common_conjuncts, {{"(a & b) | comment ''l'' (c & a)", "a & (b | c)"},
                                           {"(a & b) | (b & a)", "a & b"},
                                           {"(a & b) | a", "(a & b) | a"}});
}

TEST(StructuralOrder, IsBlindToNames) {
  const Forms ascending = formulas({"% x. p", "ALL x. p", "ALL x y. p", "a & b", "a | b", "f a",
                                    "f a b", "3", "5", "False", "x"});
  // Neighbours are compared in both directions, so a reversed sign or an unintended tie shows up
  // too.
  for (std::size_t i = 1; i < ascending.size(); ++i) {
    EXPECT_LT(structural_comp(ascending[i - 1], ascending[i]), 0) << i;
    EXPECT_GT(structural_comp(ascending[i], ascending[i - 1]), 0) << i;
  }
  const auto matches = [](const char* f, const char* g) {
    return normalize_for_matching(formula(f), {"y0"}) == normalize_for_matching(formula(g), {"y0"});
  };
  // Premises may change places and free names may differ as long as they are used alike. Types of
  // bound variables still count, and `rtrancl_pt` is not treated as a name that may be exchanged.
  EXPECT_TRUE(matches("[| a; (ALL x. P x) |] ==> P b", "[| (ALL x. Q x); c |] ==> Q d"));
  EXPECT_FALSE(
      matches("[| a; (ALL (x :: obj). P x) |] ==> P b", "[| a; (ALL (x :: int). P x) |] ==> P b"));
  EXPECT_FALSE(matches("A ==> rtrancl_pt r a a", "A ==> foo r a a"));
}

TEST(Renaming, MakesBoundVariablesDistinct) {
  // Numbering starts at `y0`, which is taken here. The head `P` is a free variable as well and is
  // renamed with its argument.
  EXPECT_EQ(rename_fvs(formula("P x"), {"y0"}), formula("y1 y2"));
  EXPECT_EQ(make_unique_variables(formula("ALL x. ALL y. P x y")), formula("ALL x y. P x y"));
  const Form f = formula("(ALL x. P x) & (ALL x. Q x) & (EX y. P y)");
  const auto [renamed, in_use] = unique_variables(f, {"y"});
  EXPECT_TRUE(equal(renamed, f));
  // Four names means the given `y` plus three binders whose names differ from it and from each
  // other. The list returned beside the formula has the names `x` and `y`, without the invented
  // ones.
  EXPECT_EQ(bound_variables({"y"}, renamed).size(), 4u);
  EXPECT_EQ(in_use, (Idents{"x", "y"}));
}

TEST(NegationNormalForm, PushesNegationsToTheAtoms) {
  // Numeric comparisons absorb a negation by turning round. Inclusion of sets is not a total
  // order, so its negation has to remain, whether an annotation or a union shows that sets are
  // compared. A negation also stops at a comment, below which the formula is normalised by itself.
  expect_results(negation_normal_form, {{"~(p --> q)", "p & ~q"},
                                        {"p <-> q", "(~p | q) & (~q | p)"},
                                        {"~(ALL x. x > y)", "EX x. x <= y"},
                                        {"~(x <= y)", "y < x"},
                                        {"~(False = p)", "p"},
                                        {"~(comment ''l'' (p --> q))", "~(comment ''l'' (~p | q))"},
                                        {"~((A :: obj set) <= B)", "~((A :: obj set) <= B)"},
                                        {"~(A >= B Un C)", "~(B Un C <= A)"}});
}

TEST(SpecialPredicates, AreBuiltAndRecognised) {
  // The user may have chosen the very name that the quantifier usually takes.
  const Form usual = mk_var(unfold_points_to(mk_null(), mk_null(), mk_null()).vars()[0].name);
  // The given object has to stay free in the result, so the quantifier must take another name
  // here.
  EXPECT_TRUE(contains_var(unfold_points_to(usual, formula("f"), formula("T")), usual.name()));
  // The fields appear in reverse order in the disjunction of steps.
  EXPECT_THAT(mk_rtrancl_of_fields(formulas({"f", "g"})),
              IsLike("rtrancl_pt (% a b. g a = b | f a = b)"));

  // The field must be read from the first variable and give the second; the condition is then
  // about the second. Decorations around the parts are ignored, but the condition is returned with
  // its own annotation.
  const auto constraint =
      field_constraint(formula("comment ''l'' (ALL x y. (x :: obj)..next = y --> (P y :: bool))"));
  ASSERT_TRUE(constraint);
  EXPECT_EQ(constraint->field, "next");
  EXPECT_EQ(constraint->condition, formula("P y :: bool"));
  EXPECT_FALSE(is_field_constraint(formula("ALL x y. next y = x --> P y")));
  EXPECT_TRUE(is_tree_constraint(formula("tree [left, right]")));
  EXPECT_FALSE(is_tree_constraint(formula("tree fields")));
  // Besides the quantifier, the two premises on the allocation and class of `this` are removed.
  EXPECT_EQ(remove_forall_this(formula("ALL this. this : Object.alloc & this : C --> P this")),
            formula("P this"));
}

}  // namespace
}  // namespace vanto
