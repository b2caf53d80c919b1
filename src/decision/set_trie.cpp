#include "decision/set_trie.h"

#include <algorithm>
#include <variant>

#include "util/format.h"
#include "util/messages.h"

namespace vanto::PersistentCache {

void SetTrie::insert(Set set) {
  Node node = root;
  for (int element : set) {
    const auto [edge, added] =
        children_.try_emplace({node, element}, static_cast<Node>(ends_set_.size()));
    if (added) ends_set_.push_back(false);
    node = edge->second;
  }
  ends_set_[node] = true;
}

// Both sequences are sorted, so each step leaps ahead in one of them to the next element of the
// other: the cost is the logarithm of the longer for each element of the shorter.
template <class Visit>
void SetTrie::for_each_child_in(Node parent, Set set, const Visit& visit) const {
  auto [child, end] = children(parent);
  while (child != end) {
    const int element = child->first.second;
    set = set.subspan(std::ranges::lower_bound(set, element) - set.begin());
    if (set.empty()) return;
    if (set[0] == element) {
      visit(child->second, set.subspan(1));
      ++child;
    } else {
      child = children_.lower_bound({parent, set[0]});
    }
  }
}

// In both searches the path to a node decides how much of the given set is left there, so each node
// is met at most once.

bool SetTrie::exists_subset(Set set) const {
  std::vector<std::pair<Node, Set>> todo{{root, set}};
  while (!todo.empty()) {
    const auto [node, rest] = todo.back();
    todo.pop_back();
    if (ends_set_[node]) return true;
    for_each_child_in(node, rest, [&](Node child, Set after) { todo.push_back({child, after}); });
  }
  return false;
}

bool SetTrie::exists_superset(Set set) const {
  std::vector<std::pair<Node, Set>> todo{{root, set}};
  while (!todo.empty()) {
    const auto [node, rest] = todo.back();
    todo.pop_back();
    // Nodes are made only on the way to the end of a set.
    if (rest.empty() && (ends_set_[node] || !children(node).empty())) return true;
    // A stored set may have more elements, but not skip one of `rest`.
    for (const auto& [edge, child] : children(node)) {
      if (rest.empty() || edge.second > rest[0]) break;
      todo.push_back({child, edge.second == rest[0] ? rest.subspan(1) : rest});
    }
  }
  return false;
}

SetTrie::Stats SetTrie::stats() const {
  // Backwards, every child comes before its parent, and siblings from the last to the first. The
  // chain of siblings from a child on is one deeper than the deeper of the child and the rest of
  // the chain.
  std::vector<int> depth(ends_set_.size(), 0);
  for (auto edge = children_.rbegin(); edge != children_.rend(); ++edge) {
    int& chain = depth[edge->first.first];
    chain = 1 + std::max(depth[edge->second], chain);
  }
  return {static_cast<int>(children_.size()), depth[root],
          static_cast<int>(std::ranges::count(ends_set_, true))};
}

void SetTrie::print_stats() const {
  const auto [size, depth, entries] = stats();
  Util::voice().amsg(
      fmt::format("Cache size: {}\nCache depth: {}\nCache entries: {}\n", size, depth, entries));
}

std::string SetTrie::to_string() const {
  /// The siblings of a parent from one child on.
  using Chain = std::pair<Node, Children::const_iterator>;
  std::string text;
  // What is left to write, the next piece last.
  std::vector<std::variant<const char*, Chain>> todo{Chain{root, children(root).begin()}};
  while (!todo.empty()) {
    const auto next = todo.back();
    todo.pop_back();
    if (const auto* piece = std::get_if<const char*>(&next)) {
      text += *piece;
      continue;
    }
    const auto [parent, child] = std::get<Chain>(next);
    if (child == children(parent).end()) {
      text += ends_set_[parent] ? "R" : "L";
      continue;
    }
    text += fmt::format("N ({}, ", child->first.second);
    todo.insert(todo.end(), {")", Chain{parent, std::next(child)}, ", ",
                             Chain{child->second, children(child->second).begin()}});
  }
  return text;
}

std::vector<int> trans_from_set(SetTrie::Set set) {
  std::vector<int> changes;
  int end_of_run = 0;
  for (int x : set) {
    if (x > end_of_run) changes.insert(changes.end(), {end_of_run, x});
    end_of_run = x + 1;
  }
  changes.push_back(end_of_run);
  return changes;
}

}  // namespace vanto::PersistentCache
