/*
 * Maps predicate numbers to the variables of the decision diagrams and builds the operations on
 * heaps and transition relations from the diagram library. Even indices are the unprimed variables
 * and odd ones the primed. Quantification by predicate number touches the even ones only, and
 * `rel_prod` depends on that to keep the result of a step while it forgets the start. The counter
 * of numbers in use is shared by the whole program and bounds the loops over predicates.
 */
#include "fenwa/bf.h"

#include <numeric>

#include "util/lists.h"

namespace vanto::Bf {
namespace {

using namespace TavikBdd;

int numbers_in_use = 0;

t cube_of(const Numbers& predicates) { return fromList(Util::map(predicates, var_index)); }

// Halving drops the last bit: 5 gives predicate 2, whose own index is 4, so 5 is primed, whereas 4
// comes back as itself.
bool is_primed(int index) { return index != var_index(index_var(index)); }

std::string clause_to_string(const Naming& name, const Cube& cube) {
  std::string text;
  for (int index = 0; index < variable_count; ++index) {
    if (cube[index] == Literal::Absent) continue;
    if (!text.empty()) text += " & ";
    text += cube[index] == Literal::Negative ? '~' : ' ';
    text += name(index_var(index));
    if (is_primed(index)) text += '\'';
  }
  return "(" + text + ")\n";
}

}  // namespace

int new_var() {
  if (numbers_in_use == limit) throw Failure("Maximal number of bdd variables exceeded.");
  return numbers_in_use++;
}

int vars() { return numbers_in_use; }
// Only the counter goes back. Functions built earlier use the same variables as the predicates
// numbered from now on, so the two must not be mixed.
void reset() { numbers_in_use = 0; }

t mk_var(int predicate) { return tavik_bddIthVar(var_index(predicate)); }
t mk_primed_var(int predicate) { return tavik_bddIthVar(prime_index(var_index(predicate))); }

t conj(const std::vector<t>& fs) {
  // An empty list gives true here and false in `disj`, the neutral elements of the two
  // connectives.
  return std::accumulate(fs.begin(), fs.end(), top(), std::bit_and());
}

t disj(const std::vector<t>& fs) {
  return std::accumulate(fs.begin(), fs.end(), bottom(), std::bit_or());
}

t exists(const Numbers& predicates, const t& f) { return tavik_exists(cube_of(predicates), f); }
t forall(const Numbers& predicates, const t& f) { return tavik_forall(cube_of(predicates), f); }

t exists_index(const std::vector<int>& indices, const t& f) {
  return tavik_exists(fromList(indices), f);
}

t upper_cube(const t& f) {
  t cube = top();
  for (int predicate = 0; predicate < vars(); ++predicate) {
    const t variable = mk_var(predicate);
    if (le(f, variable)) {
      cube &= variable;
    } else if (le(f, ~variable)) {
      cube &= ~variable;
    }
  }
  return cube;
}

t unprime_all(const t& f) {
  const auto primed = Util::filter(tavik_bddSupportSet(f), is_primed);
  return tavik_replace(f, Util::map(primed, [](int i) { return std::pair(i, unprime_index(i)); }));
}

t rel_prod(const t& states, const t& relation) {
  Numbers all(vars());
  std::iota(all.begin(), all.end(), 0);
  // The unprimed variables must be gone before the primed ones take their place. With the states
  // p0 and the relation p0 <-> p1', the conjunction p0 & p1' becomes p1' and then p1.
  return unprime_all(exists(all, states & relation));
}

// A predicate is listed twice if both of its variables occur: the indices 4 and 5 give 2 and 2.
Numbers dom(const t& f) { return Util::map(Util::reversed(tavik_bddSupportSet(f)), index_var); }

double count_minterms(const t& f) { return tavik_countMinterm(f, vars()); }

Literal index_of_cube(const Cube& cube, int index) {
  if (index < 0 || index >= std::ssize(cube)) throw InvalidArgument("index out of bounds");
  return cube[index];
}

std::string to_string(const Naming& name, const t& f) {
  if (f == top()) return "true\n";
  if (f == bottom()) return "false\n";
  std::vector<std::string> clauses;
  foreach_cube(f, [&](const Cube& cube) { clauses.push_back(clause_to_string(name, cube)); });
  std::string text;
  for (const std::string& clause : Util::reversed(clauses))
    text += (text.empty() ? "  " : "| ") + clause;
  return text;
}

}  // namespace vanto::Bf
