/*
 * Finds the free names of MONA formulas and substitutes for them without capture. `FreeNameSearch`
 * walks a formula with a stack of the names bound around the current node and offers the others to
 * a callback; `fv` and `occurs` differ only in that callback. `Substituter` rebuilds the formula
 * in one pass and, at each binder, makes a copy of itself that lacks the bound names. It relies on
 * `occurs` to tell when a bound name would capture part of a replacement and must be renamed.
 */
#include "mona/substitution.h"

#include <algorithm>

#include "util/fresh_names.h"
#include "util/lists.h"

namespace vanto::MonaUtil {

using namespace MonaForm;

namespace {

/// Shows `found` every free occurrence of a name until it answers true, and tells whether it did.
template <class Found>
class FreeNameSearch {
 public:
  explicit FreeNameSearch(Found found) : found_(found) {}

  template <class... Nodes>
  bool operator()(const Shared<Nodes...>& node) {
    return node.visit(*this);
  }
  template <class Node>
  bool operator()(const std::vector<Node>& nodes) {
    return std::any_of(nodes.begin(), nodes.end(), [&](const Node& n) { return (*this)(n); });
  }
  bool operator()(const PredArg& arg) { return std::visit(*this, arg); }
  bool operator()(const Atom& atom) { return std::visit(*this, atom.value); }

  // The right side comes first because `fv` reverses what it collects: for `x = y` it meets `y`,
  // then `x`, and returns `x, y`.
  bool operator()(const HasTwoSides auto& node) {
    return (*this)(node.right) || (*this)(node.left);
  }
  bool operator()(const HasPosition auto& node) { return (*this)(node.position); }
  bool operator()(const HasSet auto& node) { return (*this)(node.set); }
  bool operator()(const HasOperand auto& node) { return (*this)(node.operand); }
  bool operator()(const And& f) { return (*this)(f.operands); }
  bool operator()(const Or& f) { return (*this)(f.operands); }
  bool operator()(const Set& set) { return (*this)(set.elements); }

  bool operator()(const Truth&) { return false; }
  bool operator()(const IntConst&) { return false; }
  bool operator()(const Empty2&) { return false; }

  bool operator()(const Var1& var) { return meet(var.name); }
  bool operator()(const Var2& var) { return meet(var.name); }
  bool operator()(const Tree& tree) { return meet(tree.name); }
  bool operator()(const Root1& root) { return root.universe && meet(*root.universe); }
  // The name of a called predicate counts as a free name too, just like a Boolean variable, which
  // is a call without arguments.
  bool operator()(const Pred& call) { return meet(call.name) || (*this)(call.args); }
  bool operator()(const Import& import) {
    return std::any_of(import.renaming.begin(), import.renaming.end(),
                       [&](const auto& pair) { return meet(pair.second); });
  }

  bool operator()(const Quant& quant) { return search_under(quant.vars, quant.body); }
  // The values are searched before any name of the `Let` is bound, so a name that occurs in a
  // value refers to the scope outside, even if the same `Let` binds it.
  bool operator()(const Let& let) {
    Idents names;
    for (const auto& [name, value] : let.bindings) {
      if ((*this)(value)) return true;
      names.push_back(name);
    }
    return search_under(names, let.body);
  }

 private:
  bool meet(Ident name) { return !Util::contains(bound_, name) && found_(name); }

  // Exactly as many names are popped as were pushed, so an outer binding of the same name stays in
  // force after the inner one ends.
  bool search_under(const Idents& names, const Formula& body) {
    Util::append(bound_, names);
    const bool found = (*this)(body);
    bound_.erase(bound_.end() - std::ssize(names), bound_.end());
    return found;
  }

  Found found_;
  Idents bound_;
};

template <class Node>
bool occurs_in(Ident name, const Node& node) {
  return FreeNameSearch([name](Ident other) { return other == name; })(node);
}

// Wraps a name as the kind of variable that a binder of this order binds, so that `replacement`
// finds the alternative it looks for.
PredArg variable_of_order(int order, Ident name) {
  if (order == 0) return mk_pred(name, {});
  if (order == 1) return mk_var1(name);
  return mk_var2(name);
}

class Substituter {
 public:
  explicit Substituter(Substitution pairs) : pairs_(std::move(pairs)) {}

  template <class... Nodes>
  Shared<Nodes...> operator()(const Shared<Nodes...>& node) const {
    return node.visit([&](const auto& n) -> Shared<Nodes...> { return rebuild(n); });
  }

  PredArg operator()(const PredArg& arg) const {
    return std::visit([&](const auto& node) -> PredArg { return (*this)(node); }, arg);
  }

  template <class Node>
  std::vector<Node> operator()(const std::vector<Node>& nodes) const {
    return Util::map(nodes, *this);
  }

 private:
  Term1 rebuild(const Var1& var) const { return replacement<Term1>(var); }
  Term2 rebuild(const Var2& var) const { return replacement<Term2>(var); }
  Formula rebuild(const Pred& call) const {
    // Only a call without arguments can be a Boolean variable. In any other call the name stays
    // and just the arguments are rewritten.
    if (call.args.empty()) return replacement<Formula>(call);
    return Pred{call.name, (*this)(call.args)};
  }

  // Connectives are rebuilt with the `mk_` builders, not with their constructors, so a replacement
  // such as true passes through the builder like any other operand.
  Formula rebuild(const Not& f) const { return mk_not((*this)(f.operand)); }
  Formula rebuild(const And& f) const { return mk_and((*this)(f.operands)); }
  Formula rebuild(const Or& f) const { return mk_or((*this)(f.operands)); }
  Formula rebuild(const Impl& f) const {
    const Impl g = with_new_children(f);
    return mk_impl(g.left, g.right);
  }
  Formula rebuild(const Iff& f) const {
    const Iff g = with_new_children(f);
    return mk_iff(g.left, g.right);
  }
  Term2 rebuild(const Set& set) const { return Set{(*this)(set.elements)}; }

  Formula rebuild(const Atom& atom) const {
    // The children are replaced first, so that `mk_compare` sees the new sides of a comparison.
    return std::visit([&](const auto& a) { return rebuild_atom(with_new_children(a)); },
                      atom.value);
  }
  static Formula rebuild_atom(const Compare1& c) { return mk_compare(c.relation, c.left, c.right); }
  static Formula rebuild_atom(const Compare2& c) { return mk_compare(c.relation, c.left, c.right); }
  static Formula rebuild_atom(const auto& atom) { return Atom{atom}; }

  Formula rebuild(const Quant& quant) const {
    Substituter inner = *this;
    // All bound names are hidden before any is checked for capture. Otherwise a pair that a later
    // variable hides could still force a needless renaming.
    for (Ident var : quant.vars) inner.hide(var);
    // With nothing left to replace, the quantifier is returned as it is and its body is not
    // walked.
    if (inner.pairs_.empty()) return quant;
    Quant result = quant;
    for (Ident& var : result.vars) {
      // The order is the kind modulo 3, so `Ex1` and `All1` both give 1. A renaming is added to
      // `inner`, which is why the body is rewritten only after this loop.
      var = inner.avoid_capture(var, static_cast<int>(quant.kind) % 3, quant.body);
    }
    result.body = inner(quant.body);
    return result;
  }

  Formula rebuild(const Let& let) const {
    Substituter inner = *this;
    for (const auto& binding : let.bindings) inner.hide(binding.first);
    Let result = let;
    for (auto& [name, value] : result.bindings) {
      // Values lie outside the scope of the bound names, so they get the full substitution while
      // the body gets `inner`. For the same reason an empty `inner` cannot end the method early,
      // as it does for a quantifier.
      value = (*this)(value);
      name = inner.avoid_capture(name, static_cast<int>(let.kind), let.body);
    }
    if (!inner.pairs_.empty()) result.body = inner(let.body);
    return result;
  }

  /// Every other node keeps its constructor.
  template <class Node>
  Node rebuild(const Node& node) const {
    return with_new_children(node);
  }

  // Works on a copy and replaces whichever of these fields the node type has; a node with none of
  // them comes back unchanged.
  template <class Node>
  Node with_new_children(Node node) const {
    if constexpr (HasPosition<Node>) node.position = (*this)(node.position);
    if constexpr (HasSet<Node>) node.set = (*this)(node.set);
    if constexpr (HasOperand<Node>) node.operand = (*this)(node.operand);
    if constexpr (HasTwoSides<Node>) {
      node.left = (*this)(node.left);
      node.right = (*this)(node.right);
    }
    return node;
  }

  template <class Result, class Variable>
  Result replacement(const Variable& var) const {
    const auto pair = Util::find_binding(var.name, pairs_);
    // A pair applies only if its value is of the sort that the occurrence needs. A name mapped to
    // a set term leaves a first-order variable of that name alone.
    const Result* found = pair == pairs_.end() ? nullptr : std::get_if<Result>(&pair->second);
    return found ? *found : Result(var);
  }

  void hide(Ident bound) {
    std::erase_if(pairs_, [&](const auto& pair) { return pair.first == bound; });
  }

  /// The name under which `bound` can be bound over `scope`: its own, unless a replacement that
  /// goes into the scope mentions it. A renaming joins the substitution.
  Ident avoid_capture(Ident bound, int order, const Formula& scope) {
    // Both conditions are needed for a capture. Putting `y` for `x` in `ex1 y: x < y` would bind
    // the new `y`, so the bound one is renamed, giving `ex1 z: y < z` for a fresh `z`. If `x` did
    // not occur in the body, `y` could keep its name.
    const bool captures = std::any_of(pairs_.begin(), pairs_.end(), [&](const auto& pair) {
      return occurs(bound, pair.second) && occurs(pair.first, scope);
    });
    if (!captures) return bound;
    const Ident fresh = Util::fresh_name(bound);
    pairs_.emplace(pairs_.begin(), bound, variable_of_order(order, fresh));
    return fresh;
  }

  Substitution pairs_;
};

}  // namespace

// The callback always answers false, so the search visits the whole formula. Each name is listed
// once, in the reverse of the order in which it was first met.
Idents fv(const Formula& f) {
  Idents names;
  FreeNameSearch([&](Ident name) {
    if (!Util::contains(names, name)) names.push_back(name);
    return false;
  })(f);
  return Util::reversed(names);
}

bool occurs(Ident name, const Formula& f) { return occurs_in(name, f); }
bool occurs(Ident name, const PredArg& formula_or_term) { return occurs_in(name, formula_or_term); }

// The pairs act at the same time, since replacements are not searched again: `x` to `y` with `y`
// to `x` turns `x < y` into `y < x`.
Formula subst(const Substitution& substitution, const Formula& f) {
  return Substituter(substitution)(f);
}

}  // namespace vanto::MonaUtil
