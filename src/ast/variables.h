// Which variables and invariants concern a class, under the `claimedby` discipline, and what the
// definitions of specification variables depend on.
#pragma once

#include "ast/ast.h"

namespace vanto::AstUtil {

/// The names of the formals, then of the locals.
Idents get_locals(const Ast::ProcDef& proc);
/// The public ghost variables, apart from the array state and the set of allocated objects.
Idents get_ghostvars(const Ast::Program& program);
/// The public variables of all other modules.
Ast::VarDecls specvars_except(Ident module, const Ast::Program& program);
/// The public constants and variables of the class itself and of every module that no other class
/// claims. A constant is declared with the universe type.
Ast::VarDecls accessible_specvars(const Ast::Program& program, Ident class_name);
/// Whether `x` is the name of one of the `accessible_specvars` of the class.
bool is_accessible(const Ast::Program& program, Ident class_name, Ident x);

// Ownership. Modules claimed by a class come in reverse program order.

std::vector<const Ast::ImplModule*> impl_modules_claimed_by(const Ast::ImplModule& owner,
                                                            const Ast::Program& program);
std::vector<const Ast::SpecModule*> modules_claimed_by(const Ast::ImplModule& owner,
                                                       const Ast::Program& program);
Ast::VarDecls pub_mod_vars_claimed_by(const Ast::ImplModule& owner, const Ast::SpecModule& module);
Ast::VarDecls pub_prog_vars_claimed_by(const Ast::ImplModule& owner, const Ast::Program& program);
Ast::VarDecls get_unclaimed_vars(const Ast::SpecModule& module);
/// The module's own variables, the public ones that it claims, and the unclaimed public variables
/// of the modules that it claims.
Ast::VarDecls get_rep_vars(const Ast::ImplModule& owner, const Ast::Program& program);
/// Is `x` private to the module, or another module's public variable that this one claims?
bool is_rep_var(Ident x, const Ast::ImplModule& owner, const Ast::Program& program);

enum class FreeInvariants { Excluded, Included };

/// The invariants of the class, the public ones of all modules and those of the modules that it
/// claims, each labelled with its name.
Ast::Invariants find_invariants(const Ast::Program& program, Ident class_name, FreeInvariants free);
/// The one of those with this name, plain or qualified. Warns and answers a placeholder if none.
Form find_invariant(const Ast::Program& program, Ident class_name, Ident name,
                    const Util::Place& place);

/// The free variables of the definition of `x`, if it has one.
std::optional<Idents> deps_lookup(Ident x, const Ast::Definitions& definitions);
/// The free variables of the definition of `x` as the class sees it; none if it sees none.
Idents support_of(const Ast::Program& program, Ident class_name, Ident x);
/// The undefined variables on which `x` depends in the end, once for each path; `x` itself if it is
/// undefined. A cycle of definitions is followed until it closes.
Idents rtrancl_support_of(const Ast::Program& program, Ident class_name, Ident x);

/// A variable with the variables that it depends on.
struct Dependency {
  Ident name;
  Idents support;
};
using Dependencies = std::vector<Dependency>;

/// Each of the names with the qualified names in its `rtrancl_support_of`.
Dependencies rtrancl_support_of_all(const Ast::Program& program, Ident class_name,
                                    const Idents& names);
std::string string_of_defdeps(const Dependencies& dependencies);
/// The variables that depend on `y`.
Idents affected_by(const Dependencies& dependencies, Ident y);
/// `ys` and the variables that depend on one of them.
Idents affected_by_ids(const Dependencies& dependencies, const Idents& ys);

}  // namespace vanto::AstUtil
