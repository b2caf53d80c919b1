// Boolean functions over numbered predicates and their primed copies: sets of abstract objects,
// and relations between them before and after a command. The connectives can be written `~`, `&`
// and `|`.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "fenwa/tavik_bdd.h"

namespace vanto::Bf {

using t = TavikBdd::Bdd;
using TavikBdd::Cube;
using TavikBdd::Literal;
/// Numbers of predicates.
using Numbers = std::vector<int>;

inline constexpr int limit = TavikBdd::variable_count / 2;

/// Hands out the next number; a `Failure` at the limit.
int new_var();
/// How many numbers are in use.
int vars();
/// Starts the numbers afresh.
void reset();

// Each predicate has two variables of the diagrams, the primed one just below the other.
constexpr int var_index(int predicate) { return 2 * predicate; }
constexpr int index_var(int index) { return index / 2; }
constexpr int prime_index(int index) { return index + 1; }
constexpr int unprime_index(int index) { return index - 1; }

inline t top() { return TavikBdd::tavik_true(); }
inline t bottom() { return TavikBdd::tavik_false(); }
t mk_var(int predicate);
t mk_primed_var(int predicate);

inline t neg(const t& f) { return ~f; }
inline t conj(const t& f, const t& g) { return f & g; }
inline t disj(const t& f, const t& g) { return f | g; }
inline t impl(const t& f, const t& g) { return TavikBdd::tavik_bddImp(f, g); }
inline t equi(const t& f, const t& g) { return TavikBdd::tavik_bddBiimp(f, g); }
t conj(const std::vector<t>& fs);
t disj(const std::vector<t>& fs);

/// Does `f` imply `g`?
inline bool le(const t& f, const t& g) { return impl(f, g) == top(); }

// These quantify the unprimed variables.
t exists(const Numbers& predicates, const t& f);
t forall(const Numbers& predicates, const t& f);
t exists_index(const std::vector<int>& indices, const t& f);

/// The conjunction of the unprimed literals that `f` implies; the positive ones if `f` is false.
t upper_cube(const t& f);

/// Exchanges each primed variable of `f` with its unprimed one.
t unprime_all(const t& f);
/// The image of `states` under `relation`, over the unprimed variables.
t rel_prod(const t& states, const t& relation);

/// The predicate of each variable on which `f` depends, in ascending order.
Numbers dom(const t& f);

/// The number of satisfying assignments, counted over `vars()` variables.
double count_minterms(const t& f);

inline void foreach_cube(const t& f, const std::function<void(const Cube&)>& visit) {
  TavikBdd::tavik_forEachCube(f, visit);
}
Literal index_of_cube(const Cube& cube, int index);

using Naming = std::function<std::string(int predicate)>;
/// One line for each cube.
std::string to_string(const Naming& name, const t& f);

}  // namespace vanto::Bf
