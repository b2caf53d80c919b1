// The Java-level program tree: one record for each class, interface and method, with members sorted
// by kind and specifications parsed. Method bodies are flat: every operand is a simple value, and
// temporaries hold the intermediate results.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ast/ast.h"
#include "java/syntax.h"
#include "specs/specs.h"
#include "util/box.h"
#include "util/ident.h"
#include "util/place.h"

namespace vanto::Jast {

using Ast::hidden_name;
using Ast::this_name;
using Syntax::Typ;

inline constexpr const char* release_name = "release";
inline constexpr const char* incorporate_name = "incorporate";
inline constexpr const char* track_name = "track";
inline constexpr const char* object_name = Ast::root_class_name;
inline constexpr const char* array_name = "Array";

// Values

struct NullLit {};
struct IntLit {
  std::int64_t value;
};
struct BoolLit {
  bool value;
};
struct StringLit {
  std::string text;  ///< what stands between the quotes
};
/// A character, or a number that is not a decimal or octal `int`.
struct OtherLit {
  std::string text;
};
using Literal = std::variant<NullLit, IntLit, BoolLit, StringLit, OtherLit>;

/// A field, formal parameter, local variable or temporary.
struct VarDecl {
  Ident name;
  Typ type;
  std::optional<Literal> init;  ///< only of a field
  bool readonly = false;
  Specs::Encap encap = Specs::Encap::None;
  /// Where a field was declared, for the messages about it; empty otherwise.
  Util::Place place;
  /// The interfaces that a temporary of `?:` is of besides its type, those that both branches are.
  std::vector<Typ> also;
};
using VarDecls = std::vector<VarDecl>;

/// What can be assigned directly: a local variable, a temporary or a static field.
struct Lval {
  VarDecl var;
  std::optional<Ident> static_class;  ///< the class of a static field; absent for a local
};

/// A formal parameter or `this`; neither can be assigned.
struct VarValue {
  VarDecl var;
};

using SimpleValue = std::variant<Literal, Lval, VarValue>;
using SimpleValues = std::vector<SimpleValue>;

/// An instance field with the class that declares it.
struct FieldRef {
  Ident class_name;
  VarDecl var;
};

// Right-hand sides

struct CastExpr {
  Typ type;
  SimpleValue operand;
};
struct InstanceOfExpr {
  SimpleValue operand;
  Typ type;
};
struct FieldLoad {
  SimpleValue object;
  FieldRef field;
};
struct ArrayLoad {
  SimpleValue array;
  SimpleValue index;
};
struct PostfixExpr {
  SimpleValue operand;
  std::string op;
};
struct PrefixExpr {
  std::string op;
  SimpleValue operand;
};
struct InfixExpr {
  SimpleValue left;
  std::string op;
  SimpleValue right;
};
using Expr = std::variant<SimpleValue, CastExpr, InstanceOfExpr, FieldLoad, ArrayLoad, PostfixExpr,
                          PrefixExpr, InfixExpr>;

// Statements

struct Skip {};
struct Assign {
  Lval target;
  Expr value;
};
struct FieldAssign {
  SimpleValue object;
  FieldRef field;
  SimpleValue value;
};
struct ArrayAssign {
  SimpleValue array;
  SimpleValue index;
  SimpleValue value;
};
struct ConstructorCall {
  std::optional<Lval> result;
  Ident class_name;
  SimpleValues args;
  bool implicit = false;  ///< there are no arguments and the class declares no constructor
};
struct NewArrayStmt {
  Lval target;
  Ident element_class;
  SimpleValues sizes;
};
struct DynamicCall {
  std::optional<Lval> result;  ///< absent for a void method
  SimpleValue receiver;
  Ident method;
  SimpleValues args;
};
struct StaticCall {
  std::optional<Lval> result;  ///< absent for a void method
  Ident class_name;
  Ident method;
  SimpleValues args;
};

/// Specification statements are the items themselves. Those that are missing here have been
/// expanded into assertions and assumptions.
using BasicStmt =
    std::variant<Skip, Assign, FieldAssign, ArrayAssign, ConstructorCall, NewArrayStmt, DynamicCall,
                 StaticCall, Specs::Proof, Specs::Havoc, Specs::Assert, Specs::NoteThat,
                 Specs::Assume, Specs::PickAny, Specs::PickWitness, Specs::Induct,
                 Specs::Contradict, Specs::Instantiate, Specs::Mp, Specs::Assuming, Specs::Aassign,
                 Specs::Split, Specs::Aoperation>;

struct Stmt;
using Stmts = std::vector<Stmt>;

struct Block {
  Stmts stmts;
};
struct If {
  SimpleValue condition;
  Box<Stmt> then_branch;
  Box<Stmt> else_branch;
};
/// Runs either statement.
struct Choice {
  Box<Stmt> first;
  Box<Stmt> second;
};
struct Loop {
  std::optional<Specs::Written> invariant;
  Box<Stmt> before_test;  ///< computes the condition, before every test
  SimpleValue condition;
  Box<Stmt> body;
};
struct Return {
  std::optional<SimpleValue> value;
};

struct Stmt : std::variant<BasicStmt, Block, If, Choice, Loop, Return> {
  using variant::variant;
};

// Declarations. Lists are in source order unless they say otherwise.

struct MethodDecl {
  Ident name;  ///< of a constructor, the name of the class
  bool is_public = true;
  bool is_static = false;
  bool encap = false;
  bool constructor = false;
  /// Where it was declared, for the messages about it; empty if unknown.
  Util::Place place;
  Typ result;  ///< `Syntax::no_type()` for a constructor
  VarDecls formals;
  Specs::Contract contract;
  bool has_code = false;  ///< its body, selected or not, holds a Java statement

  // The rest is empty, and the body `Skip`, unless the task selects the method.
  VarDecls locals;  ///< temporaries included; the last declared comes first
  Specs::Definitions local_vardefs;
  /// Those of `pickAny`, `pickWitness` and `induct` included; the last declared comes first.
  std::vector<Specs::AbstVarDecl> local_specvars;
  Stmt body;
};

/// A public instance field that another class has claimed.
struct OwnedField {
  VarDecl var;
  Ident owner;
};

struct ClassDecl {
  Ident name;
  std::optional<Ident> super;
  std::optional<Ident> owner;        ///< named by `claimedby`
  Idents interfaces;                 ///< in reverse order
  bool is_final = false;             ///< no class extends it
  std::vector<Specs::Lemma> lemmas;  ///< in reverse order
  std::vector<OwnedField> owned_fields;
  VarDecls public_fields;
  VarDecls private_fields;
  VarDecls public_statics;
  VarDecls private_statics;
  std::vector<Specs::AbstVarDecl> instance_specvars;
  std::vector<Specs::AbstVarDecl> static_specvars;
  Specs::Definitions private_vardefs;
  Specs::Definitions public_vardefs;  ///< in reverse order
  Specs::Definitions private_constdefs;
  Specs::Definitions public_constdefs;
  std::vector<Specs::Invariant> invariants;
  std::vector<MethodDecl> methods;  ///< the constructor included; no two share a name
  /// Where it was declared, for the messages about it; empty if unknown.
  Util::Place place;
};

struct InterfaceDecl {
  Ident name;
  Idents extends;  ///< in reverse order
  std::vector<Specs::AbstVarDecl> instance_specvars;
  std::vector<Specs::AbstVarDecl> static_specvars;
  VarDecls constants;
  Specs::Definitions vardefs;  ///< in reverse order
  Specs::Definitions constdefs;
  std::vector<Specs::Invariant> invariants;  ///< in reverse order
  std::vector<MethodDecl> methods;
  /// Where it was declared, for the messages about it; empty if unknown.
  Util::Place place;
};

/// What the lookups of `JastUtil` find once for a program: its classes by name, the superclass of
/// each, walked once for a cycle, and the subtypes found so far.
struct ClassTable;

struct Program {
  std::vector<ClassDecl> classes;
  std::vector<InterfaceDecl> interfaces;
  /// Made on the first lookup, and made again where `classes` or `interfaces` has changed since.
  mutable std::shared_ptr<ClassTable> class_table = {};
};

/// The receiver in the methods of a class.
VarDecl this_var(Ident class_name);
SimpleValue this_val(Ident class_name);
bool is_this_val(const SimpleValue& value);

/// The built-in records that stand for lib/Object.java and lib/Array.java under `-builtinstd`.
ClassDecl object_class();
ClassDecl array_class();
/// Both of them under `-builtinstd`, and otherwise none.
std::vector<ClassDecl> standard_classes();

}  // namespace vanto::Jast
