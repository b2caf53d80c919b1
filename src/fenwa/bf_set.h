// Sets of Boolean functions that keep only their weakest members: one that implies another adds
// nothing to the disjunction for which the set stands.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fenwa/bf.h"

namespace vanto::Bf_set {

using t = std::vector<Bf::t>;

inline t singleton(const Bf::t& f) { return {f}; }
inline t top() { return singleton(Bf::top()); }
inline t bottom() { return singleton(Bf::bottom()); }

inline Bf::t to_bf(const t& set) { return Bf::disj(set); }
/// The predicates on which the members depend.
Bf::Numbers dom(const t& set);

/// Does every member of `a` imply a member of `b`?
bool le(const t& a, const t& b);
inline bool eq(const t& a, const t& b) { return le(a, b) && le(b, a); }
inline bool is_bottom(const t& set) { return le(set, bottom()); }

t add(t set, const Bf::t& f);
t map(const std::function<Bf::t(const Bf::t&)>& fn, const t& set);
/// Each member joined with `f`.
t conj(const t& set, const Bf::t& f);
t disj(const t& set, const Bf::t& f);
t union_of(const t& a, const t& b);
/// The pairwise conjunctions.
t inter(const t& a, const t& b);

// These give `bottom()` where they select nothing.
t filter(const std::function<bool(const Bf::t&)>& keep, const t& set);
std::pair<t, t> partition(const std::function<bool(const Bf::t&)>& first, const t& set);
/// The members of `a` that imply no member of `b`.
t diff(const t& a, const t& b);

/// The members between lines of hyphens.
std::string to_string(const Bf::Naming& name, const t& set);

}  // namespace vanto::Bf_set
