#include "fenwa/tavik_bdd.h"

#include <bdd.h>

#include <cmath>
#include <memory>
#include <set>
#include <unordered_map>
#include <unordered_set>

// The header puts its own handle class in front of this function.
#undef bdd_ithvar

namespace vanto::TavikBdd {
namespace {

constexpr BDD false_node = 0;
constexpr BDD true_node = 1;
constexpr int initial_nodes = 100'000;
constexpr int cache_entries = 20'000;

bool is_constant(BDD node) { return node == false_node || node == true_node; }

/// If the handler returned, the failed operation would yield false, which reads as "unreachable".
[[noreturn]] void throw_error(int code) { throw BddError(bdd_errstring(code)); }

/// A garbage collection in the middle of an operation marks slots of the library's reference stack
/// that may never have been written. One operation of the greatest depth writes them all.
void fill_reference_stack() {
  Bdd with_last(bdd_ithvar(variable_count - 1));
  Bdd without_last = ~with_last;
  for (int index = variable_count - 2; index >= 0; --index) {
    const Bdd variable(bdd_ithvar(index));
    with_last &= variable;
    without_last &= variable;
  }
  with_last |= without_last;
}

/// The library is never shut down, so handles may outlive `main`.
void start_library() {
  if (bdd_isrunning()) return;
  if (const int code = bdd_init(initial_nodes, cache_entries); code < 0) throw_error(code);
  bdd_error_hook(throw_error);
  bdd_gbc_hook(nullptr);  // the default one prints
  bdd_setvarnum(variable_count);
  fill_reference_stack();
}

Bdd apply(int op, const Bdd& f, const Bdd& g) {
  start_library();
  return Bdd(bdd_apply(f.node(), g.node(), op));
}

/// The share of all assignments that satisfy the node.
long double density(BDD node, std::unordered_map<BDD, long double>& known) {
  if (is_constant(node)) return node == true_node ? 1 : 0;
  if (const auto it = known.find(node); it != known.end()) return it->second;
  const long double sum = density(bdd_low(node), known) + density(bdd_high(node), known);
  return known[node] = sum / 2;
}

void visit_paths(BDD node, Cube& path, const std::function<void(const Cube&)>& visit) {
  if (node == true_node) visit(path);
  if (is_constant(node)) return;
  Literal& literal = path[bdd_var(node)];
  literal = Literal::Negative;
  visit_paths(bdd_low(node), path, visit);
  literal = Literal::Positive;
  visit_paths(bdd_high(node), path, visit);
  literal = Literal::Absent;
}

}  // namespace

Bdd::Bdd(int node) : node_(node) {
  if (!is_constant(node_)) bdd_addref(node_);
}

Bdd::~Bdd() {
  if (!is_constant(node_)) bdd_delref(node_);
}

Bdd tavik_true() { return Bdd(true_node); }
Bdd tavik_false() { return Bdd(false_node); }

Bdd tavik_bddIthVar(int index) {
  start_library();
  return Bdd(bdd_ithvar(index));
}

Bdd operator~(const Bdd& f) {
  start_library();
  return Bdd(bdd_not(f.node()));
}

Bdd operator&(const Bdd& f, const Bdd& g) { return apply(bddop_and, f, g); }
Bdd operator|(const Bdd& f, const Bdd& g) { return apply(bddop_or, f, g); }
Bdd tavik_bddImp(const Bdd& f, const Bdd& g) { return apply(bddop_imp, f, g); }
Bdd tavik_bddBiimp(const Bdd& f, const Bdd& g) { return apply(bddop_biimp, f, g); }

int tavik_bddIndex(const Bdd& f) { return bdd_var(f.node()); }
Bdd tavik_bddThen(const Bdd& f) { return Bdd(bdd_high(f.node())); }
Bdd tavik_bddElse(const Bdd& f) { return Bdd(bdd_low(f.node())); }

Bdd fromList(const std::vector<int>& indices) {
  Bdd cube = tavik_true();
  for (auto it = indices.rbegin(); it != indices.rend(); ++it) cube &= tavik_bddIthVar(*it);
  return cube;
}

Bdd tavik_exists(const Bdd& cube, const Bdd& f) {
  start_library();
  return Bdd(bdd_exist(f.node(), cube.node()));
}

Bdd tavik_forall(const Bdd& cube, const Bdd& f) {
  start_library();
  return Bdd(bdd_forall(f.node(), cube.node()));
}

Bdd tavik_replace(const Bdd& f, const std::vector<std::pair<int, int>>& pairs) {
  start_library();
  const std::unique_ptr<bddPair, void (*)(bddPair*)> exchange(bdd_newpair(), bdd_freepair);
  for (const auto& [a, b] : pairs) {
    bdd_setpair(exchange.get(), a, b);
    bdd_setpair(exchange.get(), b, a);
  }
  return Bdd(bdd_replace(f.node(), exchange.get()));
}

std::vector<int> tavik_bddSupportSet(const Bdd& f) {
  std::set<int> indices;
  std::unordered_set<BDD> seen;
  const auto visit = [&](const auto& self, BDD node) -> void {
    if (is_constant(node) || !seen.insert(node).second) return;
    indices.insert(bdd_var(node));
    self(self, bdd_low(node));
    self(self, bdd_high(node));
  };
  visit(visit, f.node());
  return {indices.rbegin(), indices.rend()};
}

// The library's own count overflows with this many variables.
double tavik_countMinterm(const Bdd& f, int variables) {
  std::unordered_map<BDD, long double> known;
  return static_cast<double>(std::ldexp(density(f.node(), known), variables));
}

// The library's own enumeration cannot be nested.
void tavik_forEachCube(const Bdd& f, const std::function<void(const Cube&)>& visit) {
  // NOLINTNEXTLINE(performance-unnecessary-copy-initialization): `visit` may assign to `f`
  const Bdd root = f;
  Cube path(variable_count, Literal::Absent);
  visit_paths(root.node(), path, visit);
}

}  // namespace vanto::TavikBdd
