// The syntax tree of one Java source file: Java 1.2, plus specification comments, which are kept as
// unparsed text without their delimiters. Lists are in source order; parentheses leave no node.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "java/source.h"
#include "util/box.h"

namespace vanto::Syntax {

using Source::no_pos;
using Source::Pos;

// Names and types

/// The position serves only to print the kept comments in their places.
struct Identifier {
  std::string text;
  Pos pos = no_pos;
};

/// The parts of a simple or dotted name. `this`, `super` and the `*` of an import are parts too.
using Name = std::vector<Identifier>;

/// A primitive or class type, or `void`, followed by `dimensions` pairs of brackets.
struct Typ {
  Name name;
  int dimensions = 0;

  bool is_array() const { return dimensions > 0; }
  /// Whether this is one identifier, with neither dots nor brackets.
  bool is_simple() const { return name.size() == 1 && !is_array(); }
  /// Whether this is just the given identifier, as in `is("int")`.
  bool is(const char* simple_name) const { return is_simple() && name[0].text == simple_name; }
  Typ element() const { return {name, dimensions - 1}; }
  Typ array() const { return {name, dimensions + 1}; }
};

Identifier synth_id(std::string text);
inline Identifier star_ident() { return synth_id("*"); }
inline Identifier this_ident() { return synth_id("this"); }
inline Identifier super_ident() { return synth_id("super"); }

Typ named_type(std::string name);
inline Typ void_type() { return named_type("void"); }
/// The result type of a constructor.
inline Typ no_type() { return {}; }

/// As in the source: "a.b.c", "int[][]".
std::string to_string(const Name& name);
std::string to_string(const Typ& type);

// Variables

/// A specification comment: its text between the delimiters, and where that text begins, so that a
/// message can name the line of any offset in it.
struct Annotation {
  std::string text;
  Pos pos = no_pos;
};

struct Modifier {
  enum Kind {
    Public,
    Protected,
    Private,
    Abstract,
    Static,
    Final,
    StrictFP,
    Transient,
    Volatile,
    Synchronized,
    Native,
    Annotation,
  };
  Kind kind = Public;
  Syntax::Annotation annotation{};  ///< of an `Annotation`
};
using Modifiers = std::vector<Modifier>;

bool has_modifier(const Modifiers& modifiers, Modifier::Kind kind);

/// A field, local variable or parameter; also the modifiers, result type and name of a method.
struct Var {
  Modifiers modifiers;
  Typ typ;  ///< includes the brackets written after the name
  Identifier name;
};

/// A declared name with the number of bracket pairs after it, as in `int a[]`.
struct VarDeclId {
  Identifier name;
  int dimensions = 0;
};

/// Moves the declarator's brackets into the type.
Var canon_var(Modifiers modifiers, Typ type, VarDeclId declarator);

struct Expr;
struct Init;
struct Stmt;
struct Decl;

// Expressions

struct Literal {
  std::string text;  ///< as written, quotes and suffix included
  Pos pos = no_pos;
};
struct ClassLit {
  Typ type;
};
struct NewClass {
  Typ type;
  std::vector<Expr> args;
  std::optional<std::vector<Decl>> body;
  std::optional<Annotation> annotation;
};
struct QualifiedNew {
  Box<Expr> outer;
  Identifier name;
  std::vector<Expr> args;
  std::optional<std::vector<Decl>> body;
};
struct ArrayInit {
  std::vector<Init> elements;
};
struct NewArray {
  Typ element_type;
  std::vector<Expr> sizes;
  int extra_dimensions = 0;
  std::optional<ArrayInit> init;
  std::optional<Annotation> annotation;
};
struct Dot {
  Box<Expr> object;
  Identifier member;
};
struct Call {
  Box<Expr> callee;  ///< a `Name` or a `Dot`
  std::vector<Expr> args;
};
struct ArrayAccess {
  Box<Expr> array;
  Box<Expr> index;
};
struct Postfix {
  Box<Expr> operand;
  std::string op;
};
struct Prefix {
  std::string op;
  Box<Expr> operand;
};
struct Cast {
  Typ type;
  Box<Expr> operand;
};
struct Infix {
  Box<Expr> left;
  std::string op;
  Box<Expr> right;
};
struct InstanceOf {
  Box<Expr> operand;
  Typ type;
};
struct Conditional {
  Box<Expr> condition;
  Box<Expr> then_value;
  Box<Expr> else_value;
};
struct Assignment {
  Box<Expr> left;
  std::string op;  ///< "=" or a compound operator
  Box<Expr> right;
};

struct Expr
    : std::variant<Literal, ClassLit, NewClass, QualifiedNew, NewArray, Dot, Call, ArrayAccess,
                   Postfix, Prefix, Cast, Infix, InstanceOf, Conditional, Assignment, Name> {
  using variant::variant;
};

struct Init : std::variant<Expr, ArrayInit> {
  using variant::variant;
};

/// One declarator of a field or local variable declaration: `int a = 1, b;` makes two.
struct VarDecl {
  Var var;
  std::optional<Init> init;
};

struct ClassDecl {
  Modifiers modifiers;
  Identifier name;
  std::optional<Name> super;
  std::vector<Name> interfaces;
  std::vector<Decl> body;
};

// Statements

struct Empty {};
struct Block {
  std::vector<Stmt> stmts;
};
struct LocalVar {
  Box<VarDecl> decl;
};
struct LocalClass {
  Box<ClassDecl> decl;
};
struct Label {
  Identifier label;
  Box<Stmt> body;
};
struct ExprStmt {
  Box<Expr> expr;
};
struct If {
  Box<Expr> condition;
  Box<Stmt> then_branch;
  std::optional<Box<Stmt>> else_branch;
};
/// The label of a switch group; absent for `default`.
using Case = std::optional<Expr>;
struct SwitchGroup {
  std::vector<Case> labels;
  std::vector<Stmt> stmts;
};
struct Switch {
  Box<Expr> selector;
  std::vector<SwitchGroup> groups;
  Pos pos = no_pos;  ///< of the keyword, as in the next few statements
};
struct While {
  std::optional<Annotation> annotation;  ///< the loop invariant
  Box<Expr> condition;
  Box<Stmt> body;
};
struct Do {
  Box<Stmt> body;
  Box<Expr> condition;
  Pos pos = no_pos;
};
struct For {
  std::vector<Stmt> init;  ///< all `LocalVar` or all `ExprStmt`
  std::optional<Box<Expr>> condition;
  std::vector<Stmt> update;  ///< all `ExprStmt`
  Box<Stmt> body;
  Pos pos = no_pos;
};
struct Break {
  std::optional<Identifier> label;
  Pos pos = no_pos;
};
struct Continue {
  std::optional<Identifier> label;
  Pos pos = no_pos;
};
struct Return {
  std::optional<Box<Expr>> value;
  Pos pos = no_pos;
};
struct Throw {
  Box<Expr> exception;
};
struct Sync {
  Box<Expr> lock;
  Box<Stmt> body;
};
struct Catch {
  Var parameter;
  Box<Stmt> handler;
};
struct Try {
  Box<Stmt> body;
  std::vector<Catch> catches;
  std::optional<Box<Stmt>> finally;
};

struct Stmt : std::variant<Empty, Block, LocalVar, LocalClass, Label, ExprStmt, If, Switch, While,
                           Do, For, Break, Continue, Return, Throw, Sync, Try, Annotation> {
  using variant::variant;
};

// Declarations

struct InterfaceDecl {
  Modifiers modifiers;
  Identifier name;
  std::vector<Name> extends;
  std::vector<Decl> body;
};
/// A method, or a constructor, whose result type is `no_type()`.
struct MethodDecl {
  Var var;
  std::vector<Var> formals;
  std::vector<Name> throws;
  std::optional<Annotation> annotation;  ///< the contract
  Stmt body;                             ///< a `Block`, or `Empty` for a header alone

  bool is_constructor() const { return var.typ.name.empty(); }
};
struct InstanceInitializer {
  Stmt body;
};
struct StaticInitializer {
  Stmt body;
};

/// A `VarDecl` here is a field.
struct Decl : std::variant<ClassDecl, InterfaceDecl, VarDecl, MethodDecl, InstanceInitializer,
                           StaticInitializer, Annotation> {
  using variant::variant;
};

struct CompilationUnit {
  std::optional<Name> package;
  std::vector<Name> imports;
  std::vector<Decl> decls;
  std::vector<Source::Comment> comments;
  Source::Lines lines{};  ///< of the file, to name the line of a position in messages
};

/// The position of the first identifier that has one, or `no_pos`.
Pos expr_pos(const Expr& expr);
Pos stmt_pos(const Stmt& stmt);

}  // namespace vanto::Syntax
