// Lists used as small sets and as association lists, where the order of the result matters. The
// arguments are any sequences (vectors, spans); the results are vectors. Elements are compared with
// `==`, so the set operations take quadratic time.
#pragma once

#include <algorithm>
#include <type_traits>
#include <utility>
#include <vector>

#include "util/errors.h"

namespace vanto::Util {

template <class List>
using ElementOf = std::remove_cvref_t<decltype(*std::begin(std::declval<const List&>()))>;

template <class List>
using VectorOf = std::vector<ElementOf<List>>;

template <class List>
VectorOf<List> to_vector(const List& list) {
  return VectorOf<List>(std::begin(list), std::end(list));
}

bool contains(const auto& list, const auto& x) {
  return std::find(std::begin(list), std::end(list), x) != std::end(list);
}

/// `f` of each element, called from the first to the last.
template <class List, class F>
auto map(const List& list, F&& f) {
  std::vector<std::remove_cvref_t<std::invoke_result_t<F&, const ElementOf<List>&>>> result;
  result.reserve(std::size(list));
  for (const auto& x : list) result.push_back(f(x));
  return result;
}

/// The elements that satisfy `keep`.
template <class List>
VectorOf<List> filter(const List& list, auto&& keep) {
  VectorOf<List> result;
  for (const auto& x : list) {
    if (keep(x)) result.push_back(x);
  }
  return result;
}

/// Adds the elements of `more` at the end of `list`.
template <class T>
void append(std::vector<T>& list, const auto& more) {
  list.insert(list.end(), std::begin(more), std::end(more));
}

/// The lists one after the other.
template <class List>
VectorOf<List> concat(const List& first, const auto&... rest) {
  VectorOf<List> result = to_vector(first);
  (Util::append(result, rest), ...);
  return result;
}

template <class List>
VectorOf<List> reversed(const List& list) {
  return VectorOf<List>(std::rbegin(list), std::rend(list));
}

// Lists as sets.

/// Keeps the *last* occurrence of each element: a, b, a gives b, a.
template <class List>
VectorOf<List> remove_dups(const List& list) {
  VectorOf<List> result;
  for (auto it = std::rbegin(list); it != std::rend(list); ++it) {
    if (!Util::contains(result, *it)) result.push_back(*it);
  }
  std::reverse(result.begin(), result.end());
  return result;
}

/// Every occurrence that is followed by another of the same element: a, b, a, a gives a, a.
template <class List>
VectorOf<List> find_dups(const List& list) {
  VectorOf<List> result;
  for (auto it = std::begin(list); it != std::end(list); ++it) {
    if (std::find(std::next(it), std::end(list), *it) != std::end(list)) result.push_back(*it);
  }
  return result;
}

bool disjoint(const auto& a, const auto& b) {
  return std::find_first_of(std::begin(a), std::end(a), std::begin(b), std::end(b)) == std::end(a);
}

/// The elements of `a` that occur in `b`.
template <class A, class B = VectorOf<A>>
VectorOf<A> intersect(const A& a, const B& b) {
  return Util::filter(a, [&](const auto& x) { return Util::contains(b, x); });
}

/// The elements of `a` that do not occur in `b`.
template <class A, class B = VectorOf<A>>
VectorOf<A> difference(const A& a, const B& b) {
  return Util::filter(a, [&](const auto& x) { return !Util::contains(b, x); });
}

/// The elements of `a` that do not occur in `b`, followed by `b`.
template <class A, class B = VectorOf<A>>
VectorOf<A> union_of(const A& a, const B& b) {
  return Util::concat(Util::difference(a, b), b);
}

/// `list` with `x` in front, unless it has it already.
template <class T>
std::vector<T> set_add(const std::type_identity_t<T>& x, std::vector<T> list) {
  if (!Util::contains(list, x)) list.insert(list.begin(), x);
  return list;
}

/// `list` without the first occurrence of `x`.
template <class T>
std::vector<T> set_remove(const std::type_identity_t<T>& x, std::vector<T> list) {
  if (auto it = std::find(list.begin(), list.end(), x); it != list.end()) list.erase(it);
  return list;
}

// Association lists: lists of pairs, or of records with a `name`, in which the first binding of a
// key counts.

/// The key of a binding: its `name` if it has one, or else its first member.
const auto& key_of(const auto& binding) {
  if constexpr (requires { binding.name; }) {
    return binding.name;
  } else {
    const auto& [key, value] = binding;
    return key;
  }
}

/// The position of the first binding of `key`, or the end.
auto find_binding(const auto& key, auto& pairs) {
  return std::find_if(std::begin(pairs), std::end(pairs),
                      [&](const auto& pair) { return Util::key_of(pair) == key; });
}

/// The first binding of each key.
template <class List>
VectorOf<List> remove_dups_assoc(const List& pairs) {
  VectorOf<List> result;
  for (const auto& pair : pairs) {
    if (Util::find_binding(Util::key_of(pair), result) == result.end()) result.push_back(pair);
  }
  return result;
}

/// The value of `key`, and `pairs` without that binding. Throws `NotFound`.
template <class K, class V>
std::pair<V, std::vector<std::pair<K, V>>> assoc_remove(const std::type_identity_t<K>& key,
                                                        std::vector<std::pair<K, V>> pairs) {
  const auto it = Util::find_binding(key, pairs);
  if (it == pairs.end()) throw NotFound();
  V value = std::move(it->second);
  pairs.erase(it);
  return {std::move(value), std::move(pairs)};
}

/// `pairs` without the first binding of `key`. Throws `NotFound`.
auto must_remove(const auto& key, auto pairs) {
  return Util::assoc_remove(key, std::move(pairs)).second;
}

/// Binds `key`, at the front, to `update` of its old value, or to `initial` if it had none.
template <class K, class V>
std::vector<std::pair<K, V>> assoc_replace(const std::type_identity_t<K>& key, auto&& update,
                                           std::type_identity_t<V> initial,
                                           std::vector<std::pair<K, V>> pairs) {
  if (const auto it = Util::find_binding(key, pairs); it != pairs.end()) {
    initial = update(it->second);
    pairs.erase(it);
  }
  pairs.emplace(pairs.begin(), key, std::move(initial));
  return pairs;
}

// Cutting and folding.

/// The first `n` elements, and the rest.
template <class List>
std::pair<VectorOf<List>, VectorOf<List>> unappend(const List& list, std::size_t n) {
  if (n > std::size(list)) throw Failure("Util.unappend: list not long enough");
  const auto cut = std::next(std::begin(list), static_cast<std::ptrdiff_t>(n));
  return {VectorOf<List>(std::begin(list), cut), VectorOf<List>(cut, std::end(list))};
}

/// All elements but the last, and the last.
template <class List>
std::pair<VectorOf<List>, ElementOf<List>> firsts_last(const List& list) {
  if (std::empty(list)) throw Failure("Util.first_lasts: empty list");
  const auto last = std::prev(std::end(list));
  return {VectorOf<List>(std::begin(list), last), *last};
}

/// f(x1, f(x2, ... xn)).
template <class List>
ElementOf<List> fold_right1pair(auto&& f, const List& list) {
  if (std::empty(list)) throw Failure("Util.fold_right1pair: list empty");
  auto it = std::rbegin(list);
  ElementOf<List> result = *it;
  while (++it != std::rend(list)) result = f(*it, std::move(result));
  return result;
}

/// f(1), ..., f(n), computed from the last to the first.
auto generate_list(auto&& f, int n) {
  std::vector<decltype(f(n))> result;
  for (int i = n; i >= 1; --i) result.push_back(f(i));
  std::reverse(result.begin(), result.end());
  return result;
}

}  // namespace vanto::Util
