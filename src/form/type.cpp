/*
 * Interns types, so that structurally equal types share one node and comparing two handles
 * compares two pointers. The factories all go through make, which hashes the parts, looks for an
 * equal node and builds one only if there is none. The facts about variables and the universe are
 * worked out once, when a node is built.
 */
#include "form/type.h"

#include <algorithm>
#include <cassert>

#include "util/intern_table.h"

namespace vanto {
namespace {

Ident no_name() {
  static const Ident name;
  return name;
}

}  // namespace

Type Type::make(TypeKind kind, SimpleType constructor, Ident name, const Types& args,
                const Node* result) {
  std::size_t hash = hash_combine(hash_combine(name.hash(), std::size_t(kind)), constructor);
  for (Type arg : args) hash = hash_combine(hash, arg.hash());
  if (result) hash = hash_combine(hash, result->hash);

  // The arguments and the result are interned already, so comparing their handles is enough and no
  // subtree is walked.
  const auto is_it = [&](const Node& n) {
    return n.kind == kind && n.constructor == constructor && n.name == name && n.args == args &&
           n.result == result;
  };
  const auto make_node = [&] {
    const bool has_vars = kind == TypeKind::Var || (result && result->has_vars) ||
                          std::ranges::any_of(args, &Type::has_vars);
    const bool has_universe = kind == TypeKind::Universe || (result && result->has_universe) ||
                              std::ranges::any_of(args, &Type::has_universe);
    return new Node{hash, kind, constructor, has_vars, has_universe, name, args, result};
  };
  return Type(InternTable<Node>::instance().intern(hash, is_it, make_node));
}

Type::Type() {
  // The node is made once and then shared by every default-constructed handle. make must not
  // default-construct a Type itself, or it would enter this initialisation again.
  static const Type universe = make(TypeKind::Universe, TypeDefined, no_name(), {}, nullptr);
  node_ = universe.node_;
}

Type Type::var(Ident name) { return make(TypeKind::Var, TypeDefined, name, {}, nullptr); }

Type Type::app(SimpleType constructor, const Types& args) {
  assert(constructor != TypeDefined);
  return make(TypeKind::App, constructor, no_name(), args, nullptr);
}

Type Type::defined(Ident name, const Types& args) {
  return make(TypeKind::App, TypeDefined, name, args, nullptr);
}

Type Type::fun(const Types& args, Type result) {
  return make(TypeKind::Fun, TypeDefined, no_name(), args, result.node_);
}

Type Type::prod(const Types& components) {
  return make(TypeKind::Prod, TypeDefined, no_name(), components, nullptr);
}

Type Type::result() const {
  assert(is(TypeKind::Fun));
  return Type(node_->result);
}

Type Type::with_args(const Types& new_args) const {
  return new_args == args() ? *this : make(kind(), constructor(), name(), new_args, node_->result);
}

namespace TypeVars {
namespace {

void collect(Type t, Idents& names) {
  if (!t.has_vars()) return;
  // The test for a known name keeps each variable once, at its first visit.
  if (t.is(TypeKind::Var) && std::ranges::count(names, t.name()) == 0) names.push_back(t.name());
  if (t.is(TypeKind::Fun)) collect(t.result(), names);
  for (Type arg : t.args()) collect(arg, names);
}

}  // namespace

Idents ftv(Type t) {
  Idents names;
  collect(t, names);
  // For a function from 'a to 'b the walk finds b, then a, and the reversal gives a, b.
  std::ranges::reverse(names);
  return names;
}

}  // namespace TypeVars
}  // namespace vanto
