// The abstract syntax of MONA programs. Values are immutable trees that share their subtrees, and
// `==` is structural. Names are kept as they were given: the printer makes them legal.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "util/ident.h"

namespace vanto::MonaForm {

/// A handle to an immutable node that is one of `Alternatives`, which may be recursive.
template <class... Alternatives>
class Shared {
 public:
  template <class A>
  requires(std::is_same_v<A, Alternatives> || ...) Shared(A alternative)
      : node_(std::make_shared<const Node>(std::move(alternative))) {}

  /// The node if it is an `A`, else null.
  template <class A>
  const A* as() const {
    return std::get_if<A>(node_.get());
  }

  template <class Visitor>
  decltype(auto) visit(Visitor&& visitor) const {
    return std::visit(std::forward<Visitor>(visitor), *node_);
  }

  bool operator==(const Shared& other) const {
    return node_ == other.node_ || *node_ == *other.node_;
  }

 private:
  using Node = std::variant<Alternatives...>;
  std::shared_ptr<const Node> node_;
};

/// A first-order term: a position.
using Term1 =
    Shared<struct Var1, struct Succ1, struct Prefix1, struct Root1, struct TreeRoot, struct Succ,
           struct IntConst, struct Plus, struct Minus, struct Max, struct Min>;

/// A second-order term: a set of positions.
using Term2 = Shared<struct Empty2, struct Var2, struct Set, struct SetOperation, struct Succ2,
                     struct Prefix2, struct ConstTree>;

using Formula =
    Shared<struct Atom, struct Not, struct And, struct Or, struct Impl, struct Iff, struct Restrict,
           struct Prefix0, struct Export, struct Import, struct Quant, struct Let, struct Pred>;

using Formulas = std::vector<Formula>;

/// A path down a binary tree: false is the left successor.
using SuccPath = std::vector<bool>;

// ---- First-order terms ----

struct Var1 {
  Ident name;
  bool operator==(const Var1&) const = default;
};
struct Succ1 {
  Term1 position;
  SuccPath path;
  bool operator==(const Succ1&) const = default;
};
struct Prefix1 {
  Term1 position;
  bool operator==(const Prefix1&) const = default;
};
struct Root1 {
  std::optional<Ident> universe;
  bool operator==(const Root1&) const = default;
};
struct TreeRoot {
  Term2 set;
  bool operator==(const TreeRoot&) const = default;
};
/// A component of a node of a recursive type.
struct Succ {
  Term1 position;
  Ident type, variant, component;
  bool operator==(const Succ&) const = default;
};
struct IntConst {
  std::int64_t value;
  bool operator==(const IntConst&) const = default;
};
struct Plus {
  Term1 position;
  std::int64_t offset;
  bool operator==(const Plus&) const = default;
};
struct Minus {
  Term1 position;
  std::int64_t offset;
  bool operator==(const Minus&) const = default;
};
struct Max {
  Term2 set;
  bool operator==(const Max&) const = default;
};
struct Min {
  Term2 set;
  bool operator==(const Min&) const = default;
};

// ---- Second-order terms ----

enum class SetOperator { Union, Inter, Diff };

struct TreeConstant {
  Ident node;
  std::vector<TreeConstant> children;
  bool operator==(const TreeConstant&) const = default;
};

struct Empty2 {
  bool operator==(const Empty2&) const = default;
};
struct Var2 {
  Ident name;
  bool operator==(const Var2&) const = default;
};
struct Set {
  std::vector<Term1> elements;
  bool operator==(const Set&) const = default;
};
struct SetOperation {
  SetOperator op;
  Term2 left, right;
  bool operator==(const SetOperation&) const = default;
};
struct Succ2 {
  Term2 set;
  SuccPath path;
  bool operator==(const Succ2&) const = default;
};
struct Prefix2 {
  Term2 set;
  bool operator==(const Prefix2&) const = default;
};
struct ConstTree {
  Term1 position;
  Ident type;
  TreeConstant tree;
  bool operator==(const ConstTree&) const = default;
};

// ---- Atoms ----

enum class Relation1 { Eq1, Neq1, Lt1, Gt1, Leq1, Geq1 };
enum class Relation2 { Eq2, Neq2, Sub };
enum class Membership { Elem, Nelem };

struct Truth {
  bool value;
  bool operator==(const Truth&) const = default;
};
struct Compare1 {
  Relation1 relation;
  Term1 left, right;
  bool operator==(const Compare1&) const = default;
};
struct Compare2 {
  Relation2 relation;
  Term2 left, right;
  bool operator==(const Compare2&) const = default;
};
struct Member {
  Membership relation;
  Term1 left;
  Term2 right;
  bool operator==(const Member&) const = default;
};
struct Empty {
  Term2 set;
  bool operator==(const Empty&) const = default;
};
struct Root0 {
  Term1 position;
  Idents universes;
  bool operator==(const Root0&) const = default;
};
struct InStateSpace {
  Term1 position;
  Idents spaces;
  bool operator==(const InStateSpace&) const = default;
};
struct Variant {
  Term1 position;
  Ident tree, type, variant;
  bool operator==(const Variant&) const = default;
};
struct Tree {
  Ident name;
  bool operator==(const Tree&) const = default;
};
struct Type {
  Term1 position;
  Ident type;
  bool operator==(const Type&) const = default;
};
struct Sometype1 {
  Term1 position;
  bool operator==(const Sometype1&) const = default;
};
struct Sometype2 {
  Term2 set;
  bool operator==(const Sometype2&) const = default;
};

struct Atom {
  std::variant<Truth, Compare1, Compare2, Member, Empty, Root0, InStateSpace, Variant, Tree, Type,
               Sometype1, Sometype2>
      value;
  bool operator==(const Atom&) const = default;
};

// ---- Formulas ----

/// Each universal kind stands three places after its existential twin.
enum class QuantKind { Ex0, Ex1, Ex2, All0, All1, All2 };
constexpr bool is_existential(QuantKind kind) { return kind < QuantKind::All0; }

enum class LetKind { Let0, Let1, Let2 };

using PredArg = std::variant<Formula, Term1, Term2>;
using LetBindings = std::vector<std::pair<Ident, Formula>>;

struct Not {
  Formula operand;
  bool operator==(const Not&) const = default;
};
struct And {
  Formulas operands;
  bool operator==(const And&) const = default;
};
struct Or {
  Formulas operands;
  bool operator==(const Or&) const = default;
};
struct Impl {
  Formula left, right;
  bool operator==(const Impl&) const = default;
};
struct Iff {
  Formula left, right;
  bool operator==(const Iff&) const = default;
};
struct Restrict {
  Formula operand;
  bool operator==(const Restrict&) const = default;
};
struct Prefix0 {
  Formula operand;
  bool operator==(const Prefix0&) const = default;
};
struct Export {
  std::string file;
  Formula operand;
  bool operator==(const Export&) const = default;
};
struct Import {
  std::string file;
  /// From a variable of the file to one of this program.
  std::vector<std::pair<Ident, Ident>> renaming;
  bool operator==(const Import&) const = default;
};
/// Without variables it stands for its body.
struct Quant {
  QuantKind kind;
  Idents universes;
  Idents vars;
  Formula body;
  bool operator==(const Quant&) const = default;
};
/// The bindings are simultaneous: their names are bound in the body only.
struct Let {
  LetKind kind;
  LetBindings bindings;
  Formula body;
  bool operator==(const Let&) const = default;
};
/// A call of a predicate or macro; without arguments also a Boolean variable.
struct Pred {
  Ident name;
  std::vector<PredArg> args;
  bool operator==(const Pred&) const = default;
};

/// The atom that `f` is, if it is an `A`, else null.
template <class A>
const A* as_atom(const Formula& f) {
  const Atom* atom = f.as<Atom>();
  return atom ? std::get_if<A>(&atom->value) : nullptr;
}

// The shapes that the walks treat alike.
template <class Node>
concept HasTwoSides = requires(Node node) {
  node.left, node.right;
};
template <class Node>
concept HasPosition = requires(Node node) {
  node.position;
};
template <class Node>
concept HasSet = requires(Node node) {
  node.set;
};
template <class Node>
concept HasOperand = requires(Node node) {
  node.operand;
};

// ---- Declarations and programs ----

struct VarWhere {
  Ident name;
  std::optional<Formula> where = std::nullopt;
};
struct GuideEntry {
  Ident state, left, right;
};
struct UniverseEntry {
  Ident name;
  /// Where the universe lies: at a path, or in a recursive type.
  std::optional<std::variant<SuccPath, Ident>> place;
};
struct TypeVariant {
  Ident name;
  /// Each with the name of its type.
  std::vector<std::pair<Ident, Ident>> components;
};

struct Var0Param {
  Idents names;
};
struct Var1Param {
  std::vector<VarWhere> vars;
};
struct Var2Param {
  std::vector<VarWhere> vars;
};
struct UniverseParam {
  Ident name;
};
using Param = std::variant<Var0Param, Var1Param, Var2Param, UniverseParam>;

struct FormulaDecl {
  Formula formula;
};
struct GuideDecl {
  std::vector<GuideEntry> entries;
};
struct UniverseDecl {
  std::vector<UniverseEntry> entries;
};
struct IncludeDecl {
  std::string file;
};
struct AssertDecl {
  Formula formula;
};
struct ExecuteDecl {
  Formula formula;
};
struct ConstDecl {
  Ident name;
  std::int64_t value;
};
struct Defaultwhere1Decl {
  Ident var;
  Formula formula;
};
struct Defaultwhere2Decl {
  Ident var;
  Formula formula;
};
struct Var0Decl {
  Idents names;
};
struct Var1Decl {
  Idents universes;
  std::vector<VarWhere> vars;
};
struct Var2Decl {
  Idents universes;
  std::vector<VarWhere> vars;
};
struct TreeDecl {
  Idents universes;
  std::vector<VarWhere> vars;
};
struct MacroDecl {
  Ident name;
  std::vector<Param> params;
  Formula body;
};
struct PredDecl {
  Ident name;
  std::vector<Param> params;
  Formula body;
};
struct AllposDecl {
  Ident name;
};
struct TypeDecl {
  Ident name;
  std::vector<TypeVariant> variants;
};

using Decl = std::variant<FormulaDecl, GuideDecl, UniverseDecl, IncludeDecl, AssertDecl,
                          ExecuteDecl, ConstDecl, Defaultwhere1Decl, Defaultwhere2Decl, Var0Decl,
                          Var1Decl, Var2Decl, TreeDecl, MacroDecl, PredDecl, AllposDecl, TypeDecl>;
using Decls = std::vector<Decl>;

enum class Mode { Ws1s, Ws2s, M2l_str, M2l_tree };

struct Program {
  Mode mode;
  Decls declarations;
};

}  // namespace vanto::MonaForm
