// The state of one run: its objects, its variables, and what they were when the running procedure
// was entered.
#pragma once

#include <deque>
#include <unordered_map>

#include "analyses/interpreter/store.h"
#include "analyses/interpreter/values.h"
#include "ast/ast.h"
#include "form/walk.h"

namespace vanto::Interpreter {

/// How deeply calls may nest, and likewise the uses of definitions and functions in a formula.
inline constexpr std::size_t max_depth = 2000;

/// Starts inside the activation of the top-level procedure, with no variables and no objects.
class ExecState {
 public:
  explicit ExecState(const Ast::Program& program);
  ExecState(const ExecState&) = delete;
  ExecState& operator=(const ExecState&) = delete;

  // The program

  const Ast::Program& program() const { return program_; }
  bool is_class(Ident name) const { return program_.impls.find(name) != nullptr; }
  /// The declaration of a field or an instance specification variable, or null.
  const Ast::VarDecl* find_field(Ident name) const;
  /// The definition of a specification variable, whoever may see it. Throws `Undefined`.
  Form get_spec_var_formula(Ident name) const;
  /// `f` with its types reconstructed, which is done once for each formula.
  Form with_types(Form f);

  // Activations

  /// Begins an activation without variables, in which the present state is the old one.
  void enter();
  void leave();
  std::string string_of_store_stack() const;

  // Variables

  /// Each replaces an earlier variable of the same name.
  void bind_local(Ident name, Value value);
  void bind_global(Ident name, Value value);
  bool has_global(Ident name) const { return globals_.contains(name); }

  /// Of a variable of the running procedure or a global one. Throws `Undefined`.
  const Value& variable(Ident name) const;
  /// What a global variable held in the old state, if it has been changed since; else null.
  const Value* logged_global(Ident name) const { return store().fetch(static_addr(name)); }
  /// `result` needs no declaration. Throws `Undefined` for any other variable that has none.
  void assign(Ident name, Value value);

  // Objects. The old state of one that is newer than the activation is its initial state.

  OValue new_object(Object::Contents contents, std::optional<Ident> cls);
  /// `Object.alloc` and its old value: the newest object first, and null last.
  Values alloc_objs() const;
  Values old_alloc_objs() const;
  bool in_alloc_objs(const Value& v) const;
  bool in_old_alloc_objs(const Value& v) const;

  /// Null, and an object without this field, have the field's default value.
  Value read_field(Ident field, const Value& object) const;
  /// Reads in the old state if `field` is a pre-state name.
  Value read_possibly_old_field(Ident field, const Value& object) const;
  void write_field(Ident field, const Value& object, Value value);

  /// Every element of null is null.
  Value read_array(const Value& array, const Value& index) const;
  Value read_old_array(const Value& array, const Value& index) const;
  void write_array(const Value& array, const Value& index, Value value);

 private:
  using Variables = std::unordered_map<Ident, Value>;

  struct Activation {
    Variables variables;
    StoreFrame store;
    /// The number of the last object that was made before the activation began.
    std::int64_t last_old_object;
  };

  const StoreFrame& store() const { return stack_.back().store; }
  /// Logs what `cell` holds, unless that is `value` already.
  void overwrite(const StoreAddr& address, Value& cell, Value value);
  Value get_default_field_value(Ident field) const;

  const Ast::Program& program_;
  Ast::Definitions definitions_;
  /// In the order of their declarations.
  Idents field_names_;
  std::unordered_map<Ident, const Ast::VarDecl*> fields_;
  FormMap<Form> typed_;

  /// The running procedure last; never empty.
  std::deque<Activation> stack_;
  Variables globals_;
  std::deque<Object> heap_;
};

/// Is this a specification variable whose value is that of its definition?
inline bool is_defined_var(const Ast::VarDecl& decl) { return decl.abstract && !decl.ghost; }

}  // namespace vanto::Interpreter
