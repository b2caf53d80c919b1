// The translation of Java types, literals and declarations into the intermediate form.
#pragma once

#include "ast/ast.h"
#include "jast/jast.h"

namespace vanto::Jast2ast {

/// `int`, `bool`, or else the object type. Fails for a dotted or empty type name.
Type c_typ(const Jast::Typ& type);
/// The class of the values of a type: `Array` for any array, and none for a primitive type.
std::optional<Ident> c_opt_class_typ(const Jast::Typ& type);
/// The same for a type that has one, such as that of a variable of a reference type; `Object` for
/// any other.
Ident c_class_typ(const Jast::Typ& type);
/// The elements of an array type; nothing for other types.
std::optional<Ast::ArrayType> mk_array_type(const Jast::Typ& type);

/// A literal that the logic lacks becomes a variable, which resolution then refuses.
Form c_literal(const Jast::Literal& literal);
/// The default value of a type that is no array type.
std::optional<Form> get_init(const Jast::Typ& type);

// Members of class `c`. A field is a function of the object, and so is its initial value. A member
// that only its class may change is owned by that class.

/// A public instance field, for the specification module and for the implementation module.
Ast::VarDecl c_field(Ident c, const Jast::VarDecl& var);
Ast::VarDecl c_public_field_impl(Ident c, const Jast::VarDecl& var);
Ast::VarDecl c_private_field(Ident c, const Jast::VarDecl& var);
Ast::VarDecl c_claimed(Ident c, const Jast::OwnedField& field);
/// A public static variable, for the specification module and for the implementation module.
Ast::VarDecl c_static(Ident c, const Jast::VarDecl& var);
Ast::VarDecl c_public_static_impl(Ident c, const Jast::VarDecl& var);
Ast::VarDecl c_private_static(Ident c, const Jast::VarDecl& var);
/// An instance and a static specification variable.
Ast::VarDecl c_abstfield(Ident c, const Specs::AbstVarDecl& var);
Ast::VarDecl c_abstglobal(Ident c, const Specs::AbstVarDecl& var);
/// The set of the objects that the class hides.
Ast::VarDecl generate_hidden_field(Ident c);
Ast::Definition translate_vardef(Ident c, const Specs::Definition& definition);

// Variables of a method.

Ast::VarDecl this_param(Ident c);
Ast::VarDecl c_formal(const Jast::VarDecl& var);
Ast::VarDecl c_local(const Jast::VarDecl& var);
Ast::VarDecl c_speclocal(const Specs::AbstVarDecl& var);

}  // namespace vanto::Jast2ast
