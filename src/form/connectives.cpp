/*
 * Gathers the operands of conjunctions and disjunctions into lists, and rebuilds formulas from
 * such lists with the simplifying builders. Nested connectives are recognised by shared patterns
 * that look under one annotation; labels need separate treatment, which differs from function to
 * function.
 */
#include "form/connectives.h"

#include <algorithm>

#include "form/builders.h"
#include "form/match.h"
#include "form/simplifying_builders.h"
#include "form/walk.h"
#include "util/lists.h"

namespace vanto::FormUtil {
namespace {

/// The connective with any operands, under at most one annotation.
auto maybe_typed(ConstValue connective, Forms* operands) {
  return either(op_args(connective, operands), typed(op_args(connective, operands)));
}

Forms members(ConstValue connective, Form f) {
  Forms found;
  const auto collect = [&](const auto& self, Form g) -> void {
    Forms operands;
    // A formula with another operator is its own single member, so `(a & b) & c` gives `a`, `b`,
    // `c`, and `a | b` taken as a conjunction gives itself.
    if (!match(g, maybe_typed(connective, &operands))) return found.push_back(g);
    for (Form operand : operands) self(self, operand);
  };
  collect(collect, f);
  return found;
}

/// A conjunction under at most one decoration.
auto conjunction(Forms* conjuncts = nullptr) {
  return either(maybe_typed(And, conjuncts), op(Comment, _, op_args(And, conjuncts)));
}

/// The disjunction of the conjunctions, with what they all share in front of it.
Form factor(const Forms& conjunctions) {
  std::vector<Forms> lists(conjunctions.size());
  for (std::size_t i = 0; i < lists.size(); ++i) match(conjunctions[i], conjunction(&lists[i]));
  Forms common = lists.front();
  for (const Forms& conjuncts : lists) common = Util::intersect(common, conjuncts);
  const auto remainder = [&](const Forms& list) { return smk_and(Util::difference(list, common)); };
  return smk_and(Util::concat(common, Forms{smk_or(Util::map(lists, remainder))}));
}

}  // namespace

Forms get_conjuncts(Form f) { return members(And, f); }
Forms get_disjuncts(Form f) { return members(Or, f); }

Form flatten(Form f) {
  return transform(f, [](Form g, auto& recur) -> Form {
    if (g.op() != And && g.op() != Or) return map_children(g, recur);
    Forms operands, nested;
    for (Form operand : g.args()) {
      // Labels must go before the test below, since `maybe_typed` does not look through them. The
      // loop also removes labels around labels.
      for (Form inner; match(operand, op(Comment, _, &inner));) operand = inner;
      if (match(operand, maybe_typed(g.op(), &nested))) {
        Util::append(operands, nested);
      } else {
        operands.push_back(recur(operand));
      }
    }
    return g.op() == And ? smk_and(operands) : smk_or(operands);
  });
}

Form factor_common_conjuncts(Form f) {
  return transform(f, [](Form g, auto& recur) -> Form {
    // The test for emptiness is needed because `all_of` holds for no operands, while `factor`
    // reads the first list. One operand that is no conjunction, as in `(a & b) | c`, prevents the
    // rewriting.
    const bool applies =
        g.op() == Or && !g.args().empty() && std::ranges::all_of(g.args(), conjunction());
    return applies ? factor(map_forms(g.args(), recur)) : map_children(g, recur);
  });
}

Form sanitize_booleans(Form f) {
  return transform_bottom_up(f, [](Form g) {
    if (match(g, either(named("True"), named("true")))) return mk_true();
    return match(g, either(named("False"), named("false"))) ? mk_false() : g;
  });
}

}  // namespace vanto::FormUtil
