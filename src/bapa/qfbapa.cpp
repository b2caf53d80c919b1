/*
 * Decides a quantifier-free formula by translating it to Presburger arithmetic over a bounded
 * number of Venn regions. `Problem` normalizes the formula, collects its sets and counts the
 * cardinalities that a counter-model must provide for, from which the number of regions follows.
 * `Problem::reduce` then replaces each cardinality by a sum over the regions, under hypotheses
 * that order the regions and keep their sizes non-negative. `check_qfbapa` passes the result to
 * the prover, for one number of regions or for growing ones.
 */
#include "bapa/qfbapa.h"

#include <optional>
#include <span>

#include "bapa/normal_forms.h"
#include "bapa/sparseness.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/overloaded.h"

namespace vanto::Qfbapa {

using namespace Alpha;
using Alpha::And, Alpha::Card, Alpha::Impl, Alpha::Ite, Alpha::Not, Alpha::Or, Alpha::Plus;

namespace {

/// The `k` of an atom `|s| = k`, `|s| <= k` or `|s| < k + 1`, if it is 0 or 1.
std::optional<std::int64_t> small_bound(const form& atom) {
  // `excess` turns a strict bound into the form `|s| <= k`: `|s| < 2` is compared with `1 + 1` and
  // gives 1. The cardinality has to be on the left and the constant on the right. Other shapes
  // yield nothing, and their cardinalities are counted as big.
  const auto bound = [](const auto& relation, int excess) -> std::optional<std::int64_t> {
    for (const int k : {0, 1})
      if (relation.left.template is<Card>() && relation.right == Const{k + excess}) return k;
    return std::nullopt;
  };
  if (atom.is<Less>()) return bound(*atom.as<Less>(), 1);
  if (atom.is<Leq>()) return bound(*atom.as<Leq>(), 0);
  if (atom.is<Inteq>()) return bound(*atom.as<Inteq>(), 0);
  return std::nullopt;
}

/// A counter-model falsifies the positive atoms and satisfies the negative ones.
class DimensionCounter {
 public:
  Dimensions count;

  void operator()(const form& f) {
    if (f.is<Impl>()) throw Failure("Qfbapa.count_card: unexpected Impl");
    if (f.is<Bind>()) throw Failure("Qfbapa.count_card: unexpected binder");
    // One negation is stripped here, and whether it was there decides the polarity below.
    // Connectives under it are rejected, because the polarity of their atoms would be lost.
    const form& atom = f.is<Not>() ? f.as<Not>()->operand : f;
    if (f.is<Not>() &&
        (atom.is<Not>() || atom.is<And>() || atom.is<Or>() || atom.is<Impl>() || atom.is<Bind>()))
      throw Failure("Qfbapa.atom_count_card_exprs: not in negation normal form");

    const std::optional<std::int64_t> bound = small_bound(atom);
    if (!bound) return atom.visit([&](const auto& node) { for_each_part(node, *this); });
    // Falsifying `|s| <= 0` takes one non-empty region, so it is small, while falsifying `|s| <=
    // 1` takes two elements and is big. Satisfying `|s| <= 1` under a negation is small, and
    // satisfying `|s| <= 0` there needs no region, so nothing is counted. Inside a term the
    // costlier positive case is assumed for both polarities.
    if (!f.is<Not>() || term_depth_ > 0) {
      ++(*bound == 0 ? count.small : count.big);
    } else if (*bound == 1) {
      ++count.small;
    }
  }

  void operator()(const intTerm& t) {
    if (t.is<Card>()) ++count.big;
    // Formulas reached from here are tests of conditionals. The depth has to be restored
    // afterwards, or later atoms outside any term would lose their polarity.
    ++term_depth_;
    t.visit([&](const auto& node) { for_each_part(node, *this); });
    --term_depth_;
  }

  // Ends the descent: the cardinality around a set term has been counted already.
  void operator()(const setTerm&) {}

 private:
  /// The test of a conditional has both polarities, and the positive one needs more regions.
  int term_depth_ = 0;
};

intTerm nat_var(std::int64_t region) { return Intvar{fmt::format("ll_{}", region)}; }

form prop_var(std::int64_t region, Ident set) {
  return Propvar{fmt::format("pp_{}_{}", region, set)};
}

/// Does the region lie inside `s`?
form set_repl(std::int64_t region, const setTerm& s) {
  // The set operations become connectives over the memberships of this region. For region 2, the
  // intersection of `A` with the complement of `B` gives `pp_2_A` and not `pp_2_B`. An empty union
  // becomes an empty disjunction, and an empty intersection an empty conjunction.
  const auto inside = [&](const setTerm& part) { return set_repl(region, part); };
  return s.visit(Overloaded{
      [](const Emptyset&) -> form { return False{}; },
      [](const Fullset&) -> form { return True{}; },
      [&](const Setvar& x) -> form { return prop_var(region, x.name); },
      [&](const Complement& t) -> form { return Not{inside(t.operand)}; },
      [&](const Union& t) -> form { return Or{Util::map(t.items, inside)}; },
      [&](const Inter& t) -> form { return And{Util::map(t.items, inside)}; },
  });
}

intTerm mk_ifThenElse(const form& test, const intTerm& a, const intTerm& b) {
  // Folds literal tests alone. So the empty set contributes the constant 0 for a region and the
  // full set contributes `ll_i` itself, without a conditional.
  return test.is<True>() ? a : test.is<False>() ? b : Ite{test, a, b};
}

/// Replaces each cardinality by the sizes of those of the regions that lie inside its set.
struct Reducer {
  std::int64_t regions;

  form operator()(const form& f) const {
    if (f.is<Bind>()) throw Failure("Qfbapa.reduce: unexpected binder");
    return map_children(f, *this);
  }

  intTerm operator()(const intTerm& t) const {
    // Handled before the general case so that a test which reduces to a literal selects its
    // branch.
    if (const auto* ite = t.as<Ite>())
      return mk_ifThenElse((*this)(ite->test), (*this)(ite->left), (*this)(ite->right));
    if (!t.is<Card>()) return map_children(t, *this);
    Plus sum;
    // With two regions `|A|` becomes (if `pp_1_A` then `ll_1` else 0) + (if `pp_2_A` then `ll_2`
    // else 0). With none the sum is empty.
    for (std::int64_t i = 1; i <= regions; ++i)
      sum.items.push_back(mk_ifThenElse(set_repl(i, t.as<Card>()->operand), nat_var(i), Const{0}));
    return sum;
  }

  // Cardinalities are replaced without descending into their sets, so a set term gets here just
  // when a set relation is left in the formula.
  setTerm operator()(const setTerm&) const { throw Failure("Qfbapa.reduce: unexpected Subseteq"); }
};

/// The memberships of region `i` are lexicographically less than those of the next.
form mk_index_less(std::span<const Ident> sets, std::int64_t i) {
  // Without sets there is nothing to order by, and the constraint is trivial.
  if (sets.empty()) return True{};
  const form p = prop_var(i, sets[0]), q = prop_var(i + 1, sets[0]);
  form less = And{{Not{p}, q}};
  if (sets.size() == 1) return less;
  // The order is strict, since the last set has no alternative of equality. Memberships (0,1)
  // followed by (1,0) are accepted at the first set, whereas (0,1) twice is refused at the second.
  const form same = Or{{And{{Not{p}, Not{q}}}, And{{p, q}}}};
  return Or{{less, And{{same, mk_index_less(sets.subspan(1), i)}}}};
}

/// Loses no counter-model as long as the sets have that many regions.
forms symmetry_breaking(std::int64_t regions, const Idents& sets) {
  forms order;
  // A strict order makes the regions pairwise distinct. With more than 2^s regions for s > 0 sets
  // these constraints contradict each other.
  for (std::int64_t i = 1; i < regions; ++i) order.push_back(mk_index_less(sets, i));
  return order;
}

forms cards_non_neg(std::int64_t regions) {
  forms bounds;
  // Needed because the sizes are integer variables, which could otherwise be negative.
  for (std::int64_t i = 1; i <= regions; ++i) bounds.push_back(Leq{Const{0}, nat_var(i)});
  return bounds;
}

/// A formula that is ready for the reduction.
struct Problem {
  // The set relations have to go before the count, which finds no cardinality in them, and before
  // `Reducer`, which throws on them. The negation normal form is what the counter demands. `sets`
  // and `dimensions` read `formula`, so it must stay declared first.
  explicit Problem(const form& f)
      : formula(negation_normal_form(simplify_set_relations(avoid_region_names(f)))),
        sets(set_vars_of(formula)),
        dimensions(count_card_exprs_by_type(formula)) {}

  std::int64_t region_count(std::int64_t requested) const {
    if (requested > 0) return requested;
    // Each small cardinality adds one region for its witness. Two big and one small give 2 + 1 =
    // 3.
    return Nlogn::find_sparseness_bound(dimensions.big) + dimensions.small;
  }

  form reduce(std::int64_t regions) const {
    return Impl{And{Util::concat(symmetry_breaking(regions, sets), cards_non_neg(regions))},
                Reducer{regions}(formula)};
  }

  form formula;
  Idents sets;
  Dimensions dimensions;
};

}  // namespace

Verdict check_qfbapa(const Search& search, const Prover& prove, const form& f) {
  const Problem problem(f);
  const std::int64_t n = bound_n(problem.region_count(search.requested), problem.sets.size());
  // The loop is left by its returns. Proofs for fewer than `n` regions do not settle validity, so
  // `Valid` waits for `i >= n`, while the first failure ends the search. Comparing with `>=` also
  // stops an iterative search when `n` is 0.
  for (std::int64_t i = search.iterative ? 1 : n;; ++i) {
    Util::voice().msg(fmt::format("Iteration {} / {}\n", i, n));
    if (!prove(problem.reduce(i))) return Verdict::Unknown;
    if (i >= n) return Verdict::Valid;
  }
}

Dimensions count_card_exprs_by_type(const form& f) {
  DimensionCounter counter;
  counter(f);
  return counter.count;
}

std::int64_t compute_n(const form& f) { return Problem(f).region_count(0); }

std::int64_t bound_n(std::int64_t n, std::size_t set_count) {
  // From 15 sets on there are at least 32768 regions, more than any accepted `n`, so no cap is
  // needed. Returning here also keeps the shift below within its range.
  if (set_count >= 15) {
    if (n >= 16000)
      Util::voice().fail("This call to qfbapa is infeasible, the bound on n is too big");
    return n;
  }
  const std::int64_t all_regions = std::int64_t{1} << set_count;
  // For two sets there are 4 regions: `n = 3` stays 3, and `n = 5` is lowered to 4. The cap
  // matters because `symmetry_breaking` would make a larger problem vacuously true.
  if (n < all_regions) return n;
  Util::voice().msg(
      fmt::format("Set bound 2^s ({}) is lower than d log d bound ({}), using 2^s for soundness, "
                  "but you better use fullbapa option anyway.\n",
                  all_regions, n));
  return all_regions;
}

form reduce_to_pa(std::int64_t requested, const form& f) {
  const Problem problem(f);
  const std::int64_t n = problem.region_count(requested);
  Util::voice().msg(fmt::format("QFBAPA: d={} big dims, b={} small dims, b+N(d)={},  S={} sets",
                                problem.dimensions.big, problem.dimensions.small, n,
                                problem.sets.size()));
  return problem.reduce(n);
}

}  // namespace vanto::Qfbapa
