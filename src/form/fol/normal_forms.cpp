/*
 * Simplifies, guards and splits final formulas. The first two work bottom-up through map_parts, so
 * each node sees its parts already done. Splitting turns the formula into one top-level
 * conjunction: normalise picks a helper by connective, the helpers call back into it, and an
 * exception ends the work if the pieces become too many.
 */
#include "form/fol/normal_forms.h"

#include <algorithm>

#include "util/lists.h"
#include "util/messages.h"

namespace vanto::FolTranslation {
namespace {

// Compares structure, sorts included, so one name with two different sorts does not count as the
// same term.
bool same_term(const Term& a, const Term& b) {
  return a.kind == b.kind && a.sort == b.sort && a.name == b.name && a.number == b.number &&
         std::ranges::equal(a.args, b.args, same_term);
}

template <class Junction, class Neutral, class Absorbing>
Formula simplify_junction(Formulas members) {
  // For a conjunction, {A, False} gives False, {True, A} gives A, and an empty list gives True. A
  // disjunction swaps the two truth values.
  if (std::ranges::any_of(members, &Formula::is<Absorbing>)) return Absorbing{};
  std::erase_if(members, std::mem_fn(&Formula::is<Neutral>));
  if (members.empty()) return Neutral{};
  return members.size() == 1 ? members[0] : Junction{members};
}

/// Ends a splitting that has gone too far.
struct TooManyPieces {};

Formula normalise(const Formula& f);

// The result is a Conjunction even for one piece or none, which lets split_form take its parts
// without a test. Conjunctions among the normalised members are merged in, so no piece is itself
// one.
Formula normalise_conjunction(const Formulas& members) {
  Formulas pieces;
  for (const Formula& member : members) {
    const Formula normal = normalise(member);
    Util::append(pieces, normal.is<Conjunction>() ? parts_of(normal) : Formulas{normal});
    if (pieces.size() > max_pieces) throw TooManyPieces{};
  }
  return Conjunction{pieces};
}

/// Distributes over the first conjunction; normalising the result reaches the others.
Formula normalise_disjunction(const Formulas& members) {
  Formulas rest = Util::map(members, normalise);
  // The partition moves conjunctions to the front; if the second group starts at the beginning,
  // there are none. From C | (A & B) the order becomes (A & B), C, and the result is (A | C) & (B
  // | C). Six members of two conjuncts each give 64 pieces, which still passes; seven give 128 and
  // throw.
  if (std::ranges::stable_partition(rest, &Formula::is<Conjunction>).begin() == rest.begin())
    return Disjunction{rest};
  const Formulas conjuncts = parts_of(rest.front());
  return normalise_conjunction(Util::map(conjuncts, [&](const Formula& conjunct) -> Formula {
    rest.front() = conjunct;
    return Disjunction{rest};
  }));
}

/// Joins nested quantifiers, and moves one into the junction over which it distributes.
template <class Junction, class Quantifier>
Formula normalise_quantifier(const Quantifier& f) {
  if (const auto* inner = f.body.template as<Quantifier>())
    return normalise(Quantifier{Util::concat(f.vars, inner->vars), inner->body});
  // The body is looked at as it stands. A universal quantifier over A | (B & C) is therefore kept
  // as one piece, although the disjunction alone would split.
  if (!f.body.template is<Junction>()) return f;
  const auto quantify = [&](const Formula& g) -> Formula { return Quantifier{f.vars, g}; };
  return normalise(Junction{Util::map(parts_of(f.body), quantify)});
}

Formula normalise(const Formula& f) {
  if (f.is<Conjunction>()) return normalise_conjunction(parts_of(f));
  if (f.is<Disjunction>()) return normalise_disjunction(parts_of(f));
  if (const auto* all = f.as<Forall>()) return normalise_quantifier<Conjunction>(*all);
  if (const auto* some = f.as<Exists>()) return normalise_quantifier<Disjunction>(*some);
  return f;
}

}  // namespace

Formula peephole_optimisations(const Formula& f) {
  if (const auto* e = f.as<Equality>()) return same_term(e->left, e->right) ? True{} : f;
  Formula g = map_parts(f, peephole_optimisations);
  const Formulas parts = parts_of(g);
  if (g.is<Conjunction>()) return simplify_junction<Conjunction, True, False>(parts);
  if (g.is<Disjunction>()) return simplify_junction<Disjunction, False, True>(parts);
  if (g.is<Negation>() && is_propositional(parts[0])) return switch_bool(parts[0]);
  // Dropping the quantifier relies on sorts not being empty, as is usual in first-order logic;
  // over an empty one, Exists with the body True would be false.
  if (g.is<Forall, Exists>() && is_propositional(parts[0])) return parts[0];
  return g;
}

Formula sort_predicate(const Term& t) {
  if (!t.sort.is(Sort::Unknown)) return Predicate{sort_set_name(t.sort), {t}};
  if (t.is(Term::Function)) {
    Util::voice().warn_unplaced("sort information incomplete for function : {}", t.name);
  } else if (!t.is(Term::Variable)) {
    Util::voice().warn_unplaced("sort information incomplete for some term ");
  }
  return True{};
}

Formula add_guard(const Formula& f) {
  Formula g = map_parts(f, add_guard);
  const Formulas guards =
      Util::map(bound_by(g), [](const SortedName& v) { return sort_predicate(v.variable()); });
  // The final form has no implications, so "if the guards hold then the body" is written as a
  // disjunction. An existential needs a conjunction instead, or a value outside the sort could
  // satisfy it.
  if (const auto* all = g.as<Forall>())
    return Forall{all->vars, Disjunction{{Negation{Conjunction{guards}}, all->body}}};
  if (const auto* some = g.as<Exists>())
    return Exists{some->vars, Conjunction{Util::concat(guards, Formulas{some->body})}};
  return g;
}

Formulas split_form(const Formula& f) {
  try {
    return parts_of(normalise_conjunction({f}));
  } catch (const TooManyPieces&) {
    return {f};
  }
}

}  // namespace vanto::FolTranslation
