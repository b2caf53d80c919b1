// Type reconstruction: infers the types that a formula's author left out, and uses them to tell
// the overloaded operators apart.
//
// An ill-typed formula is reported by the run's voice, which fails. In a given environment a later
// entry replaces an earlier one. Named type variables are shared across the whole formula, and
// those that nothing determines stay variables. The work is linear in the formula as a DAG.
#pragma once

#include <optional>
#include <string>

#include "form/form.h"

namespace vanto::TypeReconstruct {

struct TypedFormula {
  /// With solved types on its binders and annotations, and an annotation on each argument of `Eq`,
  /// `Elem`, `LtEq`, `Subseteq`, `Subset`, `Seteq` and `Minus`.
  Form form;
  /// The given variables, then the other free variables, each once.
  TypeEnv env;
};

TypedFormula reconstruct_types(const TypeEnv& env, Form f);

Type get_type(const TypeEnv& env, Form f);

/// The types of the free variables of `f`.
TypeEnv get_env(Form f);

/// The report of the type error in `f`, printing nothing; nothing if `f` is well typed. Only the
/// caller knows where `f` was written, so it is the caller who tells the user.
std::optional<std::string> type_error(const TypeEnv& env, Form f);
bool is_typable(const TypeEnv& env, Form f);

/// Replaces `LtEq`, `Minus`, `Eq` and `MetaEq` by `Subseteq`, `Diff`, `Seteq` or `Iff` where the
/// annotation of the first argument, as `reconstruct_types` leaves it, calls for that.
Form disambiguate(Form f);

Type fresh_type_var();

/// Does `t` mention neither a type variable nor the universe type?
inline bool is_monomorphic(Type t) { return !t.has_vars() && !t.has_universe(); }

}  // namespace vanto::TypeReconstruct
