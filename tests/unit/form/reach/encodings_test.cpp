// The encodings against all small heaps: with their symbols given the intended meaning, the axioms
// hold, and each atom has the value of its encoding.
#include <gtest/gtest.h>

#include "form/builders.h"
#include "form/reach/fields.h"
#include "form/reach/trees.h"
#include "form/sequent.h"
#include "support/finite_model.h"
#include "support/formulas.h"
#include "util/lists.h"

namespace vanto {
namespace {

using namespace FormUtil;
using namespace test;
using RtranclTranslation::Triggers;

using Field = std::vector<int>;

/// Every field over `nodes` objects that maps null to null.
std::vector<Field> all_fields(int nodes) {
  // The start is the one field over null alone, {0}, and each round appends every possible target
  // for the next object. Null's entry is never varied, so `nodes` objects give nodes^(nodes-1)
  // fields: 9 for three and 64 for four.
  std::vector<Field> fields{{0}};
  for (int i = 1; i < nodes; ++i) {
    std::vector<Field> longer;
    for (const Field& field : fields)
      for (int target = 0; target < nodes; ++target)
        longer.push_back(Util::concat(field, Field{target}));
    fields = std::move(longer);
  }
  return fields;
}

/// The position of `y` on the way from `x`, or the number of nodes if it is not on it.
int distance(const Field& f, int x, int y) {
  // A first visit to `y` takes fewer steps than there are nodes, so a count equal to the size
  // means that `y` is never met. The bound also ends the walk on a cycle: with f = {0, 2, 1},
  // going from 1 to 0 alternates between 2 and 1 and returns 3.
  int steps = 0;
  for (; steps < std::ssize(f) && x != y; x = f[x]) ++steps;
  return steps;
}

// Reachability is reflexive here, because the distance from a node to itself is 0.
bool reaches(const Field& f, int x, int y) { return distance(f, x, y) < std::ssize(f); }

// A function value is a list of pairs of argument and result, one for each object. Nested calls
// build curried functions of several arguments.
Value tabulate(int nodes, const std::function<Value(int)>& value_at) {
  Value function{Value::Kind::Function};
  for (int x = 0; x < nodes; ++x)
    function.items.push_back(Value::tuple({Value::object(x), value_at(x)}));
  return function;
}

Value value_of(const Field& f) {
  return tabulate(int(f.size()), [&](int x) { return Value::object(f[x]); });
}

Idents symbols_named(std::string_view prefix, Form f) {
  return Util::filter(f.free_names(), [&](Ident x) { return x.str().starts_with(prefix); });
}

/// The atom along `step`, whose free objects are a, b, c, d and e, under a tree declaration.
struct Encoded {
  Encoded(const std::string& step, const std::string& tree)
      : atom(formula("rtrancl_pt (% p q. " + step + ") a b")) {
    // The tree declaration is put in front of the atom as an implication, so that it ends up among
    // the assumptions of the sequent and its rewritten atom becomes the goal. Without a
    // declaration the plain field translation is used.
    const Sequent s =
        sequent_of_form(tree.empty() ? RtranclTranslation::rewrite_rtrancl(atom, Triggers::Off)
                                     : RtranclTreesTranslation::rewrite_rtrancl(
                                           mk_impl(formula(tree), atom), Triggers::Off));
    axioms = s.assumptions;
    encoding = s.goal;
  }

  Form atom, encoding;
  Forms axioms;
};

/// Calls `check` with the model under a fixed sample of values for the free objects.
void for_sample_objects(const FiniteModel& heap, int nodes,
                        const std::function<void(FiniteModel&)>& check) {
  // The generator has a fixed seed but lives across calls, so successive heaps get different
  // samples while a repeated run draws the same ones.
  static std::mt19937 random(1);
  for (int sample = 0; sample < 6; ++sample) {
    // Each sample works on its own copy, as `check` may assign further symbols that must not carry
    // over to the next sample.
    FiniteModel model = heap;
    for (const char* x : {"a", "b", "c", "d", "e"})
      model.assign(x, Value::object(int(random() % nodes)));
    check(model);
  }
}

const std::string steps_along_f[] = {
    "p..f = q",
    "q = f p & c ~= p",
    "(fieldWrite f c d) p = q",
    "(f p = q & c ~= p) | (d = q & c = p)",
    "(fieldWrite (fieldWrite f c d) e a) p = q",
    "(fieldWrite (fieldWrite f c d) c e) p = q & p ~= d",
    "(fieldWrite (fieldWrite (fieldWrite f c d) e a) d b) p = q",
};

FiniteModel heap_with_betweenness(const Field& f, Ident symbol) {
  const int n = int(f.size());
  FiniteModel heap(Domain{.objects = n});
  heap.assign("f", value_of(f));
  heap.assign(
      symbol, tabulate(n, [&](int x) {
        return tabulate(n, [&](int y) {
          return tabulate(n, [&](int z) {
            // The symbol means that `z` is reachable from `x` and `y` is met no later than `z`.
            // For f = {0, 2, 3, 0}, (1, 2, 3) holds as 1 <= 2. A `y` off the path has distance n,
            // which exceeds that of a reachable `z`.
            return Value::boolean(reaches(f, x, z) && distance(f, x, y) <= distance(f, x, z));
          });
        });
      }));
  return heap;
}

TEST(FieldEncoding, IsExactOnAllHeapsOfFourNodes) {
  for (const std::string& step : steps_along_f) {
    const Encoded e(step, "");
    // If the closure were still in the encoding, comparing it with the atom below would prove
    // nothing.
    ASSERT_FALSE(e.encoding.free_names().contains("rtrancl_pt")) << step;
    for (const Field& f : all_fields(4)) {
      const FiniteModel heap = heap_with_betweenness(f, symbols_named("v_", e.encoding).at(0));
      // This compares addresses, so `step` has to stay a reference into the array. The axioms are
      // evaluated for the first step only, before the sample objects are assigned.
      if (&step == steps_along_f) {
        for (Form axiom : e.axioms) ASSERT_TRUE(heap.holds(axiom)) << testing::PrintToString(axiom);
      }
      for_sample_objects(heap, 4, [&](FiniteModel& model) {
        EXPECT_EQ(model.holds(e.encoding), model.holds(e.atom)) << step << "\n" << model.str();
      });
    }
  }
}

// The expected result is the input itself. The relations differ from a supported step by running
// backwards, joining two fields, constraining `q`, updating at the moving object, using one name
// for both parameters or binding the field.
TEST(FieldEncoding, LeavesOtherRelationsAlone) {
  for (const char* text : {
           "rtrancl_pt (% p q. f q = p) a b",
           "rtrancl_pt (% p q. f p = q | g p = q) a b",
           "rtrancl_pt (% p q. f p = q & q ~= c) a b",
           "rtrancl_pt (% p q. f p = q & p ~= g p) a b",
           "rtrancl_pt (% p q. (fieldWrite f p a) p = q) a b",
           "rtrancl_pt (% p p. f p = p) a b",
           "EX f. rtrancl_pt (% p q. f p = q) a b",
       })
    EXPECT_EQ(RtranclTranslation::rewrite_rtrancl(formula(text), Triggers::Off), formula(text));
}

/// The parent field of the forest that these child fields form, if they form one.
std::optional<Field> parents(const std::vector<Field>& children) {
  Field parent(children[0].size());
  for (const Field& child : children) {
    // Null is skipped both as a parent and as a child. The exchange records `x` as parent and
    // returns the previous one, so a nonzero result means sharing: if left and right of object 1
    // are both 2, the second exchange returns 1.
    for (int x = 1; x < std::ssize(child); ++x)
      if (child[x] != 0 && std::exchange(parent[child[x]], x) != 0) return std::nullopt;
  }
  // Single parents do not exclude cycles: in {0, 2, 1} objects 1 and 2 are each other's parent and
  // never reach null.
  for (int x = 0; x < std::ssize(parent); ++x)
    if (!reaches(parent, x, 0)) return std::nullopt;
  return parent;
}

/// Gives each barrier function the one meaning that its axioms allow, which they must leave it.
void assign_barriers(FiniteModel& model, const Forms& axioms, int nodes) {
  for (Ident barrier : symbols_named("bp_q", mk_and(axioms))) {
    const Form own =
        mk_and(Util::filter(axioms, [&](Form f) { return f.free_names().contains(barrier); }));
    // The meaning is found by trying every field against just the axioms that mention this
    // barrier. Barriers found earlier are already in the model at that point.
    const auto solutions = Util::filter(all_fields(nodes), [&](const Field& candidate) {
      FiniteModel attempt = model;
      attempt.assign(barrier, value_of(candidate));
      return attempt.holds(own);
    });
    // Exactly one solution is required: none would mean contradictory axioms, and several that the
    // axioms leave the barrier open.
    ASSERT_EQ(solutions.size(), 1U) << model.str();
    model.assign(barrier, value_of(solutions[0]));
  }
}

void check_tree_encoding(const Encoded& e, const std::vector<std::pair<Ident, Field>>& fields,
                         const Field& parent) {
  const int n = int(parent.size());
  FiniteModel heap(Domain{.objects = n});
  for (const auto& [name, field] : fields) heap.assign(name, value_of(field));
  heap.assign(symbols_named("fol_reach", mk_and(e.axioms)).at(0), tabulate(n, [&](int x) {
                return tabulate(n, [&](int y) { return Value::boolean(reaches(parent, x, y)); });
              }));
  // The barriers are solved for inside the callback, once the sample objects have values, and
  // before any formula that mentions them is evaluated.
  for_sample_objects(heap, n, [&](FiniteModel& model) {
    assign_barriers(model, e.axioms, n);
    EXPECT_TRUE(model.holds(mk_and(e.axioms))) << model.str();
    EXPECT_EQ(model.holds(e.encoding), model.holds(e.atom))
        << testing::PrintToString(e.atom) << model.str();
  });
}

TEST(TreeEncoding, IsExactUpAllBinaryForestsOfThreeNodes) {
  for (const std::string& step : steps_along_f) {
    const Encoded e(step, "ptree f [left, right]");
    ASSERT_FALSE(e.encoding.free_names().contains("rtrancl_pt")) << step;
    // All 81 pairs of child fields are tried, and `parents` drops those with sharing or a cycle.
    for (const Field& left : all_fields(3))
      for (const Field& right : all_fields(3))
        if (const auto parent = parents({left, right}))
          check_tree_encoding(e, {{"f", *parent}, {"left", left}, {"right", right}}, *parent);
  }
}

TEST(TreeEncoding, IsExactDownAllListsOfFourNodes) {
  for (const std::string& step : steps_along_f) {
    // Here `f` is the child field and `prev` the parent, so the steps run down the list, against
    // the direction of the reachability symbol.
    const Encoded e(step, "ptree prev [f]");
    ASSERT_FALSE(e.encoding.free_names().contains("rtrancl_pt")) << step;
    for (const Field& f : all_fields(4))
      if (const auto parent = parents({f}))
        check_tree_encoding(e, {{"f", f}, {"prev", *parent}}, *parent);
  }
}

}  // namespace
}  // namespace vanto
