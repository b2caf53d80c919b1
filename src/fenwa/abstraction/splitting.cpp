// Splitting heaps into cases.
#include <span>

#include "fenwa/abstraction/relevance.h"
#include "fenwa/abstraction/sharpening.h"
#include "util/lists.h"

namespace vanto::FenwaAbstraction {
namespace {

using namespace FenwaPred;

/// `classes` are singletons known to be different objects. Each of the `rest` is one of those, or
/// the first of a new class.
State split_classes(const std::vector<Bf::t>& classes, std::span<const Bf::t> rest,
                    const State& s) {
  // Each level places one more singleton. For a, b and c the search starts from the class of a; b
  // joins it or opens a second, and c then has two or three choices, which gives at most five
  // cases.
  if (rest.empty() || Bf_set::is_bottom(s)) return s;
  const Bf::t& next = rest.front();
  State same = Bf_set::bottom();
  for (const Bf::t& known : classes)
    same = Bf_set::union_of(same, Bf_set::conj(s, Bf::equi(next, known)));
  // No object may satisfy `next` together with a known class. In this branch alone `next` becomes
  // a class of its own; in the other it equals one that is already listed.
  const State different = Bf_set::conj(s, ~(next & Bf::disj(classes)));
  return Bf_set::union_of(
      split_classes(classes, rest.subspan(1), same),
      split_classes(Util::concat(std::vector{next}, classes), rest.subspan(1), different));
}

/// The literals of `cube` over `preds`, in each combination with the open predicates that matter.
std::vector<Bf::t> completions(const Preds& preds, const PredTest& matters, const Bf::Cube& cube) {
  std::vector<Bf::t> parts{Bf::top()};
  for (const PredDecl& q : preds) {
    const Bf::Literal literal = Bf::index_of_cube(cube, Bf::var_index(q.pred_index));
    // An open literal that is not worth a split stays open, so the part covers both of its values.
    if (literal == Bf::Literal::Absent && (is_state_pred(q) || !matters(q))) continue;
    std::vector<Bf::t> longer;
    for (const Bf::t& part : Util::reversed(parts)) {
      const Bf::t with = part & bf_of(q);
      const Bf::t without = part & ~bf_of(q);
      if (literal != Bf::Literal::Absent) {
        longer.push_back(literal == Bf::Literal::Positive ? with : without);
      } else if (Bf::le(with, empty_cubes())) {
        // Taken without a test of its own, so that a part never vanishes here, even if both halves
        // are known to be empty.
        longer.push_back(without);
      } else {
        longer.push_back(with);
        if (!Bf::le(without, empty_cubes())) longer.push_back(without);
      }
    }
    parts = std::move(longer);
  }
  return parts;
}

}  // namespace

State split_equalities(const Preds& singletons, const State& s) {
  if (singletons.empty()) return s;
  const std::vector<Bf::t> objects = Util::map(singletons, bf_of);
  return fast_prune(singletons, split_classes({objects.front()}, std::span(objects).subspan(1), s));
}

State split_state_preds(const Preds& state_preds, State s) {
  for (const PredDecl& p : state_preds) {
    // `s` is emptied and rebuilt for each predicate, so each one splits the cases left by those
    // before: two predicates turn one heap into at most four.
    for (const Heap& h : std::exchange(s, Bf_set::bottom()))
      s = Bf_set::add(Bf_set::add(std::move(s), h & bf_of(p)), h & ~bf_of(p));
  }
  return s;
}

State split(const Preds& preds, const State& s) {
  return split_state_preds(Util::filter(preds, is_state_pred),
                           split_equalities(Util::filter(preds, is_singleton), s));
}

State split_singletons(const Preds& preds, const Preds& singletons, State s) {
  for (const PredDecl& p : singletons) {
    const PredTest matters = is_relevant(p.pred_def);
    for (const Heap& h : std::exchange(s, Bf_set::bottom())) {
      Bf::foreach_cube(h & bf_of(p), [&](const Bf::Cube& cube) {
        // The object of a singleton lies in one cube only, so each case keeps a single part of `p`
        // together with all cubes of `h` outside `p`.
        for (const Bf::t& part : completions(preds, matters, cube))
          s = Bf_set::add(std::move(s), (h & ~bf_of(p)) | part);
      });
    }
  }
  return s;
}

}  // namespace vanto::FenwaAbstraction
