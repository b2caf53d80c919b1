// Taking variables, field accesses and annotated formulas apart. A formula of the wrong shape is
// an invalid argument, unless noted.
#pragma once

#include <string>

#include "form/form.h"

namespace vanto::FormUtil {

/// Is `f` a variable under any labels and annotations?
bool is_var(Form f);
Ident unvar(Form f);

// The printed parts of a field read or write under any annotations.
std::string name_of_field(Form f);
std::string recv_of_field(Form f);
std::string arg_of_fieldWrite(Form f);

// The two parts of an annotated formula; a failure for any other.
Type get_type(Form f);
Form get_form(Form f);

// Is `f` annotated, at its top, with such a type?
bool is_set_form(Form f);
bool is_int_form(Form f);
bool is_object_form(Form f);
/// Is `f` a truth value by its annotation or its outermost operator? Conjunctions, disjunctions
/// and memberships are not recognised.
bool is_bool_form(Form f);
inline bool is_empty_set(Form f) { return f.is_const(EmptysetConst); }

}  // namespace vanto::FormUtil
