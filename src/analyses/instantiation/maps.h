// The state of the instantiation analysis. The field map holds the escape type of every variable of
// the program for as long as one class is analysed; the local map holds those of one method.
#pragma once

#include "analyses/instantiation/esc_type.h"
#include "ast/ast.h"

namespace vanto::Static {

/// Escape types by name, in the order in which the names were first bound.
class EscMap {
 public:
  const EscType* find(Ident x) const;
  /// Throws `NotFound`.
  const EscType& at(Ident x) const;
  void set(Ident x, EscType t);
  void erase(Ident x);

  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

  friend bool operator==(const EscMap&, const EscMap&) = default;

 private:
  std::vector<std::pair<Ident, EscType>> entries_;
};

/// Writes the entries to the debug trace.
void print_analysis_state(const EscMap& map);

/// Only the private variables of `module` and the instance fields that it claims start unescaped.
EscMap initialize_fields(const Ast::Program& program, const Ast::ImplModule& module);
/// The formals and the result are as the context has them; the other locals start unescaped.
EscMap initialize_locals(const Ast::Program& program, const Ast::ProcDef& proc,
                         const Context& context);
/// Replaces an entry that must exist.
void set_field_result(EscMap& fields, Ident x, EscType t);

/// Both maps. A local hides a field, and a pre-state name stands for its plain one.
struct Maps {
  EscMap fields;
  EscMap locals;

  EscType get_result(Ident x) const;
  /// A returned object that is stored in the state of the class counts as escaped.
  void set_result(Ident x, const EscType& t);
  /// Lowers the variable `f` to its meet with `t`. A constant has nothing to lower.
  void update_result_of_form(Form f, const EscType& t);

  friend bool operator==(const Maps&, const Maps&) = default;
};

/// Makes the variables of a binder locals for as long as it lives, under fresh names where theirs
/// are taken.
class BoundVariables {
 public:
  BoundVariables(Maps& maps, Tval state, Form binder);
  ~BoundVariables();
  BoundVariables(const BoundVariables&) = delete;
  BoundVariables& operator=(const BoundVariables&) = delete;

  /// The body of the binder, over the new names.
  Form body() const { return body_; }
  /// The escape types with which the variables started.
  const EscTypes& types() const { return types_; }

 private:
  EscMap& locals_;
  Idents names_;
  EscTypes types_;
  Form body_;
};

}  // namespace vanto::Static
