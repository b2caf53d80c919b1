#include "decision/set_trie.h"

#include <algorithm>

#include "util/format.h"
#include "util/messages.h"

namespace vanto::PersistentCache {

void SetTrie::insert(Set set) {
  if (set.empty()) {
    if (!is_leaf()) return off_->insert(set);
    ends_set_ = true;
    return;
  }
  if (is_leaf() || set[0] < key_) {
    auto others = std::make_unique<SetTrie>(std::move(*this));
    key_ = set[0];
    on_ = std::make_unique<SetTrie>();
    off_ = std::move(others);
  }
  if (set[0] == key_) return on_->insert(set.subspan(1));
  off_->insert(set);
}

bool SetTrie::exists_subset(Set set) const {
  if (is_leaf()) return ends_set_;
  while (!set.empty() && set[0] < key_) set = set.subspan(1);
  if (!set.empty() && set[0] == key_ && on_->exists_subset(set.subspan(1))) return true;
  return off_->exists_subset(set);
}

bool SetTrie::exists_superset(Set set) const {
  if (is_leaf()) return ends_set_ && set.empty();
  if (set.empty() || key_ < set[0]) return on_->exists_superset(set) || off_->exists_superset(set);
  return key_ == set[0] && on_->exists_superset(set.subspan(1));
}

SetTrie::Stats SetTrie::stats() const {
  if (is_leaf()) return {.entries = ends_set_};
  const Stats on = on_->stats(), off = off_->stats();
  return {1 + on.size + off.size, 1 + std::max(on.depth, off.depth), on.entries + off.entries};
}

void SetTrie::print_stats() const {
  const auto [size, depth, entries] = stats();
  Util::amsg(
      fmt::format("Cache size: {}\nCache depth: {}\nCache entries: {}\n", size, depth, entries));
}

std::string SetTrie::to_string() const {
  if (is_leaf()) return ends_set_ ? "R" : "L";
  return fmt::format("N ({}, {}, {})", key_, on_->to_string(), off_->to_string());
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
