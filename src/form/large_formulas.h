// Sets of names and typing environments as search trees, for formulas with too many symbols for
// lists.
#pragma once

#include <map>
#include <set>
#include <string>

#include "form/free_variables.h"
#include "form/substitution.h"

namespace vanto::LargeFormUtils {

template <class T>
using StringMap = std::map<Ident, T>;
using StringSet = std::set<Ident>;
using mapVarType = StringMap<Type>;

// Free variables.
StringSet fv_set(Form f);
StringSet fv_set_of_formlist(const Forms& fs);
inline bool isfree_var(Ident x, Form f) { return FormUtil::contains_var(f, x); }
bool isfree_var_in_formlist(Ident x, const Forms& fs);

/// Each free variable with the type of its last occurrence: the annotation directly around that, or
/// else its type in `env`. Fails if there is neither.
mapVarType typed_fv_set_of_formlist(const Forms& fs, const mapVarType& env);

// The pieces of a substitution that does its own rebuilding: at each binder, `capture_avoid` the
// `fv_set_of_subst`, and `nsubst` the renaming into the body.
using FormUtil::capture_avoid;
using FormUtil::nsubst;
NameSet fv_set_of_subst(const SubstMap& m);

/// Of several entries for a name the last wins.
mapVarType mapVarType_of_list(const TypedIdents& entries);
/// In the order of the names.
TypeEnv list_of_mapVarType(const mapVarType& env);
std::string string_of_mapVarType(const mapVarType& env);
/// Throws `InvalidArgument` if the two disagree on a type.
mapVarType interMapVarType(const mapVarType& first, const mapVarType& second);
/// Where both have a name, `first` wins.
mapVarType unionMapVarType(mapVarType first, const mapVarType& second);

bool is_type_a_set_of(Type t, Type element);
bool is_objset_type(Type t);
/// Is `t` built from the unit, Boolean and object types alone?
bool is_finite_type(Type t);
bool is_finite_type_list(const Types& ts);

Form attach_type_if_not_attached(Form f, Type t);
/// Replaces the outermost annotation, or adds one.
Form overwritingly_attach_type(Form f, Type t);

}  // namespace vanto::LargeFormUtils
