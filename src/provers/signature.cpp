/*
 * Collects the symbols of a problem and supplies the terms and words with which a writer declares
 * them. `record` is called for one formula after another and fills both maps; `sorted_terms` reads
 * the functions, so it belongs after the last `record`.
 */
#include "provers/signature.h"

#include "provers/static_axioms.h"
#include "util/messages.h"

namespace vanto::FirstOrder {

using Fol::Sort;
using Fol::Term;

namespace {

bool is_about_pairs(const Term& t) {
  return t.is(Term::Function) &&
         (t.name == pair_symbol || t.name == first_symbol || t.name == second_symbol);
}

Term applied_to_variables(Term function) {
  constexpr std::string_view initials = "viktor";
  // Gives each argument a name of its own while keeping its sort. With eight arguments the names
  // are v__, i__, k__, t__, o__, r__, v6__ and v7__; a constant comes back unchanged.
  for (std::size_t i = 0; i < function.args.size(); ++i) {
    const std::string stem =
        i < initials.size() ? std::string{initials[i]} : "v" + std::to_string(i);
    function.args[i] = name_term(Term::Variable, stem + "__", function.args[i].sort);
  }
  return function;
}

}  // namespace

void Signature::record(const Fol::Formula& f) {
  for_each_subformula(f, [&](const Fol::Formula& g) {
    if (const auto* p = g.as<Fol::Predicate>()) predicates[{p->name, p->args.size()}] = p->args;
    if (const auto* b = g.as<Fol::BoolVar>()) predicates[{b->name, 0}] = {};
    if (const auto* b = g.as<Fol::NegatedBoolVar>()) predicates[{b->name, 0}] = {};
  });
  for_each_term(f, [&](const Term& t) {
    if (t.is(Term::Variable)) return;
    const Ident name = t.is(Term::Int) ? Ident(std::to_string(t.number)) : t.name;
    const auto [entry, is_new] = functions.try_emplace({name, t.args.size()}, t);
    // A use of unknown sort never replaces an earlier one, but a later use of known sort does, so
    // sort information is not lost whatever the order of the formulas.
    if (!is_new && !t.sort.is(Sort::Unknown)) entry->second = t;
  });
}

Fol::Terms Signature::sorted_terms() const {
  Fol::Terms terms;
  for (const auto& [symbol, use] : functions) {
    if (is_about_pairs(use)) continue;
    if (use.sort.is(Sort::Unknown)) {
      const Util::Words kind =
          use.is(Term::Function) ? Util::Words("function") : Util::Words("constant");
      Util::voice().warn_unplaced("sort information incomplete for {} : {}", kind, symbol.name);
      // A function stays in the list even so, since its arguments may still have sorts worth
      // stating.
      if (!use.is(Term::Function)) continue;
    }
    terms.push_back(applied_to_variables(use));
  }
  return terms;
}

const char* sort_word(const Sort& sort, const char* object, const char* integer) {
  switch (sort.kind) {
    case Sort::O: return object;
    case Sort::I: return integer;
    case Sort::B: return "bool";
    case Sort::F: return "float";
    case Sort::Unknown: return "unknown_sort";
    case Sort::Set:
    case Sort::Tuple: break;
  }
  throw Failure("Problem : a tuple survived !");
}

}  // namespace vanto::FirstOrder
