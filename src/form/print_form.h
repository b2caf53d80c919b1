// Formulas and types in the concrete syntax that form/parse_form.h reads. Every compound construct
// has its own parentheses, and "." and "^" in names are written "_" and "$".
//
// Stored files (lemmas, pending proofs, the proof cache) hold this text. Reading it back gives the
// same formula, except that ">" and ">=" come back mirrored, a product as `inttimes`, a minus
// before a numeral or a minus folded, a set of tuples as `{t. EX x y. t = (x, y) & P}`, and that
// annotations with type variables, the variable's type in `{x. P}`, `Disjoint` and the cardinality
// constraints are lost. What comes back prints as the same text again.
#pragma once

#include <string>
#include <string_view>

#include "form/form.h"

namespace vanto::PrintForm {

inline constexpr std::string_view null_name = "null";

/// Throws `Failure` for a cardinality constraint whose bound is not a literal.
std::string wr_form(Form f);

/// For messages: without types, with fields written as functions and with x-symbols.
std::string short_string_of_form(Form f);

/// `wr_form` between double quotes.
std::string quoted_form(Form f);

/// The formulas, joined by `separator`, in parentheses.
std::string wr_form_list(std::string_view separator, const Forms& fs);

std::string wr_type(Type t);

/// Write `Common::pad`, the text and a line break to standard output.
void print_form(Form f);
void print_type(Type t);

/// `(x::int)`, or `x` if it has no type.
std::string wr_binding(const TypedIdent& v);

/// The bindings as `a b`, as `(a, b)` and as `{|a, b|}`.
std::string wr_bindings(const TypedIdents& vs);
std::string wr_tuple(const TypedIdents& vs);
std::string string_of_env(const TypeEnv& env);

/// `type ('a)name = body`
std::string string_of_typedef(const TypeDef& definition);

}  // namespace vanto::PrintForm
