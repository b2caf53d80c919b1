/*
 * Builds and spells names and types, and finds where an expression or statement stands in the
 * file. Most nodes store no position, so `FindPos` searches their parts from left to right and
 * takes the first position it meets. The result may thus lie a little after the true start: for
 * `-x` it is that of `x`, for an `if` that of its condition.
 */
#include "java/syntax.h"

#include <algorithm>

namespace vanto::Syntax {

Identifier synth_id(std::string text) { return {std::move(text), no_pos}; }

// The whole text becomes one part, even with dots in it, so `is_simple` holds for the result.
Typ named_type(std::string name) { return {{synth_id(std::move(name))}}; }

std::string to_string(const Name& name) {
  std::string text;
  // The text is empty only before the first part, which therefore gets no dot.
  for (const Identifier& part : name) text += (text.empty() ? "" : ".") + part.text;
  return text;
}

std::string to_string(const Typ& type) {
  std::string text = to_string(type.name);
  for (int i = 0; i < type.dimensions; ++i) text += "[]";
  return text;
}

bool has_modifier(const Modifiers& modifiers, Modifier::Kind kind) {
  return std::ranges::find(modifiers, kind, &Modifier::kind) != modifiers.end();
}

// `int[] a[]` has one pair in the type and one after the name, which makes two dimensions.
Var canon_var(Modifiers modifiers, Typ type, VarDeclId declarator) {
  type.dimensions += declarator.dimensions;
  return {std::move(modifiers), std::move(type), std::move(declarator.name)};
}

namespace {

/// Gives the position of any node: that of the first of its parts that has one.
struct FindPos {
  template <class... Parts>
  Pos first(const Parts&... parts) const {
    // Once a position is found, the conditional skips the remaining parts, so callers must pass
    // them in source order. Made-up parts are passed over: a sum with a made-up left side and a
    // right side at 40 yields 40.
    Pos pos = no_pos;
    ((pos = pos != no_pos ? pos : (*this)(parts)), ...);
    return pos;
  }

  // Also serves for a `Name`, which is a vector of identifiers.
  template <class T>
  Pos operator()(const std::vector<T>& items) const {
    for (const T& item : items)
      if (Pos pos = first(item); pos != no_pos) return pos;
    return no_pos;
  }
  template <class T>
  Pos operator()(const std::optional<T>& item) const {
    return item ? first(*item) : no_pos;
  }
  template <class T>
  Pos operator()(const Box<T>& item) const {
    return first(*item);
  }
  template <class... Ts>
  Pos operator()(const std::variant<Ts...>& node) const {
    return std::visit(*this, node);
  }

  Pos operator()(const Identifier& id) const { return id.pos; }
  Pos operator()(const Typ& type) const { return first(type.name); }

  Pos operator()(const Literal& e) const { return e.pos; }
  Pos operator()(const ClassLit& e) const { return first(e.type); }
  // The arguments and the class body are not searched; the type name comes before them.
  Pos operator()(const NewClass& e) const { return first(e.type); }
  Pos operator()(const QualifiedNew& e) const { return first(e.outer, e.name); }
  Pos operator()(const ArrayInit& e) const { return first(e.elements); }
  Pos operator()(const NewArray& e) const { return first(e.element_type, e.sizes, e.init); }
  Pos operator()(const Dot& e) const { return first(e.object, e.member); }
  Pos operator()(const Call& e) const { return first(e.callee, e.args); }
  Pos operator()(const ArrayAccess& e) const { return first(e.array, e.index); }
  Pos operator()(const Postfix& e) const { return first(e.operand); }
  Pos operator()(const Prefix& e) const { return first(e.operand); }
  Pos operator()(const Cast& e) const { return first(e.type, e.operand); }
  Pos operator()(const Infix& e) const { return first(e.left, e.right); }
  Pos operator()(const InstanceOf& e) const { return first(e.operand, e.type); }
  Pos operator()(const Conditional& e) const {
    return first(e.condition, e.then_value, e.else_value);
  }
  Pos operator()(const Assignment& e) const { return first(e.left, e.right); }

  Pos operator()(const Empty&) const { return no_pos; }
  // Its own position is not used, so a specification comment standing as a statement releases no
  // kept comments in the printer.
  Pos operator()(const Annotation&) const { return no_pos; }
  Pos operator()(const Block& s) const { return first(s.stmts); }
  Pos operator()(const LocalVar& s) const { return s.decl->var.name.pos; }
  Pos operator()(const LocalClass& s) const { return s.decl->name.pos; }
  Pos operator()(const Label& s) const { return s.label.pos; }
  Pos operator()(const ExprStmt& s) const { return first(s.expr); }
  Pos operator()(const If& s) const { return first(s.condition, s.then_branch, s.else_branch); }
  Pos operator()(const SwitchGroup& g) const { return first(g.labels, g.stmts); }
  Pos operator()(const Switch& s) const { return s.pos; }
  Pos operator()(const While& s) const { return first(s.condition, s.body); }
  Pos operator()(const Do& s) const { return s.pos; }
  // The stored position is needed here, as `for (;;)` may have no part with one; the same goes for
  // a bare `break`, `continue` or `return`.
  Pos operator()(const For& s) const { return s.pos; }
  Pos operator()(const Break& s) const { return s.pos; }
  Pos operator()(const Continue& s) const { return s.pos; }
  Pos operator()(const Return& s) const { return s.pos; }
  Pos operator()(const Throw& s) const { return first(s.exception); }
  Pos operator()(const Sync& s) const { return first(s.lock, s.body); }
  Pos operator()(const Catch& c) const { return first(c.parameter.name, c.handler); }
  Pos operator()(const Try& s) const { return first(s.body, s.catches, s.finally); }
};

}  // namespace

// Yields `no_pos` if the whole expression was made up.
Pos expr_pos(const Expr& expr) { return FindPos{}(expr); }

Pos stmt_pos(const Stmt& stmt) { return FindPos{}(stmt); }

}  // namespace vanto::Syntax
