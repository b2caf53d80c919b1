// Types of the specification logic: immutable and hash-consed, like formulas.
#pragma once

#include <cstdint>
#include <vector>

#include "util/ident.h"

namespace vanto {

/// The type constructors. `TypeArray` takes an index and an element type.
enum SimpleType : std::uint8_t {
  TypeDefined,
  TypeUnit,
  TypeInt,
  TypeString,
  TypeBool,
  TypeObject,
  TypeSet,
  TypeList,
  TypeArray,
};

enum class TypeKind : std::uint8_t {
  Universe,  ///< no type is given
  Var,
  App,  ///< a type constructor with its arguments
  Fun,
  Prod,
};

class Type;
using Types = std::vector<Type>;

/// A one-pointer handle; `==` is structural equality. The factories never normalise.
class Type {
 public:
  /// The universe type.
  Type();
  static Type universe() { return {}; }
  static Type var(Ident name);
  static Type app(SimpleType constructor, const Types& args = {});
  static Type defined(Ident name, const Types& args = {});
  static Type fun(const Types& args, Type result);
  static Type prod(const Types& components);

  TypeKind kind() const;
  bool is(TypeKind k) const { return kind() == k; }
  /// Is this an application of the constructor?
  bool is(SimpleType c) const { return is(TypeKind::App) && constructor() == c; }

  /// Of a variable or a defined type.
  Ident name() const;
  SimpleType constructor() const;
  /// The arguments of a constructor or a function type, or the components of a product; else none.
  const Types& args() const;
  /// Of a function type.
  Type result() const;

  bool has_vars() const;
  bool has_universe() const;
  std::size_t hash() const;

  /// This type with `fn` applied to each argument, from left to right, and then to the result.
  template <class Fn>
  Type map_children(Fn&& fn) const {
    Types mapped;
    mapped.reserve(args().size());
    for (Type arg : args()) mapped.push_back(fn(arg));
    return is(TypeKind::Fun) ? fun(mapped, fn(result())) : with_args(mapped);
  }

  friend bool operator==(Type, Type) = default;

 private:
  struct Node;
  explicit Type(const Node* node) : node_(node) {}
  static Type make(TypeKind, SimpleType, Ident name, const Types& args, const Node* result);
  Type with_args(const Types& new_args) const;

  const Node* node_;
};

struct Type::Node {
  std::size_t hash;
  TypeKind kind;
  SimpleType constructor;
  bool has_vars;
  bool has_universe;
  Ident name;
  Types args;
  const Node* result;
};

inline TypeKind Type::kind() const { return node_->kind; }
inline Ident Type::name() const { return node_->name; }
inline SimpleType Type::constructor() const { return node_->constructor; }
inline const Types& Type::args() const { return node_->args; }
inline bool Type::has_vars() const { return node_->has_vars; }
inline bool Type::has_universe() const { return node_->has_universe; }
inline std::size_t Type::hash() const { return node_->hash; }

/// A bound variable with its declared type, or an entry of a typing environment.
struct TypedIdent {
  Ident name;
  Type type;
  friend bool operator==(const TypedIdent&, const TypedIdent&) = default;
};

using TypedIdents = std::vector<TypedIdent>;
/// A typing environment; the first entry for a name counts.
using TypeEnv = TypedIdents;

/// A named type definition.
struct TypeDef {
  enum class Kind { Sum, Record, Abbreviation };
  Ident name;
  Idents params;
  Kind kind = Kind::Abbreviation;
  /// What an abbreviation stands for.
  Type type;
};

namespace TypeVars {

/// The type variables of `t`, each once, in reverse order of first visit; a function's result is
/// visited before its arguments.
Idents ftv(Type t);

}  // namespace TypeVars

}  // namespace vanto

template <>
struct std::hash<vanto::Type> {
  std::size_t operator()(vanto::Type t) const noexcept { return t.hash(); }
};
