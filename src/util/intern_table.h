// The hash table behind interned names and hash-consed types and formulas.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace vanto {

/// Mixes `value` into `seed`; the order of mixing matters.
constexpr std::size_t hash_combine(std::size_t seed, std::size_t value) {
  const std::uint64_t mixed = (seed * 0x9e3779b97f4a7c15U + value) * 0xbf58476d1ce4e5b9U;
  return mixed ^ (mixed >> 29);
}

/// A set of nodes that are never removed or freed. `Node` has a member `hash`.
template <class Node>
class InternTable {
 public:
  /// The node with this hash for which `is_it` holds; if there is none, the result of `make`.
  template <class IsIt, class Make>
  const Node* intern(std::size_t hash, IsIt is_it, Make make) {
    if (2 * size_ >= slots_.size()) grow();
    const Node*& slot = probe(hash, [&](const Node& n) { return n.hash == hash && is_it(n); });
    if (!slot) {
      slot = make();
      ++size_;
    }
    return slot;
  }

  std::size_t size() const { return size_; }

  /// The table for `Node`, alive until the process ends.
  static InternTable& instance() {
    static auto* const table = new InternTable;
    return *table;
  }

 private:
  template <class IsIt>
  const Node*& probe(std::size_t hash, IsIt is_it) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t i = hash & mask;
    while (slots_[i] && !is_it(*slots_[i])) i = (i + 1) & mask;
    return slots_[i];
  }

  void grow() {
    const auto old = std::exchange(slots_, std::vector<const Node*>(2 * slots_.size()));
    for (const Node* node : old)
      if (node) probe(node->hash, [](const Node&) { return false; }) = node;
  }

  std::vector<const Node*> slots_ = std::vector<const Node*>(1024);
  std::size_t size_ = 0;
};

}  // namespace vanto
