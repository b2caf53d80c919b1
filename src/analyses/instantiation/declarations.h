// What the instantiation analysis reads from declarations: who may see a variable, and the escape
// type with which it starts.
#pragma once

#include "analyses/instantiation/esc_type.h"
#include "ast/ast.h"

namespace vanto::Static {

/// The variables of all implementation modules, then of all specification modules, each name once.
Ast::VarDecls collect_all_fields(const Ast::Program& program);
/// Likewise the vardefs and constdefs, with their types reconstructed.
Ast::Definitions collect_all_vardefs(const Ast::Program& program);

/// The class in the qualified name of `decl`.
Ident mname_of_field(const Ast::VarDecl& decl);
bool is_public_var_decl(const Ast::Program& program, const Ast::VarDecl& decl);
inline bool is_private_var_decl(const Ast::Program& program, const Ast::VarDecl& decl) {
  return !is_public_var_decl(program, decl);
}
/// Does `module` claim the variable or, if nobody claims that by itself, its class?
bool is_owned_by(const Ast::Program& program, Ident module, const Ast::VarDecl& decl);
inline bool is_static_field(const Ast::VarDecl& decl) { return !decl.field; }
inline bool is_concrete_vd(const Ast::VarDecl& decl) { return !decl.abstract; }
inline bool is_field_def(Ident x, const Ast::Definition& definition) {
  return x == definition.name;
}
/// Is `name` a class or an interface?
bool is_valid_class(const Ast::Program& program, Ident name);
bool has_result(const Ast::ProcHeader& header);

// Initial escape types, with every object in `state`.

EscType initial_value_of_type(Tval state, Type type);
EscType esc_type_of_array_type(const Ast::Program& program, const Ast::ArrayType& type, Tval state);
/// Of an array if there is an `array_base`, whatever `type` is.
EscType initial_value_of_type(const Ast::Program& program,
                              const std::optional<Ast::ArrayType>& array_base, Tval state,
                              Type type);
EscType initial_value_of_local(const Ast::Program& program, Tval state, const Ast::VarDecl& decl);
/// An instance field has the type of its contents.
EscType initial_value_of_field(const Ast::Program& program, const Ast::VarDecl& decl, Tval state);
/// The type of the contents of an instance field.
Type get_field_type(const Ast::VarDecl& decl);

/// The context in which clients call `proc`: its arguments have escaped, its result is returned.
Context mk_public_context(const Ast::Program& program, const Ast::ProcDef& proc);

}  // namespace vanto::Static
