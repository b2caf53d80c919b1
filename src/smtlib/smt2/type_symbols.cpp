/*
 * Builds a one-word name for a type by recursion over its structure. Compound parts go through the
 * bracketing function, which calls back into the main one, so nesting stays visible in the result.
 * Names taken from the program are escaped, which keeps them apart from the separators and
 * brackets added here.
 */
#include "smtlib/smt2/type_symbols.h"

#include "util/format.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::Smt2Print {

namespace {

bool is_map(Type type) { return type.is(TypeArray) && type.args().size() == 2; }

std::string joined(std::string_view separator, const Types& types) {
  return Util::join(separator, types, type_to_bracketed_SMTLIB2_symbol);
}

}  // namespace

std::string escape_for_SMTLIB2(std::string_view name) {
  std::string escaped;
  for (const char c : name) {
    if (Util::contains(std::string_view("\\$_><*-"), c)) escaped += '\\';
    escaped += c;
  }
  return escaped;
}

std::string bracket_for_SMTLIB2(std::string_view text) { return fmt::format("<{}>", text); }

std::string simpleType_to_SMTLIB2_symbol(Type application) {
  switch (application.constructor()) {
    case TypeUnit: return "Unit";
    case TypeInt: return "Int";
    case TypeString: return "String";
    case TypeBool: return "Bool";
    case TypeObject: return "Obj";
    case TypeSet: return "Set";
    case TypeList: return "List";
    case TypeArray: return "Array";
    case TypeDefined: break;
  }
  return escape_for_SMTLIB2(application.name().str());
}

std::string type_to_SMTLIB2_symbol(Type type) {
  const Types& args = type.args();
  switch (type.kind()) {
    case TypeKind::Universe: return "universe";
    // The added "$" is left unescaped, so variable a gives $a, while a defined type called $a
    // gives \$a.
    case TypeKind::Var: return "$" + escape_for_SMTLIB2(type.name().str());
    case TypeKind::Fun: return fun_type_to_SMTLIB2_symbol(args, type.result());
    case TypeKind::Prod: return bracket_for_SMTLIB2(joined("*", args));
    case TypeKind::App: break;
  }
  if (is_map(type)) return short_infx_type_to_SMTLIB2_symbol(args[0], "-", args[1]);
  // Arguments come before the constructor: a set of functions from Obj to Bool gives <Obj-Bool>,
  // then "_", then Set.
  return (args.empty() ? "" : joined("_", args) + "_") + simpleType_to_SMTLIB2_symbol(type);
}

std::string type_to_bracketed_SMTLIB2_symbol(Type type) {
  const std::string symbol = type_to_SMTLIB2_symbol(type);
  const bool closed = type.is(TypeKind::Fun) || type.is(TypeKind::Prod) || is_map(type) ||
                      (type.is(TypeKind::App) && type.args().empty());
  return closed ? symbol : bracket_for_SMTLIB2(symbol);
}

std::string fun_type_to_SMTLIB2_symbol(const Types& args, Type result) {
  return bracket_for_SMTLIB2(joined("-", Util::concat(args, Types{result})));
}

std::string short_infx_type_to_SMTLIB2_symbol(Type a, std::string_view separator, Type b) {
  // The two sides are not bracketed again: an array from Obj set to Int gives <Obj_Set-Int>, where
  // the function type gives <<Obj_Set>-Int>.
  return bracket_for_SMTLIB2(
      fmt::format("{}{}{}", type_to_SMTLIB2_symbol(a), separator, type_to_SMTLIB2_symbol(b)));
}

}  // namespace vanto::Smt2Print
