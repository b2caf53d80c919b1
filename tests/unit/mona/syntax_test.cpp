/*
 * Builds MONA formulas and checks them in two ways. The earlier tests inspect the printed text or
 * the free variables of what was built; the later ones run the MONA program on a whole set of
 * declarations and look for its answer that the formula is valid. Raw nodes such as And{{b, c}}
 * keep the shape they are written in, while the mk_ functions may simplify. The random test at the
 * end relies on that difference: it builds each formula both ways and has MONA confirm that the
 * two are equivalent.
 */
#include <gmock/gmock.h>

#include <random>

#include "mona/printer.h"
#include "mona/quantifiers.h"
#include "mona/run.h"
#include "mona/substitution.h"
#include "support/program.h"
#include "util/format.h"

namespace vanto::MonaUtil {
namespace {

using namespace MonaForm;
using MonaPrint::form_to_string;

Formula flag(Ident name) { return mk_pred(name, {}); }

struct MonaSyntax : testing::Test {
  const Formula a = flag("a"), b = flag("b"), c = flag("c"), d = flag("d");
  const Term1 x = mk_var1("x"), y = mk_var1("y");
  const Term2 S = mk_var2("S"), T = mk_var2("T");

  static void expect_texts(const std::vector<std::pair<Formula, const char*>>& cases) {
    for (const auto& [f, text] : cases) EXPECT_EQ(form_to_string(f), text);
  }
};

TEST_F(MonaSyntax, BuildersSimplify) {
  // Operand order is part of the expected text, so a builder that merely reorders its operands
  // fails here. In the first case the nested And is flattened, true is dropped and the second a is
  // left out, so five arguments end as four operands.
  expect_texts({
      {mk_and({a, And{{b, c}}, mk_true(), d, a}), "d & b & c & a"},
      {mk_or({a, Or{{b, c}}, mk_false(), d}), "d | c | b | a"},
      {mk_and({a, mk_false()}), "false"},
      {mk_and({c, Impl{a, b}, Impl{b, a}}), "(a <=> b) & c"},
      {mk_or({And{{c, a}}, And{{c, b}}}), "c & (b | a)"},
      {mk_impl(a, Impl{b, c}), "b & a => c"},
      {mk_impl(mk_elem(x, S), mk_false()), "x notin S"},
      {mk_not(mk_lt1(x, x)), "~ x < x"},
      {mk_neq2(S, S), "false"},
  });
}

TEST_F(MonaSyntax, QuantifiersMoveInwardsOrGo) {
  // In the first case x = y fixes x, so y takes its place and the quantifier goes. In x = x + 1
  // the variable stands on both sides, which gives no such value, and the quantifier has to stay.
  // Since a does not mention x, the universal quantifier of the third case becomes an existential
  // one over the premise alone.
  expect_texts({
      {mk_ex1({"x"}, And{{mk_eq1(x, y), mk_elem(x, S)}}), "y in S"},
      {mk_ex1({"x"}, mk_eq1(x, mk_plus(x, 1))), "ex1 x : x = x + 1"},
      {mk_all1({"x"}, Impl{mk_elem(x, S), a}), "(ex1 x : x in S) => a"},
      {mk_ex1({"x"}, mk_ex1({"y"}, mk_lt1(x, y))), "ex1 x, y : x < y"},
      {mk_ex1({"x"}, And{{mk_elem(x, S), mk_elem(x, T), a}}), "a & (ex1 x : x in T & x in S)"},
      {mk_ex0({"b"}, And{{b, Not{b}}}), "false"},
  });
}

TEST_F(MonaSyntax, LetsAreSimultaneousAndSubstitutionCapturesNothing) {
  // The definitions do not see each other: c stands for the outer a, not for the a defined as b.
  // So a and b are free and c is bound, and a substitution for a and c changes only the a on the
  // right-hand side.
  const Formula let = mk_let0({{"a", b}, {"c", a}}, c);
  EXPECT_EQ(fv(let), (Idents{"a", "b"}));
  EXPECT_FALSE(occurs("c", let));
  EXPECT_EQ(form_to_string(subst({{"a", d}, {"c", d}}, let)), "let0 a = b, c = d in c");
  // This moves a free a under a let that binds a. Unless the bound name gives way, the let
  // captures it and a no longer occurs free.
  EXPECT_TRUE(occurs("a", subst({{"d", a}}, mk_let0({{"a", b}}, d))));

  // Putting y for x without renaming the binder would give all y: y = y, which has no free
  // variable at all.
  const Formula quantified = Quant{QuantKind::All1, {}, {"y"}, mk_eq1(x, y)};
  EXPECT_EQ(fv(subst({{"x", y}}, quantified)), Idents{"y"});
  EXPECT_EQ(subst({{"z", y}}, quantified), quantified);
}

TEST_F(MonaSyntax, NamesAreLegalAndDistinct) {
  // C.x claims C_x first, so the real C_x needs a suffix, and the second C.x must get the same
  // text as the first. A name MONA reserves, such as sub, takes a $ prefix, which in turn pushes a
  // literal $sub to $sub_1.
  expect_texts({
      {And{{flag("C.x"), flag("C_x"), flag("C.x")}}, "C_x & C_x_1 & C_x"},
      {And{{flag("sub"), flag("$sub"), flag("tree.root"), flag("a^b")}},
       "$sub & $sub_1 & $tree_root & a$b"},
  });
}

TEST_F(MonaSyntax, LongDeclarationsAreWrapped) {
  const std::string name(58, 'a');
  // On one line the declaration would take 67 characters, 58 for the name and 9 for the rest. The
  // expected break after the first operator leaves 60.
  EXPECT_EQ(MonaPrint::prog_to_string({Mode::Ws1s, {FormulaDecl{And{{flag(name), b, c}}}}}),
            "ws1s;\n" + name + " &\nb & c;\n");
}

TEST_F(MonaSyntax, MonaReadsWhatTheTranslationNeverBuilds) {
  const auto answer = [](Mode mode, Decls decls, const Formula& f) {
    // The caller's declarations come first, then the free variables, then the formula, because
    // MONA wants names declared before they are used.
    decls.insert(decls.end(), {Var0Decl{{"a"}}, Var1Decl{{}, {{"x"}}}, Var2Decl{{}, {{"S"}, {"T"}}},
                               FormulaDecl{f}});
    return Mona::run_mona(10, {mode, decls});
  };
  // MONA calls a formula valid only if it holds for all values of its free variables, so each
  // conjunct is a tautology. With b as ~a and c as a, for instance, b | c reads ~a | a.
  const Formula linear = And{{
      mk_let0({{"b", Not{a}}, {"c", a}}, Or{{b, c}}),
      mk_gt1(mk_plus(mk_max(S), 1), mk_min(S)),
      mk_sub(mk_diff(mk_inter(S, T), mk_set({x})), mk_union(S, mk_empty2())),
      mk_restrict(mk_pred("small", {mk_intconst(1)})),
  }};
  const Decls declarations = {ConstDecl{"two", 2},
                              Defaultwhere1Decl{"p", mk_geq1(mk_var1("p"), mk_intconst(0))},
                              MacroDecl{"small", {Var1Param{{{"y"}}}}, mk_lt1(y, mk_var1("two"))}};
  EXPECT_THAT(answer(Mode::Ws1s, declarations, linear), testing::HasSubstr("Formula is valid"));

  const Formula branching = And{{
      mk_eq1(mk_prefix1(mk_succ1(x, {true})), x),
      mk_eq2(mk_prefix2(mk_succ2(mk_set({x}), {false})), mk_set({x})),
      mk_root0(mk_root1({}), {}),
  }};
  EXPECT_THAT(answer(Mode::Ws2s, {}, branching), testing::HasSubstr("Formula is valid"));
}

TEST_F(MonaSyntax, MonaReadsRecursiveTypes) {
  const Decls declarations = {
      TypeDecl{"List", {{"nil", {}}, {"cons", {{"next", "List"}}}}},
      UniverseDecl{{{"U", Ident("List")}, {"V", Ident("List")}}},
      TreeDecl{{"U"}, {{"S"}}},
      Var1Decl{{"U"}, {{"x"}}},
  };
  const Term1 root = mk_root1("U");
  const Formula claims[] = {
      And{{mk_tree("S"), Iff{mk_sometype2(mk_set({x})), mk_sometype1(x)}}},
      Impl{And{{mk_elem(x, S), mk_variant(x, "S", "List", "cons")}},
           And{{mk_sometype1(x), mk_type(mk_succ(x, "List", "cons", "next"), "List")}}},
      Impl{mk_eq2(S, mk_consttree(root, "List", {"cons", {{"nil", {}}}})),
           And{{Not{mk_empty(S)}, mk_eq1(mk_treeroot(S), root)}}},
      And{{mk_root0(root, {"U"}), Not{mk_root0(mk_root1("V"), {"U"})}}},
  };
  // One program per claim lets a failure print exactly the declarations and the claim it concerns.
  for (const Formula& claim : claims) {
    Program program = {Mode::Ws2s, declarations};
    program.declarations.push_back(FormulaDecl{claim});
    EXPECT_THAT(Mona::run_mona(10, program), testing::HasSubstr("Formula is valid"))
        << MonaPrint::prog_to_string(program);
  }
}

TEST_F(MonaSyntax, MonaImportsWhatItExported) {
  const test::ScratchDirectory scratch;
  const std::string file = scratch.write("order.dfa", "");
  const auto answer = [](const Formula& f) {
    return Mona::run_mona(10, {Mode::Ws1s, {Var1Decl{{}, {{"x"}, {"y"}, {"z"}}}, FormulaDecl{f}}});
  };
  // Run for the file it writes, not for its answer, as x <= y is not valid. It has to come before
  // the import below, which maps x to y and y to z and so reads the stored relation as y <= z.
  answer(mk_export(file, mk_leq1(x, y)));
  EXPECT_THAT(answer(Iff{mk_import(file, {{"x", "y"}, {"y", "z"}}), mk_geq1(mk_var1("z"), y)}),
              testing::HasSubstr("Formula is valid"));
}

/// Draws a formula twice: with plain quantifiers, and with placed ones. There are few names, so
/// binders often shadow each other.
class RandomFormulas {
 public:
  struct Twins {
    Formula plain, placed;
  };

  // The first operand always has depth - 1, the second any smaller depth, so recursion ends at the
  // atoms. Two draws in five add a quantifier; the others pick a connective, with conjunction
  // taking three of the eight numbers. A negation drops the second operand.
  Twins draw(int depth) {
    if (depth == 0) {
      const Formula f = atom();
      return {f, f};
    }
    const Twins p = draw(depth - 1);
    if (pick(5) < 2) return quantified(p);
    const Twins q = draw(pick(depth));
    switch (pick(8)) {
      case 0: return {Not{p.plain}, mk_not(p.placed)};
      case 1: return {Iff{p.plain, q.plain}, mk_iff(p.placed, q.placed)};
      case 2: return {Impl{p.plain, q.plain}, mk_impl(p.placed, q.placed)};
      case 3:
      case 4: return {Or{{p.plain, q.plain}}, mk_or({p.placed, q.placed})};
      default: return {And{{p.plain, q.plain}}, mk_and({p.placed, q.placed})};
    }
  }

 private:
  // The standard fixes the values of std::mt19937, so with the constant seed the same formulas
  // come up in every run. Here n must be positive.
  int pick(int n) { return static_cast<int>(random_() % n); }
  Ident name(int order) { return fmt::format("{}{}", "pxS"[order], pick(2)); }

  Formula atom() {
    const Term1 x = mk_var1(name(1)), y = mk_var1(name(1));
    const Term2 s = mk_var2(name(2)), t = mk_var2(name(2));
    const Formulas atoms = {flag(name(0)), flag(name(0)), mk_eq1(x, y), mk_eq1(mk_plus(x, 1), y),
                            mk_lt1(x, y),  mk_elem(x, s), mk_eq2(s, t), mk_eq2(s, mk_set({x}))};
    return atoms[pick(std::ssize(atoms))];
  }

  Twins quantified(const Twins& body) {
    const int kind = pick(6);
    // The remainder picks the order of the names: kind 4 gives 1 and so x0 or x1. This holds only
    // while the values of QuantKind run through the three orders in the same sequence.
    Idents vars = {name(kind % 3), name(kind % 3)};
    if (vars[0] == vars[1]) vars.pop_back();
    return {Quant{QuantKind(kind), {}, vars, body.plain},
            mk_quant(QuantKind(kind), {}, vars, body.placed)};
  }

  std::mt19937 random_{7};
};

TEST(MonaQuantifiers, PlacementKeepsTheMeaningOfRandomFormulas) {
  const test::ScratchDirectory scratch;
  // Shared by all batches; a generator made inside the loop would start from the same seed and
  // repeat the same 50 formulas.
  RandomFormulas random;
  for (int batch = 0; batch < 40; ++batch) {
    // In M2L-Str a position past the end of the string does not exist.
    Program program = {
        batch % 2 ? Mode::M2l_str : Mode::Ws1s,
        {Var0Decl{{"p0", "p1"}}, Var1Decl{{}, {{"x0"}, {"x1"}}}, Var2Decl{{}, {{"S0"}, {"S1"}}}}};
    for (int i = 0; i < 50; ++i) {
      const auto [plain, placed] = random.draw(5);
      program.declarations.push_back(FormulaDecl{Iff{plain, placed}});
    }
    // MONA's own optimiser goes wrong on a few of these, which are full of idle quantifiers.
    const std::string file = scratch.write("placement.mona", MonaPrint::prog_to_string(program));
    const auto run = Util::run_with_timeout(
        {.program = "mona", .arguments = {"-q", "-o0", file}, .seconds = 60});
    // One answer covers the 50 equivalences of a batch, and the assertion ends the test at the
    // first batch that fails, showing its program.
    ASSERT_THAT(run.output, testing::StartsWith("Formula is valid"))
        << scratch.read("placement.mona");
  }
}

}  // namespace
}  // namespace vanto::MonaUtil
