/*
 * Scores hypotheses by the symbols they share with a growing set of relevant ones, then sorts them
 * by score. sort_assumptions seeds the set with the goal's symbols, and rescore adds those of each
 * hypothesis that reaches the threshold, so repeated passes let relevance spread from one
 * hypothesis to another.
 */
#include "provers/assumption_order.h"

#include <algorithm>
#include <limits>
#include <unordered_set>

#include "util/lists.h"

namespace vanto::AssumpSort {

using FolTranslation::Formula;
using FolTranslation::Term;
using FolTranslation::Translated;

namespace {

constexpr int passes = 4;
/// The score from which the symbols of a hypothesis are relevant themselves.
constexpr double threshold = 0.33;

struct Entry {
  // Points into the caller's vector; hypotheses are copied only after sorting.
  const Translated* hypothesis;
  Idents symbols;
  double score = 0;
};

void rescore(Entry& entry, std::unordered_set<Ident>& relevant) {
  // Avoids 0/0, whose NaN would break the ordering.
  if (entry.symbols.empty()) {
    entry.score = -std::numeric_limits<double>::infinity();
    return;
  }
  const auto shared =
      std::ranges::count_if(entry.symbols, [&](Ident x) { return relevant.contains(x); });
  // Scores add up over the passes: one shared symbol in ten gives 0.1, 0.2, 0.3 and then 0.4, past
  // the threshold in the fourth.
  entry.score += double(shared) / double(entry.symbols.size());
  if (entry.score >= threshold) relevant.insert(entry.symbols.begin(), entry.symbols.end());
}

}  // namespace

Idents get_variables(const Formula& f) {
  Idents symbols;
  for_each_term(f, [&](const Term& t) {
    if (t.is(Term::Constant) || t.is(Term::Function)) symbols.push_back(t.name);
  });
  return symbols;
}

std::vector<Translated> sort_assumptions(const Formula& goal,
                                         const std::vector<Translated>& hypotheses) {
  std::vector<Entry> entries = Util::map(hypotheses, [](const Translated& h) {
    return Entry{&h, get_variables(h.formula)};
  });
  const Idents goal_symbols = get_variables(goal);
  std::unordered_set<Ident> relevant(goal_symbols.begin(), goal_symbols.end());
  for (int pass = 0; pass < passes; ++pass)
    for (Entry& entry : entries) rescore(entry, relevant);

  // Equal scores keep their input order.
  std::ranges::stable_sort(entries, {}, &Entry::score);
  return Util::map(entries, [](const Entry& entry) { return *entry.hypothesis; });
}

}  // namespace vanto::AssumpSort
