/*
 * Builds types, brings them to a normal form and answers questions about them. The simple builders
 * keep what they are given, and mk_fun_type joins a returned function's arguments to its own.
 * normalize_type works from the leaves up with it, turning maps into functions, and both
 * equal_types and type_after_args rest on that form. The remaining functions rename or erase type
 * variables and read lists of typed names.
 */
#include "form/type_builders.h"

#include <algorithm>
#include <unordered_map>

#include "util/errors.h"
#include "util/fresh_names.h"

namespace vanto::FormUtil {
namespace {

bool is_map(Type t) { return t.is(TypeArray) && t.args().size() == 2; }

/// The largest order among `types`, each raised by `step`; 0 for no types.
std::optional<int> max_order(const Types& types, int step) {
  int largest = 0;
  for (Type t : types) {
    const std::optional<int> order = order_of_type(t);
    // One part without an order leaves the whole without one.
    if (!order) return std::nullopt;
    largest = std::max(largest, *order + step);
  }
  return largest;
}

Type rename_type_vars(Type t, std::unordered_map<Ident, Ident>& renaming) {
  if (!t.has_vars()) return t;
  if (!t.is(TypeKind::Var))
    return t.map_children([&](Type child) { return rename_type_vars(child, renaming); });
  // The table is shared by the whole recursion, so every occurrence of a variable gets the same
  // fresh name.
  if (!renaming.contains(t.name())) renaming.emplace(t.name(), Util::fresh_name(t.name()));
  return Type::var(renaming.at(t.name()));
}

}  // namespace

Type mk_unit_type() { return Type::app(TypeUnit); }
Type mk_int_type() { return Type::app(TypeInt); }
Type mk_string_type() { return Type::app(TypeString); }
Type mk_bool_type() { return Type::app(TypeBool); }
Type mk_object_type() { return Type::app(TypeObject); }
Type mk_objset_type() { return mk_set_type(mk_object_type()); }

Type mk_fun_type(const Types& args, Type result) {
  if (!result.is(TypeKind::Fun)) return Type::fun(args, result);
  Types all = args;
  // A function from int to a function from bool to obj becomes one from int and bool to obj. Only
  // one level is joined, which is enough if the result is in normal form already.
  all.insert(all.end(), result.args().begin(), result.args().end());
  return Type::fun(all, result.result());
}

Type mk_class_type(Ident) { return mk_object_type(); }
Type mk_set_type(Type element) { return Type::app(TypeSet, {element}); }
Type mk_list_type(Type element) { return Type::app(TypeList, {element}); }
Type mk_map(Type domain, Type range) { return Type::app(TypeArray, {domain, range}); }
Type mk_array(Type element) { return mk_map(mk_int_type(), element); }
Type mk_field_type(Type value) { return mk_map(mk_object_type(), value); }
Type mk_state_array(Type element) { return mk_field_type(mk_array(element)); }
Type mk_product_type(const Types& components) { return Type::prod(components); }

Type mk_typevar(std::string_view written) {
  // The check has to come first, as substr(1) throws an exception of its own on an empty string.
  if (written.empty()) throw InvalidArgument("FormUtil.mk_typevar");
  return Type::var(written.substr(1));
}

Type normalize_type(Type t) {
  // A function without arguments stands for its result, which may be such a function again, hence
  // the recursion. Other types without arguments are in normal form already.
  if (t.args().empty()) return t.is(TypeKind::Fun) ? normalize_type(t.result()) : t;
  const Type normal = t.map_children(normalize_type);
  // The parts are normal by now, so mk_fun_type can flatten nested maps: a map from int to a map
  // from int to bool becomes a function of two integers.
  if (is_map(normal)) return mk_fun_type({normal.args()[0]}, normal.args()[1]);
  return normal.is(TypeKind::Fun) ? mk_fun_type(normal.args(), normal.result()) : normal;
}

bool equal_types(Type a, Type b) { return a == b || normalize_type(a) == normalize_type(b); }

std::optional<Type> type_after_args(Type t, std::size_t count) {
  const Type normal = normalize_type(t);
  // This case comes before the test for a function, so zero arguments suit a type of any kind.
  if (count == 0) return normal;
  const Types& params = normal.args();
  if (!normal.is(TypeKind::Fun) || params.size() < count) return std::nullopt;
  // With all arguments given, the result stands alone, since a function of no arguments would not
  // be in normal form. Of a function from int and bool to obj, one argument leaves bool to obj,
  // two leave obj, and three give nothing.
  if (params.size() == count) return normal.result();
  return Type::fun({params.begin() + count, params.end()}, normal.result());
}

std::optional<Ident> get_defined_type_name(Type t) {
  return t.is(TypeDefined) ? std::optional(t.name()) : std::nullopt;
}

bool is_same_type(Type a, Type b) { return get_defined_type_name(a) == get_defined_type_name(b); }

std::optional<int> order_of_type(Type t) {
  switch (t.kind()) {
    case TypeKind::Universe:
    case TypeKind::Var: break;
    case TypeKind::Prod: return max_order(t.args(), 0);
    case TypeKind::App:
      // A constructor lies one above its largest argument: int is 1 and a set of int is 2, while
      // unit and bool stay at 0.
      if (const auto args = max_order(t.args(), 0); args && !t.is(TypeDefined))
        return *args + (t.is(TypeUnit) || t.is(TypeBool) ? 0 : 1);
      break;
    case TypeKind::Fun:
      // Only the arguments are raised. A function from int to int has order max(1 + 1, 1) = 2.
      if (const auto args = max_order(t.args(), 1), result = order_of_type(t.result());
          args && result)
        return std::max(*args, *result);
  }
  return std::nullopt;
}

Type fresh_type_vars(Type t) {
  std::unordered_map<Ident, Ident> renaming;
  return rename_type_vars(t, renaming);
}

Type erase_type_vars(Type t) {
  if (!t.has_vars()) return t;
  return t.is(TypeKind::Var) ? Type::universe() : t.map_children(erase_type_vars);
}

Idents names_of(const TypedIdents& vars) {
  Idents names;
  for (const TypedIdent& v : vars) names.push_back(v.name);
  return names;
}

Types types_of(const TypedIdents& vars) {
  Types types;
  for (const TypedIdent& v : vars) types.push_back(v.type);
  return types;
}

std::optional<Type> lookup_type(const TypeEnv& env, Ident x) {
  // The search stops at the first entry, so an entry put in front hides later ones of the same
  // name.
  const auto entry = std::ranges::find(env, x, &TypedIdent::name);
  return entry == env.end() ? std::nullopt : std::optional(entry->type);
}

}  // namespace vanto::FormUtil
