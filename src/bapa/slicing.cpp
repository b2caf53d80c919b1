/*
 * Filters the assumptions of a sequent and leaves its goal alone. For the cone, `collect` first
 * grows the names of the goal to a fixed point through the assumptions that `connects` accepts.
 * Then `keep` judges each assumption against the finished set, by a rule of its own.
 */
#include "bapa/slicing.h"

#include <algorithm>

#include "form/decorations.h"
#include "form/large_formulas.h"
#include "form/match.h"
#include "util/lists.h"

namespace vanto::Bapa {

using LargeFormUtils::StringSet;

namespace {

bool no_quant(Form f) { return !f.contains(Forall) && !f.contains(Exists); }

bool mentions(Form f, const StringSet& names) {
  return std::ranges::any_of(f.free_names(), [&](Ident x) { return names.contains(x); });
}

/// Do the variables of the assumption become relevant?
bool connects(Form assumption, const StringSet& relevant) {
  Ident set;
  const auto membership =
      either(op(Elem, var(), var(&set)), op(Elem, typed(var()), typed(var(&set))));
  // A membership or its negation connects through its set alone: `x : S` makes `x` relevant once
  // `S` is, but not the reverse.
  if (match(assumption, either(membership, op(Not, membership)))) return relevant.contains(set);
  return !match(assumption, op(Not, op(Eq, var(), var()))) && mentions(assumption, relevant);
}

StringSet collect(const Sequent& s) {
  StringSet relevant = LargeFormUtils::fv_set(s.goal);
  // Repeats until a pass adds no name, since a late assumption may make an earlier one relevant.
  for (std::size_t known = 0; known < relevant.size();) {
    known = relevant.size();
    for (Form assumption : s.assumptions) {
      if (!connects(assumption, relevant)) continue;
      for (Ident x : assumption.free_names())
        if (x != "Object.alloc" && x != "Object") relevant.insert(x);
    }
  }
  return relevant;
}

bool keep(Form assumption, const StringSet& relevant) {
  const Form bare = FormUtil::remove_typedform(assumption);
  Ident x, y;
  // With `a` and `S` relevant, `a : S` stays, whereas `a : T` and `a ~= b` go. `a ~: T` is kept by
  // the general rule at the end.
  if (match(bare, op(Elem, var(), var(&y)))) return relevant.contains(y);
  if (match(bare, op(Not, op(Eq, var(&x), var(&y)))))
    return relevant.contains(x) && relevant.contains(y);
  return mentions(assumption, relevant);
}

}  // namespace

Sequent slice_quant_asms(const Sequent& s) {
  return {Util::filter(s.assumptions, no_quant), s.goal};
}

Sequent slice_cone(const Sequent& s) {
  const StringSet relevant = collect(s);
  return {Util::reversed(Util::filter(s.assumptions, [&](Form f) { return keep(f, relevant); })),
          s.goal};
}

}  // namespace vanto::Bapa
