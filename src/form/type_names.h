// The names of the types that formulas may write. One table serves the reader and the list of
// types with which it refuses any other name; docs/language.md names the same types.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "form/parse_form.h"
#include "form/type.h"

namespace vanto::FormUtil {

/// A name of a type, written after the types that it is applied to, as `int set`.
struct TypeName {
  std::string_view name;
  std::size_t arity;  ///< how many types stand before it
  /// Does Isabelle know the type by this name, under lib/Vanto.thy, and mean by it what we mean?
  bool in_isabelle;
  Type (*make)(const Types& args);

  /// As a list of the types writes it: `T set`.
  std::string written_form() const;
};

/// The types that a notation names. In ours a name of no type stands for no type at all: a type
/// that nothing describes would be read by Isabelle as a type of its own, such as `nat`.
std::span<const TypeName> type_names();

const TypeName* find_type_name(std::string_view name, ParseForm::Notation notation);

/// The types of a notation, for a message: `int, bool, ..., T * U and T => U`.
std::string list_of_types(ParseForm::Notation notation);

}  // namespace vanto::FormUtil
