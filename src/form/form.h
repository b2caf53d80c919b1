// Formulas and terms of the specification logic. Nodes are immutable, hash-consed and never freed,
// so a formula is a DAG, and copying or comparing one costs a pointer.
#pragma once

#include <cassert>
#include <cstdint>
#include <string>
#include <vector>

#include "form/type.h"
#include "util/ident.h"

namespace vanto {

/// The literals and operators. Orderings of formulas follow the order of this list.
enum ConstValue : std::uint8_t {
  // clang-format off
  IntConst, BoolConst, StringConst,
  Eq, MetaEq, Elem, Or, And, MetaAnd, Not, Impl, MetaImpl, Iff, Disjoint,
  Lt, Gt, LtEq, GtEq,
  Card, Cardeq, Cardleq, Cardgeq,
  ArrayRead, ArrayWrite, FieldWrite, FieldRead,
  Cap, Cup, Diff, Subseteq, Subset, Seteq,
  UMinus, Plus, Minus, Mult, Div, Mod,
  NullConst, EmptysetConst, FiniteSetConst, UniversalSetConst, Tuple, ListLiteral,
  Let, Rtrancl, Rimage, Unit, Comment, Old, ObjLocs, Ite,
  // clang-format on
  NoOp,  ///< what `Form::op` answers for anything but an application of a constant
};

enum BinderKind : std::uint8_t { Lambda, Forall, Exists, Comprehension };

enum class FormKind : std::uint8_t { Var, Const, App, Binder, TypedForm };

class Form;
using Forms = std::vector<Form>;

/// A set of names with a fast membership test. It iterates in the order of interning, which must
/// not reach any output; `FormUtil::fv` gives an order that may.
class NameSet {
 public:
  bool contains(Ident x) const;
  bool intersects(const NameSet& other) const;
  bool empty() const { return names_.empty(); }
  std::size_t size() const { return names_.size(); }
  auto begin() const { return names_.begin(); }
  auto end() const { return names_.end(); }

  NameSet() = default;
  explicit NameSet(Idents names);

 private:
  Idents names_;
};

/// A one-pointer handle; `==` is exact structural equality, bound names and annotations included.
/// The factories never normalise. References that the accessors return stay valid for ever.
class Form {
 public:
  /// The formula `True`.
  Form();

  static Form var(Ident name);
  /// An operator or a constant without payload.
  static Form constant(ConstValue c);
  static Form integer(std::int64_t n);
  static Form boolean(bool b);
  static Form string(std::string_view text);
  static Form app(Form head, const Forms& args);
  static Form app(ConstValue op, const Forms& args) { return app(constant(op), args); }
  static Form binder(BinderKind kind, const TypedIdents& vars, Form body);
  static Form typed(Form inner, Type type);

  FormKind kind() const;
  bool is(FormKind k) const { return kind() == k; }
  bool is_var() const { return is(FormKind::Var); }
  bool is_const() const { return is(FormKind::Const); }
  bool is_const(ConstValue c) const { return is_const() && value() == c; }
  bool is_app() const { return is(FormKind::App); }
  bool is_binder() const { return is(FormKind::Binder); }
  bool is_binder(BinderKind k) const { return is_binder() && binder_kind() == k; }
  bool is_typed() const { return is(FormKind::TypedForm); }

  /// Of a variable.
  Ident name() const;

  // Of a constant.
  ConstValue value() const;
  std::int64_t int_value() const;
  bool bool_value() const;
  const std::string& string_value() const;

  // Of an application.
  Form head() const;
  const Forms& args() const;
  /// The constant that this formula applies, or `NoOp`. Defined for every formula.
  ConstValue op() const;

  // Of a binder.
  BinderKind binder_kind() const;
  const TypedIdents& vars() const;
  Form body() const;

  // Of an annotated formula.
  Form inner() const;
  Type type() const;

  /// Depends on texts and structure only, never on addresses.
  std::size_t hash() const;
  /// The number of nodes as a tree, saturating.
  std::uint32_t size() const;
  /// Does the constant occur anywhere in this formula?
  bool contains(ConstValue c) const { return has_feature(c); }
  bool contains(BinderKind k) const { return has_feature(first_binder_feature + k); }
  bool has_binder() const;
  bool has_annotation() const { return has_feature(annotation_feature); }
  /// Does an annotation or a binder mention a type variable or the universe type?
  bool has_open_type() const { return has_feature(open_type_feature); }
  /// The variables that occur free; computed once for each node.
  const NameSet& free_names() const;

  friend bool operator==(Form, Form) = default;

 private:
  struct Node;
  template <class Payload>
  struct NodeWith;
  struct NodeStore;

  // Bit positions in a node's features; those below are the constants.
  static constexpr int first_binder_feature = NoOp;
  static constexpr int annotation_feature = first_binder_feature + 4;
  static constexpr int open_type_feature = annotation_feature + 1;

  explicit Form(const Node* node) : node_(node) {}
  bool has_feature(int bit) const;
  template <class Payload>
  const Payload& payload() const;
  Form child() const;

  const Node* node_;
};

/// The spelling of a constant. Several constants share one: `=` and `-`.
std::string string_of_const(Form constant);
std::string string_of_const(ConstValue op);

// The rest of this file is here only so that the accessors can be inlined.

struct Form::Node {
  std::size_t hash;
  std::uint64_t features;
  mutable const NameSet* free_names;
  const Node* child;  ///< the head, the body or the annotated formula
  std::uint32_t size;
  FormKind kind;
  std::uint8_t tag;  ///< the constant, the applied constant or the binder kind
};

template <class Payload>
struct Form::NodeWith : Node {
  Payload payload;
};

template <class Payload>
const Payload& Form::payload() const {
  return static_cast<const NodeWith<Payload>*>(node_)->payload;
}

inline Form Form::child() const { return Form(node_->child); }
inline FormKind Form::kind() const { return node_->kind; }
inline std::size_t Form::hash() const { return node_->hash; }
inline std::uint32_t Form::size() const { return node_->size; }
inline bool Form::has_feature(int bit) const { return (node_->features >> bit & 1) != 0; }
inline bool Form::has_binder() const { return (node_->features >> first_binder_feature & 15) != 0; }
inline ConstValue Form::op() const { return is_app() ? ConstValue(node_->tag) : NoOp; }

// clang-format off
inline Ident Form::name() const             { assert(is_var());    return payload<Ident>(); }
inline ConstValue Form::value() const       { assert(is_const());  return ConstValue(node_->tag); }
inline Form Form::head() const              { assert(is_app());    return child(); }
inline const Forms& Form::args() const      { assert(is_app());    return payload<Forms>(); }
inline BinderKind Form::binder_kind() const { assert(is_binder()); return BinderKind(node_->tag); }
inline const TypedIdents& Form::vars() const { assert(is_binder()); return payload<TypedIdents>(); }
inline Form Form::body() const              { assert(is_binder()); return child(); }
inline Form Form::inner() const             { assert(is_typed());  return child(); }
inline Type Form::type() const              { assert(is_typed());  return payload<Type>(); }
// clang-format on

}  // namespace vanto

template <>
struct std::hash<vanto::Form> {
  std::size_t operator()(vanto::Form f) const noexcept { return f.hash(); }
};
