// An abstraction is sound if its concretisation follows from what was abstracted. That is checked
// here in all heaps of three objects, as is the precision that each case is expected to have.
#include <fmt/core.h>
#include <gtest/gtest.h>

#include <random>

#include "fenwa/abstraction/concretization.h"
#include "fenwa/abstraction/cubes.h"
#include "fenwa/abstraction/relevance.h"
#include "fenwa/abstraction/sharpening.h"
#include "fenwa/abstraction/structural.h"
#include "form/annotations.h"
#include "form/builders.h"
#include "form/print_form.h"
#include "form/type_reconstruct.h"
#include "support/finite_model.h"
#include "support/formulas.h"
#include "util/lists.h"

namespace vanto {
namespace {

using namespace FenwaAbstraction;
using namespace FenwaPred;
using namespace FormUtil;
using FenwaUtil::no_context;

// Parses and types its texts in one shared environment, abstracts them over a chosen list of
// predicates, and turns the result back into a formula that is compared with the original by
// validity. The helpers state soundness and expected precision as separate implications.
class Abstraction : public testing::Test {
 protected:
  // Predicates are numbered in a table outside the fixture. Without the reset, those of an earlier
  // test would shift the indices that the tests rely on.
  void SetUp() override { reset(); }

  Form typed(std::string_view text) const { return annotate_types(env, test::formula(text)); }

  PredDecl pred(std::string_view def, const PredProps& props = {}) const {
    return add_pred_by_def(typed(def), props);
  }

  /// These and the predicate of null.
  Preds preds(const std::vector<std::string_view>& defs) const {
    // Null comes first, so over[0] is null and the definitions follow from over[1] in the order
    // given. Several tests index the list that way.
    return union_preds({null_decl()}, Util::map(defs, [&](auto def) { return pred(def); }));
  }

  testing::AssertionResult follows(Form premise, Form conclusion) const {
    // Predicates are replaced by their definitions first, so that the claim speaks just of the
    // variables in env. Types are then reconstructed again for the unfolded formula before it is
    // evaluated.
    const Form claim = unfold_preds(mk_impl(premise, conclusion));
    const Form checked =
        TypeReconstruct::disambiguate(TypeReconstruct::reconstruct_types(env, claim).form);
    if (test::valid_in({.objects = 3}, env, checked)) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "not valid: " << PrintForm::short_string_of_form(claim);
  }

  static Form meaning(const Preds& over, const State& s) { return gamma(OldPreds::Keep, over, s); }

  /// `over` and `after` cover every heap that `before` covers, and `after` implies `expected`.
  void expect_abstracts(Form before, const Preds& over, const State& after,
                        std::string_view expected) const {
    // The first line is soundness and the second is precision. With x : S Int T | x = null and the
    // expected x : T | x = null, the result may be weaker than the original but not weaker than
    // the expected text. Expecting True asks for soundness alone.
    EXPECT_TRUE(follows(before, meaning(over, after)));
    EXPECT_TRUE(follows(meaning(over, after), typed(expected)));
  }

  /// What `fast_uabstract_form` finds is right, and includes the expected cases.
  void expect_update(const Preds& keep, std::string_view facts, std::string_view goal,
                     std::string_view inside = "False", std::string_view outside = "False") const {
    SCOPED_TRACE(fmt::format("{} --> {}", facts, goal));
    // The goal is passed as an implication from the facts. The first result covers the objects v0
    // for which the facts prove the goal, the second those for which they refute it. Objects in
    // neither are undecided.
    const auto [in, out] =
        fast_uabstract_form(keep, no_context(), typed(facts), mk_impl(typed(facts), typed(goal)));
    const Form in_form = cubes_to_form(OldPreds::Keep, keep, in);
    const Form out_form = cubes_to_form(OldPreds::Keep, keep, out);
    EXPECT_TRUE(follows(mk_and({typed(facts), in_form}), typed(goal)));
    EXPECT_TRUE(follows(mk_and({typed(facts), out_form}), mk_not(typed(goal))));
    // The expected cases are lower bounds: the cubes found may cover more. The default False
    // implies anything, so a call without expected cases checks soundness alone.
    EXPECT_TRUE(follows(typed(inside), in_form));
    EXPECT_TRUE(follows(typed(outside), out_form));
  }

  // The variables v0 and v1 stand for the arguments of a predicate: the set S is the predicate v0
  // : S, and a relation uses both.
  const TypeEnv env = test::declare({{"x y u w v0 v1", "obj"},
                                     {"S T U old_S", "obj set"},
                                     {"b", "bool"},
                                     {"n", "int"},
                                     {"next", "obj => obj"}});
};

// A definition counts when its form guarantees one object. The set {v. next v = null} may have
// several members or none, and {v. x = y} does not mention v, so it holds of all objects or of
// none.
TEST_F(Abstraction, OnlySetsOfExactlyOneObjectAreSingletons) {
  for (auto def : {"x", "next y", "{v. u = v}"}) EXPECT_TRUE(is_singleton(pred(def))) << def;
  for (auto def : {"{v. next v = v}", "{v. next v = null}", "{v. x = y}", "S", "x = y"})
    EXPECT_FALSE(is_singleton(pred(def))) << def;
  EXPECT_EQ(get_ident(pred("{v. u = v}")).name, "u");
  // The set of next y has one member, but that member is not a plain variable and so has no name
  // to return.
  EXPECT_THROW(get_ident(pred("next y")), NotFound);
}

TEST_F(Abstraction, PredicatesAreSharedAndDefined) {
  const PredDecl p = add_var_pred_decl({5}, env.front());
  EXPECT_EQ(p.pred_index, 1);
  EXPECT_TRUE(print_pred_decl(p).ends_with(
      "\n\t [~isConst, isSingleton x, ~isOld, inherit to: {5, }, index: 1]\n"));

  // {z. x = z} describes the same set as the variable x, so the existing predicate is found again.
  // The result inherits to both 5 and 7 but does not become constant, and the entry in the table
  // is not changed by the request.
  const PredDecl again = pred("{z. x = z}", {.is_const = true, .inherit_to = {{7}}});
  EXPECT_TRUE(eq_preds(p, again) && inherits_to({5}, again) && inherits_to({7}, again));
  EXPECT_FALSE(is_const(again) || inherits_to({7}, get_pred_decl(1)));
  // A union merges equal predicates together with the places they inherit to, so the one
  // declaration of x that remains also has 7.
  EXPECT_TRUE(inherits_to({7}, union_preds({p, null_decl()}, {again}).back()));

  // Those of x and null; a variable that is its own predicate needs none.
  add_var_pred_decl({5}, {"S", test::type("obj set")});
  add_var_pred_decl({5}, {"b", test::type("bool")});
  EXPECT_EQ(get_all_defs().size(), 2u);

  // A set of pairs becomes a predicate of arity two, whose pair components are renamed to v0 and
  // v1.
  const PredDecl edges = pred("{(p, q). next p = q}");
  EXPECT_EQ(edges.pred_arity, 2);
  EXPECT_TRUE(follows(mk_true(), mk_iff(edges.pred_form, typed("next v0 = v1"))));

  // Reserved are v with a number, with or without an underscore, and names with a double
  // underscore. A leading zero as in v01, or a letter after the digits as in v1x, makes a name
  // ordinary.
  for (Ident name : {"v0", "v_12", "p__x"}) EXPECT_TRUE(is_reserved_name(name)) << name.str();
  for (Ident name : {"v", "v1x", "v01", "p_x"}) EXPECT_FALSE(is_reserved_name(name)) << name.str();
}

// Each row gives a formula and a consequence that its abstraction must still have. From S = T Un
// {x} & y ~: S the result must keep x ~= y & T <= S: x is in S while y is not, and T is a part of
// S.
TEST_F(Abstraction, FastAlpha) {
  const Preds over = preds({"x", "y", "S", "T", "b", "{v. next v = null}"});
  const std::pair<const char*, const char*> cases[] = {
      {"x = y & y ~= null", "x ~= null"},
      {"x : S - T | x = null", "True"},
      {"x : S Int T | x = null", "x : T | x = null"},
      {"S = T Un {x} & y ~: S", "x ~= y & T <= S"},
      {"S \\<subset> T", "S <= T"},
      {"~(S \\<subseteq> T)", "True"},
      {"S ~= T", "True"},
      {"b = (x = null)", "True"},
      {"b ~= (S \\<subseteq> T)", "True"},
      {"b <-> x = null", "b <-> x = null"},
      {"(b --> x : S) & b", "x : S"},
      {"S ~: {T, {x}}", "True"},
      {"n = 1 | False", "True"},
  };
  for (const auto& [f, expected] : cases) {
    SCOPED_TRACE(f);
    expect_abstracts(typed(f), over, fast_alpha(over, {}, typed(f)), expected);
  }
}

// The names u and w are handed over as universally quantified, while the formula itself comes
// without its quantifiers. In u : S --> b & u : T the conjunct b does not depend on u, so it must
// hold unless S is empty, which gives S <= T & (b | S = {}).
TEST_F(Abstraction, FastAlphaWithUniversals) {
  const Preds over = preds({"x", "S", "T", "b", "u : U", "next v0 = v1"});
  const std::pair<const char*, const char*> cases[] = {
      {"u : S | u : T", "S Un T = UNIV"},
      {"u : S --> b & u : T", "S <= T & (b | S = {})"},
      {"u : S | w : T", "S Un T = UNIV"},
      {"u : U | u : S", "True"},
      {"next u = w --> u : S", "S = UNIV"},
      {"next u = w --> w : S", "True"},
      {"next u = w --> next w ~= u | w = u", "True"},
      {"next u : S | u : T", "True"},
      {"next x = u --> next x : S", "True"},
  };
  for (const auto& [f, expected] : cases) {
    SCOPED_TRACE(f);
    // Soundness is judged against the quantified formula. The open one would speak of the single
    // objects u and w of the environment, from which no statement about all objects follows.
    const Form closed = typed(fmt::format("ALL (u::obj) (w::obj). {}", f));
    expect_abstracts(closed, over, fast_alpha(over, {"u", "w"}, typed(f)), expected);
  }
}

// The goal may use sets that are not among the kept predicates, which then have to be bounded
// through the facts. With x : U & U <= T & T <= S, the goal v0 : T is proved for v0 = x and
// refuted outside S; what lies between stays open.
TEST_F(Abstraction, FastUpdate) {
  const Preds keep = preds({"x", "y", "S", "{v. next v = null}"});
  expect_update(keep, "True", "v0 : S Un {x}", "v0 : S | v0 = x", "v0 ~: S & v0 ~= x");
  expect_update(keep, "x : U & U <= T & T <= S", "v0 : T", "v0 = x", "v0 ~: S");
  expect_update(keep, "u = x", "u = v0", "v0 = x", "v0 ~= x");
  expect_update(keep, "u ~= null & u ~: S", "u = v0", "False", "v0 = null | v0 : S");
  expect_update(keep, "S Int T = {}", "v0 : T", "False", "v0 : S");
  expect_update(keep, "{} = T Int S", "v0 : T");
  expect_update(keep, "S ~= T", "v0 : T");
  expect_update(keep, "ALL z. z ~: T", "v0 : T", "False", "True");
  expect_update(keep, "ALL z. z ~: T", "v0 : T Un {y}");
  expect_update(keep, "ALL z. z ~: {next z}", "next v0 = v0");
  // Instantiating the universal fact at x gives next x = y, which decides the goal for any v0. The
  // next call lacks x : S, so that step is not available and just soundness is checked.
  expect_update(keep, "x : S & (ALL z. z : S --> next z = y)", "next x = v0", "v0 = y", "v0 ~= y");
  expect_update(keep, "ALL z. z : S --> next z = y", "next x = v0");

  for (auto f : {"True --> v0 = x", "True --> (b --> v0 : S)"})
    EXPECT_THROW(fast_uabstract_form(keep, no_context(), mk_true(), typed(f)), Failure) << f;
}

/// Formulas over few variables, so that their atoms often interact.
class RandomFormulas {
 public:
  std::string object() { return pick({"x", "y", "null"}); }

  std::string set() {
    const std::string a = pick({"S", "T", "{" + object() + "}"});
    // The second operand is S or T, whereas the first may also be a singleton. Listing a twice in
    // the choice below makes a plain set twice as likely as any one of the other forms.
    const std::string b = pick({"S", "T"});
    return pick({a, a, b, "{}", "(" + a + " Int " + b + ")", "(" + a + " Un " + b + ")",
                 "(" + b + " - " + a + ")"});
  }

  std::string literal() {
    const std::vector<std::string> o{object(), object()}, s{set(), set()};
    const std::string atom = pick({o[0] + " = " + o[1], o[0] + " : " + s[0], s[0] + " = " + s[1],
                                   s[0] + " \\<subseteq> " + s[1], "ALL z. z ~: " + s[0]});
    // The positive atom is listed twice, so about one literal in three is negated.
    return pick({"(" + atom + ")", "(" + atom + ")", "~(" + atom + ")"});
  }

  // Builds a full binary tree of connectives, so depth 1 has two literals and depth 2 has four.
  // Both operands are parenthesised, so that = compares truth values here instead of binding to a
  // neighbouring term.
  std::string formula(int depth) {
    if (depth == 0) return literal();
    // A braced list is evaluated from left to right, which keeps the sequence of draws, and
    // thereby the formulas, the same with every compiler.
    const std::vector<std::string> parts{pick({"", "~"}), formula(depth - 1),
                                         pick({"&", "|", "-->", "<->", "="}), formula(depth - 1)};
    return fmt::format("({}(({}) {} ({})))", parts[0], parts[1], parts[2], parts[3]);
  }

 private:
  std::string pick(const std::vector<std::string>& xs) { return xs[random_() % xs.size()]; }

  // The seed is fixed, so a failing formula comes up again in the next run.
  std::mt19937 random_{1};
};

// No precision is expected of random input, so both checks are about soundness alone: fast_alpha
// must follow from the formula, and expect_update runs with its default cases.
TEST_F(Abstraction, StructuralRulesAreSoundOnRandomFormulas) {
  RandomFormulas random;
  for (int i = 0; i < 40; ++i) {
    // The predicates are registered anew in each round, and the table is emptied first so that
    // rounds do not influence each other. The depth alternates between 1 and 2.
    reset();
    const Preds over = preds({"x", "y", "S", "T"});
    const Form f = typed(random.formula(1 + i % 2));
    EXPECT_TRUE(follows(f, meaning(over, fast_alpha(over, {}, f))));
    const std::vector<std::string> texts{random.literal(), random.literal(), random.set()};
    expect_update(over, texts[0] + " & " + texts[1], "v0 : " + texts[2]);
  }
}

// The position 4 is missing from the tuple because it holds b, which the checks do not need.
TEST_F(Abstraction, CongruenceAndSplittingLoseNoHeap) {
  const Preds over = preds({"x", "y", "S", "b", "x : S", "{v. next v = x}", "{v. next v = y}"});
  const auto [x, y, in_s, x_in_s, to_x, to_y] =
      std::tuple(bf_of(over[1]), bf_of(over[2]), bf_of(over[3]), bf_of(over[5]), bf_of(over[6]),
                 bf_of(over[7]));

  // If x and y are the same object, then pointing to x and pointing to y are the same property, so
  // the closure must derive that the last two predicates agree.
  EXPECT_TRUE(
      Bf::le(Bf_set::to_bf(congruence_closure(over, {Bf::equi(x, y)})), Bf::equi(to_x, to_y)));
  // When no object is both x and in S, the closure must conclude that the predicate x : S, which
  // has no argument, is false.
  EXPECT_TRUE(Bf::le(Bf_set::to_bf(congruence_closure(over, {~(x & in_s)})), ~x_in_s));
  // The singletons are null, x and y. Three names can denote objects in five ways: all different,
  // one of three pairs equal, or all equal.
  EXPECT_EQ(split(Util::filter(over, is_singleton), Bf_set::top()).size(), 5u);

  // Splitting and closing may make a state more explicit but must not exclude a heap, so the old
  // meaning has to imply the new one.
  for (const Heap& h : {Bf::equi(x, y), Bf::impl(x, in_s & to_y)}) {
    for (const State& s : {congruence_closure(over, {h}), split({over[1], over[2], over[5]}, {h}),
                           split_singletons({over[1], over[2], over[3]}, {over[1]}, {h})})
      EXPECT_TRUE(follows(meaning(over, {h}), meaning(over, s)));
  }
}

// The state says that x and next x are the same object. The predicate S has an argument, whereas
// next x : S is its value at one object. Equating them would claim that S holds either of all
// objects or of none, and so would lose heaps.
TEST_F(Abstraction, CongruenceDoesNotEquateAPredicateWithItsInstance) {
  const Preds over = preds({"x", "next x", "S", "next x : S"});
  const State s{Bf::equi(bf_of(over[1]), bf_of(over[2]))};
  EXPECT_TRUE(follows(meaning(over, s), meaning(over, congruence_closure(over, s))));
}

TEST_F(Abstraction, Invariants) {
  const PredDecl x = pred("x"), set = pred("S"), last = pred("{v. next v = null}");
  const PredDecl old_set = pred("old_S", {.old_of = set.pred_name});
  const Preds over{null_decl(), x, set, last, old_set};
  // In this heap S consists of old_S and the objects whose next is null, null itself is one of the
  // latter, and null is not x. Hence null is in S, which is what the state invariant below has to
  // find without mentioning old_S.
  const Heap h = Bf::equi(bf_of(set), bf_of(old_set) | bf_of(last)) &
                 Bf::impl(bf_of(null_decl()), bf_of(last) & ~bf_of(x));

  // The old part has to be both implied by the heap and strong enough to give S in terms of old_S.
  const Form old_part = mk_and(concretize_old_invariant(over, h));
  EXPECT_TRUE(follows(meaning(over, {h}), old_part));
  EXPECT_TRUE(follows(old_part, typed("S = old_S Un {v. next v = null}")));
  // Without the predicate that links them, neither set is determined.
  EXPECT_EQ(concretize_old_invariant({x, set, old_set}, h), Forms(2, mk_true()));

  const Form state_part = concretize_state_invariant(over, h);
  EXPECT_TRUE(follows(meaning(over, {h}), mk_and({state_part, stack_context(over, h)})));
  EXPECT_TRUE(follows(state_part, typed("x ~= null & null : S")));
}

// The cone starts from the conclusion and grows through the assumptions: x brings in y, and y
// brings in z. The pair w and w2 stays out, while u is included although it shares just null with
// the conclusion.
TEST_F(Abstraction, Relevance) {
  const Form f = test::formula("[| x = y; y = z; w = w2; u ~= null |] ==> x ~= null");
  EXPECT_EQ(cone_of_influence(f), (Idents{"u", "z", "y", "x"}));
  // This one mentions y, which is in the cone, but as a predicate with old_of it is not relevant.
  const PredDecl old_y = pred("next y", {.old_of = "p"});
  const Preds all{null_decl(), pred("y"), pred("w"), old_y};
  EXPECT_EQ(numbers_of(Util::filter(all, is_relevant(f))), numbers_of({all[0], all[1]}));
}

TEST_F(Abstraction, CubeEnumeration) {
  const Preds over{pred("S"), pred("T"), pred("U")};
  const Bf::t s = bf_of(over[0]), t = bf_of(over[1]), u = bf_of(over[2]);
  const auto implies_s = [&](const Bf::t& cube, const PredDecl&) { return Bf::le(cube, s); };
  // Three predicates give twelve cubes of two literals. The callback holds once a cube implies s,
  // and the four cubes that contain s are the ones absent here.
  EXPECT_EQ(build_cubes(over, implies_s, 2),
            (std::vector{~t & ~u, ~t & u, t & ~u, t & u, ~s & ~u, ~s & u, ~s & ~t, ~s & t}));

  const auto [in, out] = uabstract_form(
      over, [](Form) { return no_context(); }, typed("True --> (v0 : S & v0 : T) | v0 : U"),
      typed("True --> ~((v0 : S & v0 : T) | v0 : U)"));
  // The kept predicates express the goal exactly, so the two results are complements and no object
  // is left undecided.
  EXPECT_EQ(in, (s & t) | u);
  EXPECT_EQ(out, ~in);
}

// Unlike a structural walk over the formula, alpha must notice that n < 0 & n > 0 is
// contradictory, although no predicate mentions n.
TEST_F(Abstraction, AlphaAndCoercion) {
  const Preds over = preds({"x", "S"});
  const std::pair<const char*, const char*> cases[] = {
      {"x : S", "x : S"},
      {"n < 0 --> n > 0", "True"},
      {"n < 0 & n > 0", "False"},
  };
  for (const auto& [f, expected] : cases) {
    SCOPED_TRACE(f);
    expect_abstracts(typed(f), over, {alpha(over, no_context(), mk_true(), typed(f))}, expected);
  }

  const Form facts = typed("x : S & null ~: S");
  // A state is a disjunction of heaps. The first heap says that S is empty, which contradicts x :
  // S. The second says that null is outside S, and together with the facts it has to yield x ~=
  // null.
  const State s{~bf_of(over[2]), ~(bf_of(null_decl()) & bf_of(over[2]))};
  expect_abstracts(facts, over, coerce(Precision::Extra, {}, over, no_context(), facts, s),
                   "x : S & x ~= null");
}

}  // namespace
}  // namespace vanto
