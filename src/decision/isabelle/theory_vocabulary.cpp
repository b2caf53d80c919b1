/*
 * Answers what a name may be in a statement printed for Isabelle, from one constant table whose
 * rows carry a type, a set of role bits and sometimes another spelling. The yes-or-no questions
 * and the respelling go through one exact-name lookup and then test the row found. Names that join
 * a cardinality constraint to its bound are an open-ended family, so they are recognised by their
 * shape as well as by their rows. The typed constants are parsed from the same rows on first use
 * and kept from then on.
 */
#include "decision/isabelle/theory_vocabulary.h"

#include <algorithm>

#include "form/parse_form.h"

namespace vanto::Decider {
namespace {

// Without `Operator`, which is what sets these rows apart from `Bound` ones in
// `is_theory_predicate`.
constexpr unsigned Constant = Declared | Free;
constexpr unsigned Bound = Declared | Free | Operator;  ///< a cardinality constraint

// A row with `Free` needs a type that `parse_type` can read, since `theory_constants` parses it;
// the type of other rows is not parsed here, so it may be empty. Names must be unique, because a
// lookup stops at the first match.
constexpr TheoryName vocabulary[] = {
    // Labels and equality.
    {"comment", "string => bool => bool", Declared | Word},
    {"equivalent", "bool => bool => bool", Declared},
    {"seteq", "'a set => 'a set => bool", Declared},
    // Integers.
    {"intless", "int => int => bool", Declared | Operator},
    {"intplus", "int => int => int", Declared | Operator},
    {"inttimes", "int => int => int", Declared | Free | Operator},
    {"intdiv", "int => int => int", Declared},
    {"intmod", "int => int => int", Declared},
    // Sets.
    {"setminus", "'a set => 'a set => 'a set", Declared},
    {"cardinality", "'a set => int", Declared | Word},
    {"cardleq0", "'a set => bool", Bound},
    {"cardleq1", "'a set => bool", Bound},
    {"cardleq2", "'a set => bool", Bound},
    {"cardgeq0", "'a set => bool", Bound},
    {"cardgeq1", "'a set => bool", Bound},
    {"cardgeq2", "'a set => bool", Bound},
    {"cardeq0", "'a set => bool", Bound},
    {"cardeq1", "'a set => bool", Bound},
    {"cardeq2", "'a set => bool", Bound},
    // The operands of `Disjoint` are not printed, so that the theory can give it no meaning.
    {"handleDisjoint", "", Operator},
    // The heap.
    {"null", "obj", Declared | Word},
    {"old", "'a => 'a", Declared | Word},
    {"objlocs", "obj => 'a", Declared | Word},
    {"tree", "(obj => obj) list => bool", Constant},
    {"ptree", "(obj => obj) => (obj => obj) list => bool", Constant},
    {"fieldRead", "(obj => 'a) => obj => 'a", Declared | Word},
    {"fieldWrite", "(obj => 'a) => obj => 'a => obj => 'a", Declared | Word},
    {"arrayRead", "(obj => int => 'a) => obj => int => 'a", Declared | Word},
    {"arrayWrite", "(obj => int => 'a) => obj => int => 'a => obj => int => 'a", Declared | Word},
    {"pointsto", "obj set => (obj => obj) => obj set => bool", Constant},
    {"rtrancl_pt", "(obj => obj => bool) => obj => obj => bool", Constant},
    {"trancl_pt", "(obj => obj => bool) => obj => obj => bool", Constant},
    // The other words of our syntax, which the parser reads as something other than a variable.
    {"True", "", Word},
    {"False", "", Word},
    {"UNIV", "", Word},
    {"ALL", "", Word},
    {"EX", "", Word},
    {"let", "", Word},
    {"in", "", Word},
    {"if", "", Word},
    {"then", "", Word},
    {"else", "", Word},
    {"Un", "", Word},
    {"Int", "", Word},
    {"div", "", Word},
    {"mod", "", Word},
    {"card", "", Word, "cardinality"},
    {"Card", "", Word, "cardinality"},
    {"rtrancl", "", Word},
    {"unit", "", Word},
    {"int", "", Word},
    {"bool", "", Word},
    {"array", "", Word},
    {"set", "", Word},
    {"list", "", Word},
    {"obj", "", Word},
    {"zf", "", Word},
    // Words of Isabelle's syntax that name variables in programs. Where one is bound, Isabelle
    // cannot read the statement.
    {"o", "", Word},
    {"O", "", Word},
    {"dvd", "", Word},
    {"op", "", Word},
    {"of", "", Word},
    {"SOME", "", Word},
    {"THE", "", Word},
    {"LEAST", "", Word},
    {"GREATEST", "", Word},
    {"UN", "", Word},
    {"INT", "", Word},
};

/// The constraints whose bound the printer joins to their name; Vanto.thy defines the small ones.
constexpr std::string_view bounded_stems[] = {"cardeq", "cardleq", "cardgeq"};

// The row for `x`, matched by case, or null where the table has none. The pointer stays valid, as
// the table is static.
const TheoryName* entry(Ident x) {
  const auto found = std::ranges::find(vocabulary, x.str(), &TheoryName::name);
  return found == std::end(vocabulary) ? nullptr : &*found;
}

}  // namespace

std::span<const TheoryName> theory_vocabulary() { return vocabulary; }

const TypeEnv& theory_constants() {
  // The lambda runs once, at the first call; later calls return the same environment, in the order
  // of the table.
  static const TypeEnv constants = [] {
    TypeEnv env;
    for (const TheoryName& name : vocabulary)
      if (name.roles & Free) env.push_back({name.name, ParseForm::parse_type(name.type)});
    return env;
  }();
  return constants;
}

bool is_theory_predicate(Ident x) {
  const TheoryName* found = entry(x);
  // `tree` passes, with roles 3; `inttimes` has 7 and fails on `Operator`, though it too may be
  // left free.
  return found && (found->roles & Free) && !(found->roles & Operator);
}

bool is_printed_operator(Ident x) {
  const std::string& name = x.str();
  for (std::string_view stem : bounded_stems) {
    // For `cardeq7` the search starts at index 6, finds only digits and gives `npos`, so it
    // matches with no row of its own; `cardeq7x` stops at the `x` and goes on to the table. A bare
    // stem matches too, having nothing after it.
    if (name.starts_with(stem) && name.find_first_not_of("0123456789", stem.size()) == name.npos) {
      return true;
    }
  }
  const TheoryName* found = entry(x);
  return found && (found->roles & Operator);
}

std::optional<std::string_view> theory_spelling(Ident x) {
  const TheoryName* found = entry(x);
  // `card` gives `cardinality`, but `cardinality` itself gives nothing, as its row has no other
  // spelling.
  if (!found || found->written_as.empty()) return std::nullopt;
  return found->written_as;
}

// Both tests are needed: `cardeq2` has a row, while `cardeq7` is caught only by its shape.
bool may_bind(Ident x) { return !entry(x) && !is_printed_operator(x); }

}  // namespace vanto::Decider
