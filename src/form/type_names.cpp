/*
 * Keeps the type names in one table and answers from it which names a notation knows. Both the
 * lookup and the list for messages filter the table through belongs_to, so the list shows just the
 * names that the lookup accepts, with the product and function notations added.
 */
#include "form/type_names.h"

#include <algorithm>
#include <vector>

#include "form/type_builders.h"
#include "util/format.h"
#include "util/strings.h"

namespace vanto::FormUtil {
namespace {

// The functions read args by index without a check, so a caller must pass exactly as many types as
// the entry's arity.
constexpr TypeName table[] = {
    {"int", 0, true, [](const Types&) { return mk_int_type(); }},
    {"bool", 0, true, [](const Types&) { return mk_bool_type(); }},
    {"obj", 0, true, [](const Types&) { return mk_object_type(); }},
    {"unit", 0, true, [](const Types&) { return mk_unit_type(); }},
    // What the printer writes for a type that is not known, as in the keys of the proof cache.
    {"universe", 0, false, [](const Types&) { return Type::universe(); }},
    {objset_ident, 0, false, [](const Types&) { return mk_objset_type(); }},
    {"set", 1, true, [](const Types& args) { return mk_set_type(args[0]); }},
    {"list", 1, true, [](const Types& args) { return mk_list_type(args[0]); }},
    // Isabelle's Main has no `array`; the printer writes `T => U`.
    {"array", 2, false, [](const Types& args) { return mk_map(args[0], args[1]); }},
};

bool belongs_to(const TypeName& type, ParseForm::Notation notation) {
  return notation == ParseForm::Notation::Vanto || type.in_isabelle;
}

}  // namespace

std::string TypeName::written_form() const {
  // The arity is the index here, so array is written T U array. An entry with more than two
  // arguments needs a further placeholder.
  constexpr std::string_view placeholders[] = {"", "T ", "T U "};
  return std::string(placeholders[arity]) + std::string(name);
}

std::span<const TypeName> type_names() { return table; }

const TypeName* find_type_name(std::string_view name, ParseForm::Notation notation) {
  const auto found = std::ranges::find(table, name, &TypeName::name);
  // The test for the end must come first, because belongs_to reads the entry. The pointer returned
  // leads into the static table and stays valid.
  return found != std::end(table) && belongs_to(*found, notation) ? found : nullptr;
}

std::string list_of_types(ParseForm::Notation notation) {
  std::vector<std::string> forms;
  for (const TypeName& type : table)
    if (belongs_to(type, notation)) forms.push_back(type.written_form());
  forms.emplace_back("T * U");
  return Util::join(", ", forms) + " and T => U";
}

}  // namespace vanto::FormUtil
