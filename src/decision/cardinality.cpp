#include "decision/cardinality.h"

#include <algorithm>
#include <optional>

#include "form/builders.h"
#include "form/decorations.h"
#include "form/match.h"
#include "form/walk.h"
#include "util/lists.h"

namespace vanto::Cardinality {
namespace {

using namespace FormUtil;

/// Drops the decorations, reads a field where it has just been written, and puts cardinalities on
/// the left of equations.
Form clean(Form f) {
  return transform_bottom_up(remove_comments_and_typedform(f), [](Form g) {
    Form a, b;
    if (match(g, op(FieldRead, op(FieldWrite, _, &a, &b), same_as(&a)))) return b;
    if (match(g, op(Eq, &a, &b)) && a.op() != Card && b.op() == Card) return mk_eq(b, a);
    return g;
  });
}

Form plus_one(Form c) { return mk_plus(c, mk_int(1)); }
Form minus_one(Form c) { return mk_minus(c, mk_int(1)); }

enum class Direction { Adds, Removes };

/// `after` is `before` with `element` added or removed.
struct Step {
  Form before;
  Form element;
  Form after;
};

/// The step that the equation `after = term` describes.
std::optional<Step> step_of(Direction direction, Form after, Form term) {
  Step step{.after = after};
  const auto singleton = op(FiniteSetConst, &step.element);
  const bool fits = direction == Direction::Adds
                        ? match(term, op_commuted(Cup, singleton, &step.before))
                        : match(term, op(Minus, &step.before, singleton));
  return fits ? std::optional(step) : std::nullopt;
}

/// The cleaned assumptions. Each look-up considers only the first assumption of its shape.
class Facts {
 public:
  explicit Facts(const Forms& assumptions) : facts_(map_forms(assumptions, clean)) {}

  bool proves(Form goal) const {
    const Form one = mk_int(1);
    Form set, c, e;
    if (match(goal, op(Eq, op(Card, &set), mk_int(0)))) {
      return set == mk_emptyset() || has(mk_eq(set, mk_emptyset()));
    }
    if (match(goal, op(Eq, &set, mk_emptyset()))) return has_size(set, mk_int(0));
    if (match(goal, op(Eq, op(Card, &set), op(Minus, &c, one)))) return is_smaller_by_one(set, c);
    if (match(goal, op(Eq, op(Card, &set), op_commuted(Plus, one, &c)))) {
      return is_larger_by_one(set, c);
    }
    if (match(goal, op(Eq, op(Card, &set), &c))) {
      return c == mk_card(set) || is_smaller_by_one(set, plus_one(c)) ||
             is_larger_by_one(set, minus_one(c));
    }
    if (match(goal, op(Elem, &e, &set))) return changes_size(Direction::Removes, set, e);
    if (match(goal, op(Not, op(Elem, &e, &set)))) return changes_size(Direction::Adds, set, e);
    return false;
  }

 private:
  bool has(Form fact) const { return Util::contains(facts_, fact); }
  bool has_size(Form set, Form size) const { return has(mk_eq(mk_card(set), size)); }

  std::optional<Form> size_of(Form set) const {
    Form size;
    for (Form f : facts_) {
      if (match(f, op(Eq, op(Card, set), &size))) return size;
    }
    return std::nullopt;
  }

  /// The step that the definition of `after` describes.
  std::optional<Step> step_to(Direction direction, Form after) const {
    Form term;
    for (Form f : facts_) {
      if (match(f, op_commuted(Eq, after, &term))) return step_of(direction, after, term);
    }
    return std::nullopt;
  }

  std::optional<Step> step_from(Direction direction, Form before) const {
    Form left, right;
    for (Form f : facts_) {
      if (!match(f, op(Eq, &left, &right))) continue;
      std::optional<Step> step = step_of(direction, right, left);
      if (!step) step = step_of(direction, left, right);
      if (step && step->before == before) return step;
    }
    return std::nullopt;
  }

  /// Is the element known to be new, if it is added, or to be there, if it is removed?
  bool is_proper(Direction direction, const Step& step) const {
    const Form member = mk_elem(step.element, step.before);
    return has(direction == Direction::Adds ? mk_not(member) : member);
  }

  /// Does a proper step lead from a set of this size to `set`, or the opposite step back to one?
  bool is_one_step_from(Form size, Direction direction, Direction opposite, Form set) const {
    const std::optional<Step> to = step_to(direction, set);
    if (to && is_proper(direction, *to) && has_size(to->before, size)) return true;
    const std::optional<Step> back = step_from(opposite, set);
    return back && is_proper(opposite, *back) && has_size(back->after, size);
  }

  bool is_smaller_by_one(Form set, Form size) const {
    return is_one_step_from(size, Direction::Removes, Direction::Adds, set);
  }
  bool is_larger_by_one(Form set, Form size) const {
    return is_one_step_from(size, Direction::Adds, Direction::Removes, set);
  }

  /// Do the sizes show that adding or removing `element` changes `set`?
  bool changes_size(Direction direction, Form set, Form element) const {
    const std::optional<Step> step = step_from(direction, set);
    if (!step || step->element != element) return false;
    const auto [smaller, larger] = direction == Direction::Adds
                                       ? std::pair(step->before, step->after)
                                       : std::pair(step->after, step->before);
    const std::optional<Form> less = size_of(smaller), more = size_of(larger);
    return (less && has_size(larger, plus_one(*less))) ||
           (more && has_size(smaller, minus_one(*more)));
  }

  Forms facts_;
};

bool contains_card(Form f) {
  return f.contains(Card) || f.contains(Cardeq) || f.contains(Cardleq) || f.contains(Cardgeq);
}

}  // namespace

Verdict decide_sq(const Sequent& s) {
  // A universe may be infinite, and cleaning would merge those of different types.
  const auto is_usable = [](Form f) { return !f.contains(UniversalSetConst); };
  const bool proved =
      is_usable(s.goal) && Facts(Util::filter(s.assumptions, is_usable)).proves(clean(s.goal));
  return proved ? Verdict::Valid : Verdict::Unknown;
}

bool is_useful_dp(const Sequent& s) {
  return std::ranges::any_of(s.assumptions, contains_card) || contains_card(s.goal);
}

}  // namespace vanto::Cardinality
