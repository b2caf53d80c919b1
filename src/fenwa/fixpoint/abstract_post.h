// The abstract states that a transition leads to. Each predicate of the target is related to those
// of the source through its weakest precondition, and the source heaps are mapped by that relation.
#pragma once

#include <vector>

#include "fenwa/abstraction/sharpening.h"
#include "fenwa/fixpoint/region.h"
#include "form/walk.h"

namespace vanto::Fenwa {

/// The updates of predicates that have been computed. They are functions over predicate numbers, so
/// a cache serves one procedure only.
class PostCache {
 public:
  /// All on which an update depends.
  struct Key {
    Form goal;
    int target;
    Bf::Numbers candidates;
    Bf::Numbers sources;
    Bf::t context;
    Bf_set::t known;
    bool operator==(const Key&) const = default;
  };

  FenwaAbstraction::Update find_or_compute(
      const Key& key, const std::function<FenwaAbstraction::Update()>& compute);

 private:
  FormMap<std::vector<std::pair<Key, FenwaAbstraction::Update>>> rows_;
};

/// With `Coerced`, the decider prunes the source heaps before they are mapped.
enum class PostEffort { Plain, Coerced };

/// The states that the edge of `r` leads to. `r` also starts to track the havocked variables of
/// which the guard speaks.
Bf_set::t region_post(const FenwaProgram::Program& program, const FenwaRegion::LfpTable& table,
                      PostCache& cache, FenwaRegion::Region& r, PostEffort effort);

}  // namespace vanto::Fenwa
