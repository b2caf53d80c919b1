// Building, normalising and classifying types, and reading lists of typed names.
#pragma once

#include <optional>
#include <string_view>

#include "form/type.h"

namespace vanto::FormUtil {

/// The name under which the type of sets of objects may be written.
inline constexpr const char* objset_ident = "objset";

Type mk_unit_type();
Type mk_int_type();
Type mk_string_type();
Type mk_bool_type();
Type mk_object_type();
Type mk_objset_type();

/// If `result` is a function type itself, its arguments join `args`.
Type mk_fun_type(const Types& args, Type result);
/// Every class is the one object type.
Type mk_class_type(Ident class_name);
Type mk_set_type(Type element);
Type mk_list_type(Type element);
/// The map type, which is the function type only in normal form.
Type mk_map(Type domain, Type range);
/// Maps from integers, from objects, and from objects to maps from integers.
Type mk_array(Type element);
Type mk_field_type(Type value);
Type mk_state_array(Type element);
Type mk_product_type(const Types& components);
/// From a type variable as it is written, with its leading mark.
Type mk_typevar(std::string_view written);

/// In normal form, maps are function types, and a function type has at least one argument and no
/// function as its result.
Type normalize_type(Type t);
/// Are the normal forms the same?
bool equal_types(Type a, Type b);
/// In normal form, the type of a function of type `t` applied to `count` arguments; nothing if it
/// does not take as many.
std::optional<Type> type_after_args(Type t, std::size_t count);

inline bool is_set_type(Type t) { return t.is(TypeSet); }
inline bool is_bool_type(Type t) { return t.is(TypeBool); }
inline bool is_int_type(Type t) { return t.is(TypeInt); }
inline bool is_object_type(Type t) { return t.is(TypeObject); }
std::optional<Ident> get_defined_type_name(Type t);
/// Are both the same defined type, or neither a defined type? Much coarser than `equal_types`.
bool is_same_type(Type a, Type b);

/// 0 for truth values, 1 for individuals, 2 for sets and functions of individuals, and so on.
/// Nothing if a part of `t` is a variable, a defined type or the universe.
std::optional<int> order_of_type(Type t);

/// `t` with a fresh name for each of its type variables.
Type fresh_type_vars(Type t);
/// `t` with the universe type in place of each type variable.
Type erase_type_vars(Type t);

Idents names_of(const TypedIdents& vars);
Types types_of(const TypedIdents& vars);
/// The type of the first entry for `x`.
std::optional<Type> lookup_type(const TypeEnv& env, Ident x);

}  // namespace vanto::FormUtil
