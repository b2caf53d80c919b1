// The transformations of formulas, checked against their meaning on random formulas, and on
// formulas that are huge as trees.
#include <gtest/gtest.h>

#include <array>

#include "form/abstraction.h"
#include "form/alpha_equality.h"
#include "form/annotations.h"
#include "form/builders.h"
#include "form/connectives.h"
#include "form/decorations.h"
#include "form/free_variables.h"
#include "form/negation_normal_form.h"
#include "form/old_state.h"
#include "form/parse_form.h"
#include "form/print_form.h"
#include "form/renaming.h"
#include "form/simplifying_builders.h"
#include "form/structural_order.h"
#include "form/type_builders.h"
#include "form/unification.h"
#include "form/unlambda.h"
#include "form/variable_elimination.h"
#include "form/walk.h"
#include "support/finite_model.h"
#include "support/formulas.h"

namespace vanto {
namespace {

using namespace FormUtil;
using namespace test;

// Has to declare the free names that `Generator` uses, at the types it uses them; a name added
// there needs an entry here.
TypeEnv vocabulary() {
  return declare({{"x y z", "obj"},
                  {"b", "bool"},
                  {"S", "obj set"},
                  {"f", "obj => obj"},
                  {"R", "obj => obj => bool"}});
}

/// Well-typed formulas in which the few names are bound over and over. Two generators with one
/// `shape_seed` give formulas that differ only in their object variables.
class Generator {
 public:
  explicit Generator(unsigned seed) : Generator(seed, seed) {}
  // The complement gives the two sequences different seeds when one number is passed for both, so
  // names do not simply follow shapes.
  Generator(unsigned shape_seed, unsigned name_seed) : shapes_(shape_seed), names_(~name_seed) {}

  // Draws from `names_` alone. Were `pick` used here, or `names_` for a shape, two generators with
  // one shape seed would drift apart.
  Ident name() { return std::array{"x", "y", "z"}[names_() % 3]; }

  Form term(int depth) {
    // No shape is drawn once the depth is used up, and a depth below zero, which `field` can pass,
    // counts as zero. Five of the nine choices give a variable, which keeps terms small.
    switch (depth <= 0 ? 0 : pick(9)) {
      case 5: return Form::app(FieldRead, {field(depth - 1), term(depth - 1)});
      case 6: return Form::app(field(depth - 1), {term(depth - 1)});
      case 7: return mk_typedform(term(depth - 1), mk_object_type());
      case 8: return Form::app(Ite, {formula(depth - 1), term(depth - 1), term(depth - 1)});
      default: return mk_var(name());
    }
  }

  Form formula(int depth) {
    if (depth <= 0) return atom(0);
    --depth;
    switch (pick(14)) {
      case 0: return mk_not(formula(depth));
      case 1: return Form::app(And, several(depth));
      case 2: return Form::app(Or, several(depth));
      case 3: return Form::app(pick(2) ? Impl : MetaImpl, {formula(depth), formula(depth)});
      case 4: return Form::app(pick(2) ? Iff : Eq, {formula(depth), formula(depth)});
      // The count may be 0, which makes a quantifier without variables.
      case 5: return bound(Forall, pick(3), [&] { return formula(depth); });
      case 6: return bound(Exists, 1 + pick(2), [&] { return formula(depth); });
      case 7: return bound(Exists, 1 + pick(2), [&] { return Form::app(And, several(depth)); });
      // An existential conjunction, and in the next case a universal implication from a
      // conjunction, are the shapes in which an equation can define a quantified variable.
      case 8:
        return bound(Forall, 1 + pick(2), [&] {
          return Form::app(Impl, {Form::app(And, several(depth)), formula(depth)});
        });
      case 9: return Form::binder(pick(2) ? Forall : Exists, {{"b", type("bool")}}, formula(depth));
      case 10: return mk_comment("label", formula(depth));
      case 11: return mk_typedform(formula(depth), mk_bool_type());
      default: return atom(depth);
    }
  }

  Forms several(int depth) {
    // Zero to three operands, so empty and one-operand connectives occur as well.
    Forms fs(pick(4));
    for (Form& f : fs) f = formula(depth - pick(2));
    return fs;
  }

 private:
  int pick(int choices) { return shapes_() % choices; }

  template <class Body>
  Form bound(BinderKind kind, int count, Body body) {
    TypedIdents vars(count);
    // Names are drawn independently, so one binder may list the same name twice. The body comes as
    // a function and is generated after the variables.
    for (TypedIdent& v : vars) v = {name(), mk_object_type()};
    return Form::binder(kind, vars, body());
  }

  Form field(int depth) {
    switch (pick(4)) {
      case 0: return bound(Lambda, 1, [&] { return term(depth); });
      case 1: return Form::app(FieldWrite, {field(depth - 1), term(depth - 1), term(depth - 1)});
      default: return mk_var("f");
    }
  }

  Form set(int depth) {
    const Form comprehension = bound(Comprehension, 1, [&] { return formula(depth); });
    // The annotation shows that a comparison built from these is between sets; `<=` on numbers
    // follows other rules when it is negated.
    return mk_typedform(pick(2) ? comprehension : mk_var("S"), mk_objset_type());
  }

  Form relation(int depth) {
    return pick(2) ? mk_var("R") : bound(Lambda, 2, [&] { return formula(depth); });
  }

  Form atom(int depth) {
    // Sets and relations contain formulas of their own, so they are open only while depth is left;
    // `formula(0)` ends here and would otherwise start again.
    switch (pick(depth > 0 ? 10 : 7)) {
      case 0: return pick(2) ? mk_var("b") : mk_bool(pick(2));
      case 1: return mk_elem(term(depth), mk_var("S"));
      case 2: return Form::app(mk_var("R"), {term(depth), term(depth)});
      case 7: return Form::app(Elem, {term(depth), set(depth)});
      case 8: return Form::app(pick(2) ? LtEq : Seteq, {set(depth - 1), set(depth - 1)});
      case 9: {
        const Form r = relation(depth), first = term(depth), second = term(depth);
        // Both spellings of an application are made, with the two arguments at once and one after
        // the other.
        return pick(2) ? Form::app(r, {first, second}) : Form::app(Form::app(r, {first}), {second});
      }
      default: return Form::app(Eq, {term(depth + pick(2)), term(depth)});
    }
  }

  std::mt19937 shapes_, names_;
};

constexpr unsigned rounds = 1000;
constexpr int models_per_round = 8;

TEST(RandomFormulas, KeepTheirMeaningUnderEquivalenceTransformations) {
  const std::pair<const char*, Form (*)(Form)> transformations[] = {
      {"unlambda", [](Form f) { return unlambda(f); }},
      {"unlambda, expanding", [](Form f) { return unlambda(f, Membership::Expand); }},
      {"negation_normal_form", negation_normal_form},
      {"negated", [](Form f) { return mk_not(negation_normal_form(mk_not(f))); }},
      {"elim_quants", elim_quants},
      {"reduce", reduce},
      {"simplify", simplify},
      {"flatten", flatten},
      {"factor_common_conjuncts", factor_common_conjuncts},
      {"make_unique_variables", make_unique_variables},
      {"sequent_of_form", [](Form f) { return form_of_sequent(sequent_of_form(f)); }},
  };
  const TypeEnv env = vocabulary();
  for (unsigned seed = 0; seed < rounds; ++seed) {
    const Form f = Generator(seed).formula(4);
    // An unchanged result is trivially equivalent, so models are evaluated only for the others.
    for (const auto& [name, transformed] : transformations)
      if (const Form g = transformed(f); g != f) {
        ASSERT_TRUE(same_meaning(f, g, env, {}, models_per_round)) << name;
      }
  }
}

TEST(RandomFormulas, SubstitutionIsEvaluationUnderTheValues) {
  const TypeEnv env = vocabulary();
  for (unsigned seed = 0; seed < rounds; ++seed) {
    Generator generate(seed);
    const Form f = generate.formula(4);
    // The two object names may coincide. That is consistent: `subst` uses the first binding, and a
    // repeated parameter of the lambda below also refers to its first place.
    const SubstMap m{{generate.name(), generate.term(2)},
                     {generate.name(), generate.term(0)},
                     {"b", generate.formula(1)}};
    TypedIdents params;
    Forms values;
    for (const auto& [name, value] : m) {
      // The lookup cannot fail, because the names drawn and `b` are all in the vocabulary.
      params.push_back({name, *lookup_type(env, name)});
      values.push_back(value);
    }
    // Applying a lambda to the values is what substitution should mean, and the model evaluates it
    // without calling `subst`.
    const Form expected = Form::app(Form::binder(Lambda, params, f), values);
    ASSERT_TRUE(same_meaning(expected, subst(m, f), env, {}, models_per_round));

    const Form replaced = Form::app(Form::binder(Lambda, {params[0]}, f), {values[0]});
    ASSERT_TRUE(same_meaning(replaced, ngsubst({{mk_var(m[0].name), m[0].value}}, f), env, {},
                             models_per_round));
  }
}

TEST(RandomFormulas, EliminatingFreeVariablesKeepsValidity) {
  const TypeEnv env = vocabulary();
  // Elimination preserves validity but not the value at each assignment: `x = 1 ==> P x` becomes
  // `P 1`. Both sides are therefore closed over the variables that may disappear, while `f` and
  // `R` stay free.
  const TypeEnv eliminable = declare({{"x y z", "obj"}, {"b", "bool"}, {"S", "obj set"}});
  for (unsigned seed = 0; seed < rounds; ++seed) {
    Generator generate(seed);
    const Sequent s{generate.several(1), generate.formula(1)};
    const ElimOptions options{.keep_bool_literals = seed % 2 == 0,
                              .preferred_vars = Idents(seed % 3 == 0, generate.name())};
    ASSERT_TRUE(same_meaning(smk_foralls(eliminable, form_of_sequent(s)),
                             smk_foralls(eliminable, form_of_sequent(elim_fv_in_seq(s, options))),
                             env, {}, 2));
  }
}

TEST(RandomFormulas, EqualMeansTheSameNormalFormAndTheSameValue) {
  const TypeEnv env = vocabulary();
  const TypedIdents x_and_y = declare({{"x y", "obj"}}), z_and_x = declare({{"z x", "obj"}});
  int equal_pairs = 0;
  for (unsigned seed = 0; seed < 10 * rounds; ++seed) {
    // The same shape seed and different name seeds give formulas that differ in their object
    // variables alone, which makes equality up to bound names likely enough to occur.
    const Form f = mk_foralls(x_and_y, Generator(seed, 2 * seed).formula(2));
    const Form g = mk_foralls(z_and_x, Generator(seed, 2 * seed + 1).formula(2));
    SCOPED_TRACE(seed);
    // Three implementations have to agree: direct comparison, comparison of normal forms, and
    // unification with nothing to bind.
    ASSERT_EQ(equal(f, g), reduce(f) == reduce(g));
    ASSERT_EQ(equal(f, g), is_unifiable({}, f, g).has_value());
    // Pairs whose bodies are identical say little about renaming, so they are neither evaluated
    // nor counted.
    if (!equal(f, g) || f.body() == g.body()) continue;
    ++equal_pairs;
    ASSERT_TRUE(same_meaning(f, g, env, {}, models_per_round));
  }
  // Guards against a test that passes because hardly any equal pair was generated.
  EXPECT_GT(equal_pairs, 100);
}

/// Has `f` a node that the syntax cannot write: a binder without variables, or a conjunction or
/// disjunction without operands?
bool has_unwritable_node(Form f) {
  const bool empty_connective =
      f.is_app() && (f.head() == Form::constant(And) || f.head() == Form::constant(Or)) &&
      f.args().empty();
  return empty_connective || (f.is_binder() && f.vars().empty()) ||
         any_child(f, has_unwritable_node);
}

// The printer may lose a grouping that means nothing, as in `a & (b & c)`, but what it prints reads
// back as the same formula from then on.
TEST(RandomFormulas, PrintAndParseAgainToTheSameFormula) {
  const TypeEnv env = vocabulary();
  int written = 0;
  for (unsigned seed = 0; seed < rounds; ++seed) {
    const Form f = Generator(seed).formula(4);
    // Such formulas are skipped, and the count at the end makes sure that more than half of the
    // rounds are still tested.
    if (has_unwritable_node(f)) continue;
    ++written;
    const std::string text = PrintForm::wr_form(f);
    const std::optional<Form> read = ParseForm::try_parse_formula(text);
    ASSERT_TRUE(read) << text;
    ASSERT_EQ(ParseForm::try_parse_formula(PrintForm::wr_form(*read)), read) << text;
    // The first reading may be grouped differently from `f`, so it is compared by meaning and not
    // by shape.
    ASSERT_TRUE(same_meaning(f, *read, env, {}, models_per_round)) << text;
  }
  EXPECT_GT(written, 500);
}

// The condition for sixty statements `p.f = q.f`: a walk that treats it as a tree does not finish.
TEST(SharedSubterms, AreVisitedOnce) {
  Form f = formula("comment ''post'' (ALL z. z..f = q & (q :: obj)..f = p..f)");
  const Form written = formula("fieldWrite f p (q..f)");
  // `f` occurs three times at first, and its replacement has it twice, so as a tree the result
  // would have 3 * 2^60 occurrences. It fits in memory because equal parts are shared, and each
  // walk below has to make use of that.
  for (int i = 0; i < 60; ++i) f = subst({{"f", written}}, f);
  const Form over_p = mk_forall("p", mk_object_type(), f);
  // `nsubst` does no renaming, which is fine because `r` is new. The copy has another bound name
  // throughout, so a comparison cannot stop early at identical nodes.
  const Form over_r = mk_forall("r", mk_object_type(), nsubst({{"p", mk_var("r")}}, f));

  EXPECT_EQ(fv(over_p), (Idents{"q", "f"}));
  // The four names are `p`, `z`, `q` and `f`; bound ones count here.
  EXPECT_EQ(ids_in_use(over_p).size(), 4u);
  EXPECT_EQ(get_annotated_types(over_p).size(), 1u);
  EXPECT_EQ(extract_comments(over_p), "post");
  EXPECT_TRUE(equal(over_p, over_r));
  EXPECT_EQ(hash(over_p), hash(over_r));
  EXPECT_EQ(structural_comp(over_p, over_r), 0);
  EXPECT_TRUE(is_unifiable({"q"}, over_p, over_r));
  // The transformations from here on build new formulas, so results as well as visits have to be
  // shared. Comparison with `over_r` works because `equal` ignores comments, annotations and bound
  // names.
  EXPECT_TRUE(equal(unlambda(over_p), over_r));
  EXPECT_TRUE(equal(remove_comments_and_typedform(over_p), over_r));
  EXPECT_TRUE(equal(strip_types(over_p), strip_types(over_r)));
  // Adding the `old_` prefix to the free variables and removing it again has to lead back to the
  // same formula.
  EXPECT_TRUE(equal(remove_old(make_old_and_transform(over_p, {})), over_r));
  EXPECT_TRUE(equal(negation_normal_form(flatten(simplify(over_p))), over_r));
  EXPECT_FALSE(elim_quants(over_p).is_const());
  EXPECT_FALSE(contains_var(ngsubst({{mk_var("q"), mk_null()}}, over_p), "q"));
  // Equations with two arguments are replaced by symbols, and none may be left over anywhere in
  // the shared structure.
  EXPECT_FALSE(smart_abstract_constructs({{Form::constant(Eq), 2}}, over_p).contains(Eq));
}

}  // namespace
}  // namespace vanto
