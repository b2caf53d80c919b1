#include "decision/case_split.h"

#include <span>

#include "form/builders.h"
#include "form/connectives.h"
#include "form/match.h"
#include "form/walk.h"
#include "util/lists.h"

namespace vanto::Decider {
namespace {

using namespace FormUtil;

/// Each of `fs` under the label of `labelled`.
Forms relabel(Form labelled, const Forms& fs) {
  return map_forms(fs, [&](Form f) { return Form::app(Comment, {labelled.args()[0], f}); });
}

void add_disjuncts(Forms& disjuncts, Form f) {
  if (f.op() == Or) {
    for (Form part : f.args()) add_disjuncts(disjuncts, part);
  } else if (is_labelled(f) && f.args()[1].op() == Or) {
    for (Form part : relabel(f, Util::reversed(f.args()[1].args()))) add_disjuncts(disjuncts, part);
  } else {
    disjuncts.push_back(f);
  }
}

/// Conjuncts that say the same as `f`; only the first is taken apart further.
Forms expand(Form f) {
  Forms parts;
  if (is_conjunction(f)) {
    parts = f.args();
  } else if (is_labelled(f) && match(f.args()[1], either(is_conjunction, op(Or, _)))) {
    parts = relabel(f, f.args()[1].args());
  } else {
    return {f};
  }
  return parts.empty() ? parts : Util::concat(expand(parts[0]), std::span(parts).subspan(1));
}

std::optional<Forms> cases_of(Form f);

/// `conjuncts` once for each case of the first one that has cases.
std::optional<std::vector<Forms>> cases_of_conjuncts(std::span<const Form> conjuncts) {
  for (std::size_t i = 0; i < conjuncts.size(); ++i) {
    if (const auto cases = cases_of(conjuncts[i])) {
      return Util::map(*cases, [&](Form c) {
        return Util::concat(conjuncts.first(i), expand(c), conjuncts.subspan(i + 1));
      });
    }
  }
  return std::nullopt;
}

/// Formulas whose disjunction is `f`. Each level reverses the order of the one below.
std::optional<Forms> cases_of(Form f) {
  Forms cases;
  if (f.op() == Or) {
    add_disjuncts(cases, f);
  } else if (is_labelled(f) || f.is_typed()) {
    const auto inner = cases_of(f.is_typed() ? f.inner() : f.args()[1]);
    if (!inner) return std::nullopt;
    cases = f.is_typed() ? map_forms(*inner, [&](Form c) { return mk_typedform(c, f.type()); })
                         : relabel(f, *inner);
  } else if (is_conjunction(f)) {
    const auto inner = cases_of_conjuncts(f.args());
    if (!inner) return std::nullopt;
    cases = Util::map(*inner, [&](const Forms& parts) { return Form::app(f.head(), parts); });
  } else {
    return std::nullopt;
  }
  return Util::reversed(cases);
}

}  // namespace

std::optional<std::vector<Sequent>> split_into_cases(const Sequent& s) {
  const auto cases = cases_of_conjuncts(s.assumptions);
  if (!cases) return std::nullopt;
  // An empty disjunction is false. One trivial case stands in, so that the sequent is counted.
  if (cases->empty()) return std::vector{Sequent{{mk_false()}, mk_true()}};
  return Util::map(*cases, [&](const Forms& assumptions) { return Sequent{assumptions, s.goal}; });
}

}  // namespace vanto::Decider
