// Renaming the variables of commands and formulas, so that two runs can be spoken of together, and
// the names that the commutativity analysis makes up for that.
#pragma once

#include <functional>
#include <string>

#include "ast/ast.h"
#include "form/substitution.h"

namespace vanto::Commute {

/// The copies of `x` in the two execution orders.
Ident orderA_id(Ident x);
Ident orderB_id(Ident x);
/// The variable that keeps the initial value of `x`.
Ident init(Ident x);
bool is_init_id(Ident x);

/// A fresh name for an argument or a result.
Ident commute_id();
bool is_commute_id(Ident x);
bool is_this(const Ast::VarDecl& formal);
/// The argument that a call passes for the formal: `this` itself, or else a `commute_id`.
Ident mk_id(const Ast::VarDecl& formal);

/// A substitution of variables for variables.
using RenameMap = SubstMap;
using NameFunction = std::function<Ident(Ident)>;

RenameMap mk_rename_map(const Idents& names, const NameFunction& new_name);
/// For the formals and locals.
RenameMap mk_rename_map_for_pd(const Ast::ProcDef& proc, const NameFunction& new_name);
RenameMap fresh_rename_map(const Idents& names);
/// Where both rename a variable, `second` counts.
RenameMap combine_rename_maps(const RenameMap& first, const RenameMap& second);
std::string show_rename_map(const RenameMap& map);

Ident replace_if_match(const RenameMap& map, Ident x);
/// Renames everywhere: in formulas, targets, hints and the variables of proof statements.
Ast::Command rename_command(const RenameMap& map, Ast::Command c);

}  // namespace vanto::Commute
