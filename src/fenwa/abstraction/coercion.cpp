// Removing infeasible heaps and cubes.
#include <span>

#include "fenwa/abstraction/concretization.h"
#include "fenwa/abstraction/relevance.h"
#include "fenwa/abstraction/sharpening.h"
#include "form/simplifying_builders.h"
#include "util/lists.h"

namespace vanto::FenwaAbstraction {
namespace {

using namespace FenwaPred;

/// On this many predicates a cube is split in all combinations; on the others, one at a time.
constexpr int split_depth = 2;

// Visits parts of `cube`, the first `depth` variables in all combinations and the rest singly. At
// depth 2, variables a, b, c, d give four combinations of a and b, each visited with c, ~c, d and
// ~d: 16 visits. No variables, no visits.
void for_each_split(int depth, const Bf::t& cube, std::span<const Bf::t> variables,
                    const std::function<void(const Bf::t&)>& visit) {
  // The last variable is never split here, so that the loop below has one to visit.
  if (depth > 0 && variables.size() > 1) {
    for_each_split(depth - 1, cube & variables.front(), variables.subspan(1), visit);
    for_each_split(depth - 1, cube & ~variables.front(), variables.subspan(1), visit);
    return;
  }
  for (const Bf::t& variable : variables) {
    visit(cube & variable);
    visit(cube & ~variable);
  }
}

/// `h` without those parts of the cubes of `suspects` that no object can satisfy.
Heap coerce_heap(const Preds& preds, const Preds& split_on, Form hypothesis, const Heap& h,
                 const Bf::t& suspects) {
  // Built from the whole of `h` once; parts removed later do not change it.
  const Context context = mk_stack_context(preds, h);
  Heap result = h;
  Bf::foreach_cube(suspects, [&](const Bf::Cube& cube) {
    Bf::t decided = Bf::top();
    std::vector<Bf::t> open;
    for (const PredDecl& p : Util::reversed(preds)) {
      switch (Bf::index_of_cube(cube, Bf::var_index(p.pred_index))) {
        case Bf::Literal::Positive: decided &= bf_of(p); break;
        case Bf::Literal::Negative: decided &= ~bf_of(p); break;
        // A predicate outside `split_on` stays undecided in each part.
        case Bf::Literal::Absent:
          if (in_preds(p, split_on)) open.push_back(bf_of(p));
      }
    }
    for_each_split(split_depth, decided, open, [&](const Bf::t& part) {
      // A part goes only if it is proved empty; one that the provers cannot settle stays in the
      // heap.
      const Form empty = gamma_not_state(OldPreds::Drop, preds, part);
      if (measured_entails(cube_check_stats, context, hypothesis, empty)) result &= ~part;
    });
  });
  return result;
}

}  // namespace

// Drops, without a prover, each heap that lies wholly outside some singleton predicate, and so has
// no room for its object.
State fast_prune(const Preds& preds, const State& s) {
  const auto has_room = [&](const Heap& h) {
    return std::none_of(preds.begin(), preds.end(),
                        [&](const PredDecl& p) { return is_singleton(p) && Bf::le(h, ~bf_of(p)); });
  };
  return Bf_set::filter(has_room, s);
}

// Drops a heap only if the context and hypothesis are shown to exclude it; an undecided one is
// kept.
State prune_empty(const Preds& preds, const Context& context, Form hypothesis, const State& s) {
  const auto non_empty = [&](const Heap& h) {
    const Form excluded = FormUtil::smk_not(gamma_state(OldPreds::Keep, preds, h));
    return !measured_entails(pruning_stats, context, hypothesis, excluded);
  };
  return Bf_set::filter(non_empty, s);
}

State coerce(Precision precision, const Preds& candidates, const Preds& preds,
             const Context& context, Form hypothesis, const State& s) {
  const bool extra = precision == Precision::Extra;
  const Preds split_on = Util::filter(extra ? preds : candidates, is_relevant(hypothesis));
  // Below extra precision, cubes within a singleton predicate are not examined; at extra precision
  // nothing is spared.
  const Bf::t spared =
      extra ? Bf::bottom() : Bf::disj(Util::map(Util::filter(preds, is_singleton), bf_of));
  // The pruning runs first, so cubes are split only in the heaps that survive it.
  return Bf_set::map(
      [&](const Heap& h) { return coerce_heap(preds, split_on, hypothesis, h, h & ~spared); },
      prune_empty(preds, context, hypothesis, s));
}

}  // namespace vanto::FenwaAbstraction
