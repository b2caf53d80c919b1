// The binding to the decision-diagram library: reference-counted handles, and the few operations
// that the Boolean functions of bf.h are made of. The variables are ordered by their index.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "util/errors.h"

namespace vanto::TavikBdd {

inline constexpr int variable_count = 2048;

/// The library gave up, for instance for lack of memory. No analysis may catch this.
struct BddError : Error {
  explicit BddError(std::string message) : Error("TavikBdd.BddError", std::move(message)) {}
};

/// Holds one reference to a node. Nodes are canonical, so `==` is equality of functions.
class Bdd {
 public:
  /// The constant false.
  Bdd() = default;
  /// Takes a reference to a node of the library.
  explicit Bdd(int node);
  Bdd(const Bdd& other) : Bdd(other.node_) {}
  Bdd(Bdd&& other) noexcept : node_(std::exchange(other.node_, 0)) {}
  Bdd& operator=(Bdd other) noexcept {
    std::swap(node_, other.node_);
    return *this;
  }
  ~Bdd();

  /// Identifies the function as long as a handle to it exists. It must not reach any output.
  int node() const { return node_; }
  friend bool operator==(const Bdd&, const Bdd&) = default;

 private:
  int node_ = 0;
};

Bdd tavik_true();
Bdd tavik_false();
Bdd tavik_bddIthVar(int index);

Bdd operator~(const Bdd& f);
Bdd operator&(const Bdd& f, const Bdd& g);
Bdd operator|(const Bdd& f, const Bdd& g);
inline Bdd& operator&=(Bdd& f, const Bdd& g) { return f = f & g; }
inline Bdd& operator|=(Bdd& f, const Bdd& g) { return f = f | g; }
Bdd tavik_bddImp(const Bdd& f, const Bdd& g);
Bdd tavik_bddBiimp(const Bdd& f, const Bdd& g);

// The first variable of a function that is not constant, and the function for its two values.
int tavik_bddIndex(const Bdd& f);
Bdd tavik_bddThen(const Bdd& f);
Bdd tavik_bddElse(const Bdd& f);

/// The conjunction of the variables.
Bdd fromList(const std::vector<int>& indices);
Bdd tavik_exists(const Bdd& cube, const Bdd& f);
Bdd tavik_forall(const Bdd& cube, const Bdd& f);

/// `f` with the two variables of each pair exchanged. No variable may be in two pairs.
Bdd tavik_replace(const Bdd& f, const std::vector<std::pair<int, int>>& pairs);

/// The variables on which `f` depends, the highest first.
std::vector<int> tavik_bddSupportSet(const Bdd& f);

/// The number of satisfying assignments, if there are `variables` variables.
double tavik_countMinterm(const Bdd& f, int variables);

enum class Literal : std::uint8_t { Negative, Positive, Absent };
/// A path to the constant true, with one entry for every variable.
using Cube = std::vector<Literal>;

/// Visits the paths of `f`, negative branches first. `visit` may use the library freely.
void tavik_forEachCube(const Bdd& f, const std::function<void(const Cube&)>& visit);

}  // namespace vanto::TavikBdd
