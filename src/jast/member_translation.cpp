/*
 * Builds intermediate declarations from Java and specification ones in layers. `c_formal` or
 * `c_speclocal` makes the bare record, `as_member` qualifies its name with the class,
 * `java_member` adds an initial value, `as_field` makes it a function of the object, and
 * `owned_by` sets the owner last. The exported functions are short combinations of these steps,
 * differing mainly in which layers they apply. The steps share no state: each takes its record by
 * value and returns the changed one.
 */
#include "jast/member_translation.h"

#include "ast/lookup.h"
#include "ast/resolve_form.h"
#include "form/builders.h"
#include "form/type_builders.h"
#include "util/messages.h"
#include "util/overloaded.h"
#include "util/strings.h"

namespace vanto::Jast2ast {

using namespace FormUtil;
using AstUtil::c_name;

namespace {

std::string join_name(const char* separator, const Jast::Typ& type) {
  return Util::join(separator, type.name, [](const Syntax::Identifier& id) { return id.text; });
}

bool is_primitive(const Jast::Typ& type) {
  return type.is("int") || type.is("boolean") || type.is("char") || type.is("double") ||
         type.is("float");
}

Ast::VarDecl as_member(Ident c, Ast::VarDecl decl) {
  decl.name = c_name(c, decl.name);
  return decl;
}

Ast::VarDecl java_member(Ident c, const Jast::VarDecl& var) {
  Ast::VarDecl decl = as_member(c, c_formal(var));
  // A written literal wins over the default. Where `get_init` has no default either, the member
  // goes out without an initial value.
  decl.init = var.init ? c_literal(*var.init) : get_init(var.type);
  return decl;
}

Ast::VarDecl as_field(Ast::VarDecl decl) {
  decl.type = mk_field_type(decl.type);
  // Type and initial value have to be lifted together, or a field of function type would start
  // with a plain value.
  if (decl.init) decl.init->formula = ResolveAst::add_this_lambda(decl.init->formula);
  decl.field = true;
  return decl;
}

Ast::VarDecl owned_by(std::optional<Ident> owner, Ast::VarDecl decl) {
  decl.owner = owner;
  return decl;
}

std::optional<Ident> owner_if_readonly(Ident c, const Jast::VarDecl& var) {
  // A variable that is not readonly gets no owner here.
  return var.readonly ? std::optional(c) : std::nullopt;
}

}  // namespace

Type c_typ(const Jast::Typ& type) {
  if (type.is("int")) return mk_int_type();
  if (type.is("boolean")) return mk_bool_type();
  // Checked before the fallback below, which would otherwise quietly turn an unnamed type into an
  // object type.
  if (type.name.empty())
    Util::voice().fail("jast2ast.c_typ: invalid empty type name, did you forget to specify type?");
  // A class named in full that is not Java's own has been refused where it is written.
  return mk_object_type();
}

std::optional<Ident> c_opt_class_typ(const Jast::Typ& type) {
  // Tested first, so that an array gives the array class whatever its elements are.
  if (type.is_array()) return Jast::array_name;
  if (!type.is_simple() || is_primitive(type)) return std::nullopt;
  return type.name[0].text;
}

Ident c_class_typ(const Jast::Typ& type) {
  // A primitive type also ends up as the object class here; use `c_opt_class_typ` where the
  // difference matters.
  return c_opt_class_typ(type).value_or(Jast::object_name);
}

std::optional<Ast::ArrayType> mk_array_type(const Jast::Typ& type) {
  if (!type.is_array()) return std::nullopt;
  // Only the first part of the name is kept below, so a name of several parts is refused rather
  // than cut short.
  if (type.name.size() != 1)
    Util::voice().fail("jast2ast.mk_array_type: unexpected type {}\n",
                       Util::Quote(join_name("; ", type)));
  // Indexing takes off one dimension: `int[][]` has 2 and gives elements `int` with 1 left,
  // `int[]` gives `int` with 0.
  return Ast::ArrayType{type.name[0].text, type.dimensions - 1};
}

Form c_literal(const Jast::Literal& literal) {
  return std::visit(Overloaded{
                        [](const Jast::NullLit&) { return mk_null(); },
                        [](const Jast::IntLit& n) { return mk_int(n.value); },
                        [](const Jast::BoolLit& b) { return mk_bool(b.value); },
                        [](const Jast::StringLit& s) { return mk_string(s.text); },
                        [](const Jast::OtherLit& other) { return mk_var("string__" + other.text); },
                    },
                    literal);
}

std::optional<Form> get_init(const Jast::Typ& type) {
  if (type.is("int")) return mk_int(0);
  if (type.is("boolean")) return mk_false();
  return type.is_simple() ? std::optional(mk_null()) : std::nullopt;
}

Ast::VarDecl c_public_field_impl(Ident c, const Jast::VarDecl& var) {
  // `java_member` has to run first, since `as_field` lifts only an initial value that is already
  // there.
  return as_field(java_member(c, var));
}

Ast::VarDecl c_field(Ident c, const Jast::VarDecl& var) {
  // Differs from the implementation view only in the owner, which is the class itself for a
  // readonly field.
  return owned_by(owner_if_readonly(c, var), c_public_field_impl(c, var));
}

Ast::VarDecl c_private_field(Ident c, const Jast::VarDecl& var) {
  return owned_by(c, c_public_field_impl(c, var));
}

Ast::VarDecl c_claimed(Ident c, const Jast::OwnedField& field) {
  return owned_by(field.owner, c_public_field_impl(c, field.var));
}

Ast::VarDecl c_static(Ident c, const Jast::VarDecl& var) {
  Ast::VarDecl decl = java_member(c, var);
  // Drops the encapsulation that `c_formal` copied from the variable; instance fields keep theirs.
  decl.encap = Specs::Encap::None;
  return decl;
}

Ast::VarDecl c_public_static_impl(Ident c, const Jast::VarDecl& var) {
  return owned_by(owner_if_readonly(c, var), c_static(c, var));
}

Ast::VarDecl c_private_static(Ident c, const Jast::VarDecl& var) {
  return owned_by(c, c_static(c, var));
}

Ast::VarDecl c_abstglobal(Ident c, const Specs::AbstVarDecl& var) {
  return as_member(c, c_speclocal(var));
}

Ast::VarDecl c_abstfield(Ident c, const Specs::AbstVarDecl& var) {
  // The global form already carries any initial value, so lifting it afterwards covers both type
  // and value.
  return as_field(c_abstglobal(c, var));
}

Ast::VarDecl generate_hidden_field(Ident c) {
  // Built as a global and not as a field, so there is one set for the class rather than one per
  // object. It starts empty.
  return c_abstglobal(
      c,
      {.name = Ast::hidden_name, .type = mk_objset_type(), .init = mk_emptyset(), .ghost = true});
}

Ast::Definition translate_vardef(Ident c, const Specs::Definition& definition) {
  return {definition, c_name(c, definition.name)};
}

Ast::VarDecl this_param(Ident c) {
  return {.name = Ast::this_name, .type = mk_object_type(), .java_type = c};
}

Ast::VarDecl c_formal(const Jast::VarDecl& var) {
  return {.name = var.name,
          .type = c_typ(var.type),
          .java_type = c_opt_class_typ(var.type),
          .array_base = mk_array_type(var.type),
          .place = var.place,
          .encap = var.encap};
}

Ast::VarDecl c_local(const Jast::VarDecl& var) {
  Ast::VarDecl decl = c_formal(var);
  // Only locals record the class name as well; for a primitive type it stays unset.
  decl.class_name = decl.java_type;
  return decl;
}

Ast::VarDecl c_speclocal(const Specs::AbstVarDecl& var) {
  // The type and initial value are already in the logic, so they are copied without `c_typ` or
  // `c_literal`.
  return {.name = var.name,
          .type = var.type,
          .init = var.init,
          .place = var.place,
          .abstract = true,
          .ghost = var.ghost,
          .encap = var.encap};
}

}  // namespace vanto::Jast2ast
