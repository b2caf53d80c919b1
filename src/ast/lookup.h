// Finding modules, procedures and declarations in a program, and the names that they go by. Every
// search gives the first match; `find_` functions answer null or nothing when there is none.
#pragma once

#include "ast/ast.h"

namespace vanto::AstUtil {

/// `C.member`.
Ident c_name(Ident class_name, Ident member);
/// `M` for a qualified name `M.v`, which has exactly one dot.
std::optional<Ident> module_of(Ident name);

/// `token.C`, the owner of the objects that class `C` has incorporated.
Ident mk_class_token_name(Ident class_name);
Form mk_class_token(Ident class_name);
Form no_owner_token();
Form mk_owner_of(Form object);
Form mk_old_owner_of(Form object);

/// The declaration of `result` in a procedure with this header.
Ast::VarDecl mk_result_vd(const Ast::ProcHeader& header);
Ast::VarDecl array_state_decl();

/// Fails for a call that has not been resolved.
const Ast::ProcHeader& get_callee_hdr(const Ast::ProcCall& call);

const Ast::ImplModule* find_im(Ident name, const Ast::Program& program);
const Ast::ImplModule& must_find_im(Ident name, const Ast::Program& program);
Ast::ImplModule& must_find_im(Ident name, Ast::Program& program);

const Ast::SpecModule* find_sm(Ident name, const Ast::Program& program);
/// Warns and answers the module of `Object` if there is none of this name.
const Ast::SpecModule& must_find_sm(Ident name, const Ast::Program& program);

const Ast::ProcDef* find_proc(Ident name, const Ast::ImplModule& module);
const Ast::ProcDef& must_find_proc(Ident name, const Ast::ImplModule& module);
Ast::ProcDef& must_find_proc(Ident name, Ast::ImplModule& module);

const Ast::ProcHeader* find_proc_header(Ident name, const Ast::SpecModule& module);
std::optional<Form> find_lemma(Ident name, const Ast::ImplModule& module);
const Ast::VarDecl* find_var(Ident name, const Ast::VarDecls& decls);
const Ast::Definition* find_definition(Ident name, const Ast::Definitions& definitions);

/// The names of all classes and interfaces.
Idents get_class_names(const Ast::Program& program);
Idents names_of(const Ast::VarDecls& decls);
/// The names, joined by commas.
std::string pr_vds(const Ast::VarDecls& decls);

/// The declaration of the qualified name `x`, preferably that in the implementation module.
const Ast::VarDecl* vd_of_field(const Ast::Program& program, Ident x);
/// Is `x` the qualified name of an instance field or an instance specification variable?
bool is_field(Ident x, const Ast::Program& program);
bool var_is_declared_in_spec_module(Ident x, Ident module, const Ast::Program& program);
/// The type of `x` as a local, a formal or a variable of the module.
std::optional<Type> find_concrete_var_type(const Ast::ImplModule& module, const Ast::ProcDef& proc,
                                           Ident x);
}  // namespace vanto::AstUtil
