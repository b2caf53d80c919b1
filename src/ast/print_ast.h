// The intermediate program as text, for `-ast`, `-sast` and messages. `depth` is the indentation in
// steps of four blanks.
#pragma once

#include <string>

#include "ast/ast.h"

namespace vanto::PrintAst {

/// A formula as it appears in commands; the same in double quotes.
std::string pf(Form f);
std::string qpf(Form f);

/// The text as one indented line.
std::string pr_line(const std::string& text, int depth);

/// One line. Each kind of basic command converts to the argument.
std::string pr_basic_cmd(const Ast::BasicCommand& c, int depth = 0);
std::string pr_command(const Ast::Command& c, int depth = 0);

// Without indentation or line break.
std::string pr_array_type(const Ast::ArrayType& type);
std::string pr_var_decl(const Ast::VarDecl& decl);

std::string pr_gvar_decl(const Ast::VarDecl& decl, int depth = 0);
std::string pr_vardefs(const Ast::Definitions& definitions, int depth = 0);
std::string pr_contract(const Ast::Contract& contract);
std::string pr_proc_header_line(Ident module, const Ast::ProcHeader& header);
std::string pr_proc_header(Ident module, const Ast::ProcHeader& header);
std::string pr_proc_def(Ident module, const Ast::ProcDef& proc);

std::string pr_impl(const Ast::ImplModule& module);
std::string pr_spec_module(const Ast::SpecModule& module);
std::string pr_map(const Ast::Mapping& mapping);
std::string pr_program(const Ast::Program& program);

/// The desugared procedures of the module that `-method` selects.
std::string spr_impl(const Ast::ImplModule& module);
/// Prints a banner, and returns `spr_impl` of every module.
std::string simplified_program(const Ast::Program& program);

}  // namespace vanto::PrintAst
