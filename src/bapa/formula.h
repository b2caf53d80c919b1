// The formulas of Boolean Algebra with Presburger Arithmetic: sets of objects, their cardinalities
// and linear integer arithmetic. A variable has its sort from its binder or from where it stands.
#pragma once

#include <concepts>
#include <cstdint>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "util/box.h"
#include "util/ident.h"

namespace vanto::Alpha {

/// A handle to an immutable node of one of the alternatives; `==` is structural.
template <class... Alternatives>
class Tree {
 public:
  using Node = std::variant<Alternatives...>;

  template <class T>
  requires(std::same_as<T, Alternatives> || ...) Tree(T node) : node_(Node(std::move(node))) {}

  /// The node if it is a `T`, and otherwise null.
  template <class T>
  const T* as() const {
    return std::get_if<T>(&*node_);
  }
  template <class T>
  bool is() const {
    return as<T>() != nullptr;
  }
  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(visitor, *node_);
  }

  bool operator==(const Tree& other) const { return *node_ == *other.node_; }

 private:
  Box<Node> node_;
};

using setTerm = Tree<struct Emptyset, struct Fullset, struct Setvar, struct Complement,
                     struct Union, struct Inter>;

// These hide the operators of `Form` that have the same names.
// clang-format off
struct Plus; struct Minus; struct Ite; struct Div; struct Card;
struct Not; struct And; struct Or; struct Impl; struct Seteq; struct Subseteq;
// clang-format on

using intTerm = Tree<struct Intvar, struct Const, Plus, Minus, struct Times, Ite, Div, Card>;
using form = Tree<struct True, struct False, struct Propvar, Not, And, Or, Impl, struct Bind,
                  struct Less, struct Leq, struct Inteq, Seteq, Subseteq>;
using forms = std::vector<form>;

/// Each universal quantifier is followed by its dual.
enum class binder {
  // clang-format off
  forallset, existsset, forallint, existsint, forallnat, existsnat, forallprop, existsprop
  // clang-format on
};

constexpr bool universal_binder(binder k) { return static_cast<int>(k) % 2 == 0; }
constexpr binder flip_binder(binder k) { return static_cast<binder>(static_cast<int>(k) ^ 1); }

// clang-format off
struct Emptyset   {                                     bool operator==(const Emptyset&) const = default; };
struct Fullset    {                                     bool operator==(const Fullset&) const = default; };
struct Setvar     { Ident name;                         bool operator==(const Setvar&) const = default; };
struct Complement { setTerm operand;                    bool operator==(const Complement&) const = default; };
struct Union      { std::vector<setTerm> items;         bool operator==(const Union&) const = default; };
struct Inter      { std::vector<setTerm> items;         bool operator==(const Inter&) const = default; };

struct Intvar     { Ident name;                         bool operator==(const Intvar&) const = default; };
struct Const      { std::int64_t value;                 bool operator==(const Const&) const = default; };
struct Plus       { std::vector<intTerm> items;         bool operator==(const Plus&) const = default; };
struct Minus      { intTerm left, right;                bool operator==(const Minus&) const = default; };
struct Times      { std::int64_t by; intTerm operand;   bool operator==(const Times&) const = default; };
struct Ite        { form test; intTerm left, right;     bool operator==(const Ite&) const = default; };
struct Div        { intTerm operand; std::int64_t by;   bool operator==(const Div&) const = default; };
struct Card       { setTerm operand;                    bool operator==(const Card&) const = default; };

struct True       {                                     bool operator==(const True&) const = default; };
struct False      {                                     bool operator==(const False&) const = default; };
struct Propvar    { Ident name;                         bool operator==(const Propvar&) const = default; };
struct Not        { form operand;                       bool operator==(const Not&) const = default; };
struct And        { forms items;                        bool operator==(const And&) const = default; };
struct Or         { forms items;                        bool operator==(const Or&) const = default; };
struct Impl       { form left, right;                   bool operator==(const Impl&) const = default; };
struct Bind       { binder kind; Ident var; form body;  bool operator==(const Bind&) const = default; };
struct Less       { intTerm left, right;                bool operator==(const Less&) const = default; };
struct Leq        { intTerm left, right;                bool operator==(const Leq&) const = default; };
struct Inteq      { intTerm left, right;                bool operator==(const Inteq&) const = default; };
struct Seteq      { setTerm left, right;                bool operator==(const Seteq&) const = default; };
struct Subseteq   { setTerm left, right;                bool operator==(const Subseteq&) const = default; };
// clang-format on

template <class Node>
concept Variable = requires(Node node) {
  node.name;
};
template <class Node>
concept List = requires(Node node) {
  node.items;
};

/// Calls `fn` on each direct part of a node, of whatever sort, from left to right.
void for_each_part(auto& node, auto&& fn) {
  if constexpr (requires { node.items; })
    for (auto& item : node.items) fn(item);
  if constexpr (requires { node.operand; }) fn(node.operand);
  if constexpr (requires { node.body; }) fn(node.body);
  if constexpr (requires { node.test; }) fn(node.test);
  if constexpr (requires { node.left; }) {
    fn(node.left);
    fn(node.right);
  }
}

/// The node with `fn` applied to each direct part.
template <class Node>
Node map_parts(Node node, auto&& fn) {
  for_each_part(node, [&](auto& part) { part = fn(part); });
  return node;
}

/// The same for the node of a tree.
template <class T>
T map_children(const T& tree, auto&& fn) {
  return tree.visit([&](const auto& node) -> T { return map_parts(node, fn); });
}

/// In the style of LaTeX.
std::string string_of_form(const form& f);
std::size_t formula_size(const form& f);

// The free variables of every sort.
using IdentSet = std::set<Ident>;
IdentSet free_var_form(const form& f);
IdentSet free_var_intTerm(const intTerm& t);
IdentSet free_var_setTerm(const setTerm& s);
IdentSet free_var_form_list(const forms& fs);

/// The free set variables, in the order of their last occurrences.
Idents set_vars_of(const form& f);
/// Is `x` the variable of a quantifier in `f`?
bool binds(const form& f, Ident x);

/// Renames the free occurrences of `old`, and reverses all lists. `f` must not bind `replacement`.
form subst_form(const form& f, Ident replacement, Ident old);
/// Gives every quantifier a fresh variable.
form rename_apart(const form& f);
/// Renames the variables, free or bound, that look like those with which the decision procedures
/// describe Venn regions: `l_01`, `MAXC`, `ll_2` and `pp_2_A`.
form avoid_region_names(const form& f);

}  // namespace vanto::Alpha
