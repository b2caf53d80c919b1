// The container of a program's modules and of a module's procedures.
#pragma once

#include <deque>
#include <optional>
#include <unordered_map>

#include "util/ident.h"

namespace vanto::Ast {

/// A list that only grows, whose items keep their addresses (also when the list is moved) and are
/// found by `name_of(item)` in constant time. Of two items with one name the first is found.
template <class T>
class NamedList {
 public:
  T& add(T item) {
    positions_.try_emplace(name_of(item), items_.size());
    return items_.emplace_back(std::move(item));
  }

  const T* find(Ident name) const {
    const auto it = positions_.find(name);
    return it == positions_.end() ? nullptr : &items_[it->second];
  }
  T* find(Ident name) { return const_cast<T*>(static_cast<const NamedList*>(this)->find(name)); }
  /// Where the first item of this name stands in the list.
  std::optional<std::size_t> position(Ident name) const {
    const auto it = positions_.find(name);
    return it == positions_.end() ? std::nullopt : std::optional(it->second);
  }
  const T& operator[](std::size_t position) const { return items_[position]; }

  bool empty() const { return items_.empty(); }
  std::size_t size() const { return items_.size(); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  std::deque<T> items_;
  std::unordered_map<Ident, std::size_t> positions_;
};

}  // namespace vanto::Ast
