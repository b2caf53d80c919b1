// Sets of integers, stored so that the subsets and supersets of a given set are quick to find.
#pragma once

#include <limits>
#include <map>
#include <ranges>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace vanto::PersistentCache {

/// A trie of sets given in ascending order, where the path to a node spells the least elements of
/// the sets below it. A file gives the sets, so neither their length nor their number is bounded:
/// the nodes lie side by side, each walk keeps its own stack, and a child is found by its element
/// in logarithmic time.
class SetTrie {
 public:
  using Set = std::span<const int>;

  SetTrie() : ends_set_{false} {}

  void insert(Set set);
  /// Is a stored set contained in `set`, or does one contain it? A set may repeat an element, and
  /// then contains it as often.
  bool exists_subset(Set set) const;
  bool exists_superset(Set set) const;

  /// Of the trie seen as a binary tree, in which a node `N (key, on, off)` stands for a child: `on`
  /// is the child and `off` its next sibling, or where that is missing a leaf that says whether a
  /// stored set ends at the parent.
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
  using Node = int;
  using Children = std::map<std::pair<Node, int>, Node>;  ///< by parent and element
  static constexpr Node root = 0;

  /// In ascending order of their elements.
  std::ranges::subrange<Children::const_iterator> children(Node parent) const {
    constexpr int least = std::numeric_limits<int>::min();
    return {children_.lower_bound({parent, least}), children_.lower_bound({parent + 1, least})};
  }

  /// Calls `visit(child, rest)` for each child whose element is in `set`, with what follows the
  /// first occurrence of that element in `set`.
  template <class Visit>
  void for_each_child_in(Node parent, Set set, const Visit& visit) const;

  std::vector<bool> ends_set_;  ///< for each node; a child comes after its parent
  Children children_;
};

/// Where membership changes, counting from 0 as if inside the set: {0, 1, 2, 5, 6} gives 3, 5, 7.
std::vector<int> trans_from_set(SetTrie::Set set);

}  // namespace vanto::PersistentCache
