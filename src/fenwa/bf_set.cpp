/*
 * Keeps lists of Boolean functions in which no member implies another, and reads each list as a
 * disjunction. `add` and `insert` maintain this by dropping what a new member covers and refusing
 * one that is covered itself. The operations that change members go through `map`, which inserts
 * the images one by one, because conjunction or disjunction can make members comparable that were
 * not so before.
 */
#include "fenwa/bf_set.h"

#include "util/lists.h"

namespace vanto::Bf_set {
namespace {

bool covers(const t& set, const Bf::t& f) {
  return std::any_of(set.begin(), set.end(), [&](const Bf::t& x) { return Bf::le(f, x); });
}

/// Like `add`, but for the order: the members that stay are reversed.
void insert(t& set, const Bf::t& f) {
  std::erase_if(set, [&](const Bf::t& x) { return Bf::le(x, f); });
  if (!covers(set, f)) set.push_back(f);
  // The new member ends up in front: inserting c into a, b gives c, b, a.
  std::reverse(set.begin(), set.end());
}

}  // namespace

Bf::Numbers dom(const t& set) {
  Bf::Numbers numbers;
  for (const Bf::t& f : set) numbers = Util::union_of(Bf::dom(f), numbers);
  return numbers;
}

bool le(const t& a, const t& b) {
  // Compares member by member, which is stricter than implication between the disjunctions: {true}
  // is not below {p, ~p}, although p | ~p is true.
  return std::all_of(a.begin(), a.end(), [&](const Bf::t& f) { return covers(b, f); });
}

t add(t set, const Bf::t& f) {
  if (covers(set, f)) return set;
  // This also removes false as soon as anything else arrives, so a result can be accumulated from
  // `bottom()`.
  std::erase_if(set, [&](const Bf::t& x) { return Bf::le(x, f); });
  set.insert(set.begin(), f);
  return set;
}

t map(const std::function<Bf::t(const Bf::t&)>& fn, const t& set) {
  t images;
  for (const Bf::t& f : set) insert(images, fn(f));
  return images;
}

t conj(const t& set, const Bf::t& f) {
  return map([&](const Bf::t& x) { return f & x; }, set);
}

t disj(const t& set, const Bf::t& f) {
  return map([&](const Bf::t& x) { return f | x; }, set);
}

t union_of(const t& a, const t& b) { return map(std::identity(), Util::concat(a, b)); }

t inter(const t& a, const t& b) {
  t result;
  // The products of one `x` form a plain list that may hold comparable members; `union_of` inserts
  // them anew and thereby reduces them.
  for (const Bf::t& x : b)
    result = union_of(Util::map(a, [&](const Bf::t& y) { return x & y; }), result);
  return result;
}

t filter(const std::function<bool(const Bf::t&)>& keep, const t& set) {
  const t kept = Util::filter(set, keep);
  return kept.empty() ? bottom() : kept;
}

std::pair<t, t> partition(const std::function<bool(const Bf::t&)>& first, const t& set) {
  return {filter(first, set), filter(std::not_fn(first), set)};
}

t diff(const t& a, const t& b) {
  return filter([&](const Bf::t& f) { return !covers(b, f); }, a);
}

std::string to_string(const Bf::Naming& name, const t& set) {
  const std::string rule = std::string(80, '-') + "\n";
  std::string text = rule;
  for (const Bf::t& f : set) text += Bf::to_string(name, f) + rule;
  return text;
}

}  // namespace vanto::Bf_set
