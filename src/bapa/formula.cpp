/*
 * Generic walks serve formulas, integer terms and set terms alike: each looks at one node by its
 * C++ type and recurs through for_each_part or map_parts. Some collect or measure, and others
 * rebuild the tree under new names, since nodes are immutable. The exported functions are short
 * calls that fix the sort of tree and the treatment of bound variables. Names are compared without
 * regard to sort, so a set variable and an integer variable of one name count as the same.
 */
#include "bapa/formula.h"

#include <algorithm>
#include <map>

#include "util/fresh_names.h"
#include "util/lists.h"

namespace vanto::Alpha {
namespace {

/// Calls `fn` on the node of each free occurrence of a variable, from left to right.
void for_each_free(const auto& tree, Idents& bound, const auto& fn) {
  tree.visit([&]<class Node>(const Node& node) -> void {
    if constexpr (Variable<Node>) {
      if (!Util::contains(bound, node.name)) fn(node);
    }
    // A stack: an inner quantifier over the same name pops its own entry only. In ALL x. ((ALL x.
    // p) & x < 1) the last x is therefore still bound.
    if constexpr (std::same_as<Node, Bind>) bound.push_back(node.var);
    for_each_part(node, [&](const auto& part) { for_each_free(part, bound, fn); });
    if constexpr (std::same_as<Node, Bind>) bound.pop_back();
  });
}

IdentSet free_vars(const auto& tree) {
  IdentSet names;
  Idents bound;
  for_each_free(tree, bound, [&](const auto& variable) { names.insert(variable.name); });
  return names;
}

// A list counts one for each item and any other node counts one, and the sizes of the parts are
// added. And{p, q} has size 2 + 1 + 1 = 4, and an empty And has size 0.
template <class T>
std::size_t size_of(const T& tree) {
  std::size_t size = 1;
  tree.visit([&]<class Node>(const Node& node) -> void {
    if constexpr (List<Node>) size = node.items.size();
    for_each_part(node, [&](const auto& part) { size += size_of(part); });
  });
  return size;
}

template <class T>
bool has_quantifier_over(const T& tree, Ident x) {
  bool found = false;
  tree.visit([&]<class Node>(const Node& node) -> void {
    if constexpr (std::same_as<Node, Bind>) found = node.var == x;
    for_each_part(node, [&](const auto& part) { found = found || has_quantifier_over(part, x); });
  });
  return found;
}

template <class T>
T substitute(const T& tree, Ident replacement, Ident old) {
  return tree.visit([&]<class Node>(Node node) -> T {
    if constexpr (Variable<Node>) {
      if (node.name == old) node.name = replacement;
    } else if constexpr (std::same_as<Node, Bind>) {
      // No occurrence below this quantifier is free. The subtree comes back as it is, with its
      // lists in their old order.
      if (node.var == old) return tree;
    } else if constexpr (List<Node>) {
      std::ranges::reverse(node.items);
    }
    return map_parts(std::move(node),
                     [&](const auto& part) { return substitute(part, replacement, old); });
  });
}

using Renaming = std::map<Ident, Ident>;

/// Applies `renaming` to the free variables, and `choose` to the variable of each quantifier.
template <class T>
T rename(const T& tree, const Renaming& renaming, Ident (*choose)(Ident)) {
  return tree.visit([&]<class Node>(const Node& node) -> T {
    if constexpr (Variable<Node>) {
      const auto found = renaming.find(node.name);
      return found == renaming.end() ? tree : Node{found->second};
    } else if constexpr (std::same_as<Node, Bind>) {
      // The copy confines the new entry to the body. The entry is set even if `choose` keeps the
      // name, for otherwise a bound x would take the new name of a free x.
      Renaming inner = renaming;
      const Ident var = inner[node.var] = choose(node.var);
      return Bind{node.kind, var, rename(node.body, inner, choose)};
    } else {
      return map_parts(node, [&](const auto& part) { return rename(part, renaming, choose); });
    }
  });
}

bool is_region_name(std::string_view name) {
  constexpr std::string_view digits = "0123456789";
  // The prefix selects the one test that counts: `l_01` passes and `l_2` does not.
  if (name.starts_with("l_")) return name.find_first_not_of("01", 2) == name.npos;
  if (name.starts_with("ll_")) return name.find_first_not_of(digits, 3) == name.npos;
  if (name.starts_with("pp_")) return name.find_first_of(digits) == 3;
  return name == "MAXC";
}

Ident unlike_region_names(Ident x) {
  return is_region_name(x.str()) ? Util::fresh_name("v" + x.str()) : x;
}

}  // namespace

std::size_t formula_size(const form& f) { return size_of(f); }

IdentSet free_var_form(const form& f) { return free_vars(f); }
IdentSet free_var_intTerm(const intTerm& t) { return free_vars(t); }
IdentSet free_var_setTerm(const setTerm& s) { return free_vars(s); }
IdentSet free_var_form_list(const forms& fs) { return free_var_form(And{fs}); }

Idents set_vars_of(const form& f) {
  Idents names, bound;
  for_each_free(f, bound, [&]<class Node>(const Node& variable) {
    if (std::same_as<Node, Setvar>) names.push_back(variable.name);
  });
  return Util::remove_dups(names);
}

bool binds(const form& f, Ident x) { return has_quantifier_over(f, x); }

form subst_form(const form& f, Ident replacement, Ident old) {
  return substitute(f, replacement, old);
}

form rename_apart(const form& f) { return rename(f, {}, Util::fresh_name); }

form avoid_region_names(const form& f) {
  Renaming renaming;
  // One entry for each free name, so its occurrences stay together. Each quantifier makes a call
  // of its own.
  for (Ident x : free_var_form(f)) renaming[x] = unlike_region_names(x);
  return rename(f, renaming, unlike_region_names);
}

}  // namespace vanto::Alpha
