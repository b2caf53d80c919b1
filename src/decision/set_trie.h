// Sets of integers, stored so that the subsets and supersets of a given set are quick to find.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vanto::PersistentCache {

/// Sets are given in ascending order.
class SetTrie {
 public:
  using Set = std::span<const int>;

  void insert(Set set);
  /// Is a stored set contained in `set`, or does one contain it?
  bool exists_subset(Set set) const;
  bool exists_superset(Set set) const;

  struct Stats {
    int size = 0;  ///< of inner nodes
    int depth = 0;
    int entries = 0;
  };
  Stats stats() const;
  void print_stats() const;

  /// `N (key, on, off)` for a node, `R` where a set ends and `L` for an empty leaf.
  std::string to_string() const;

 private:
  bool is_leaf() const { return !on_; }

  int key_ = 0;
  std::unique_ptr<SetTrie> on_;   ///< the rest of the sets that go on with the key
  std::unique_ptr<SetTrie> off_;  ///< the sets that go on with more, or end here
  bool ends_set_ = false;         ///< of a leaf
};

/// Where membership changes, counting from 0 as if inside the set: {0, 1, 2, 5, 6} gives 3, 5, 7.
std::vector<int> trans_from_set(SetTrie::Set set);

}  // namespace vanto::PersistentCache
