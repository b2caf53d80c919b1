/*
 * Gives the type of a constant at an argument count, or of a predefined name. Constants go through
 * a switch whose results are kept in a table for the rest of the run; names are looked up in a
 * list built at the first call. The types returned are shared patterns that still hold type
 * variables such as `a`. Both lookups give nothing where there is no type.
 */
#include "form/type_signatures.h"

#include <map>

#include "form/special_predicates.h"
#include "form/type_builders.h"

namespace vanto::TypeReconstruct {
namespace {

using namespace FormUtil;

// Components may differ in type, so the variables do too: arity 2 gives a function from `t0` and
// `t1` to the product of `t0` and `t1`.
Type tuple_signature(std::size_t arity) {
  Types components;
  for (std::size_t i = 0; i < arity; ++i) components.push_back(Type::var("t" + std::to_string(i)));
  return Type::fun(components, Type::prod(components));
}

// Within one signature, equal letters stand for one type, so `Ite` forces its two branches to
// agree. `arity` matters just to the constants that take any number of arguments; `Lt` keeps its
// two parameters even when it is applied to one argument.
std::optional<Type> build_signature(ConstValue c, std::size_t arity) {
  const Type a = Type::var("a"), b = Type::var("b");
  const Type boolean = mk_bool_type(), integer = mk_int_type(), obj = mk_object_type();
  const Type set = mk_set_type(a), field = mk_field_type(a), state = mk_state_array(a);
  // Both halves of the pair share `a`, because a closure relates a type to itself. `Rimage` below
  // builds its own relation over `a` and `b`, as an image may have another element type than the
  // set it starts from.
  const Type relation = mk_set_type(Type::prod({a, a}));
  const auto fun = Type::fun;
  // clang-format off
  switch (c) {
    case IntConst:                                 return integer;
    case BoolConst:                                return boolean;
    case StringConst:                              return mk_string_type();
    case NullConst:                                return obj;
    case Unit:                                     return mk_unit_type();
    // Three arguments give three boolean parameters. Should none leave a function without
    // parameters, `Unifier::expose` reads that as its result.
    case Or: case And: case MetaAnd:               return fun(Types(arity, boolean), boolean);
    case Impl: case MetaImpl: case Iff:            return fun({boolean, boolean}, boolean);
    case Not:                                      return fun({boolean}, boolean);
    // `LtEq` takes `a` and not integers, since it may turn out to compare sets; `disambiguate`
    // decides that once the types are known. `Minus` is left open in the same way.
    case Eq: case MetaEq: case LtEq:               return fun({a, a}, boolean);
    case Ite:                                      return fun({boolean, a, a}, a);
    case Minus:                                    return fun({a, a}, a);
    case Lt: case Gt: case GtEq:                   return fun({integer, integer}, boolean);
    case Plus: case Mult: case Div: case Mod:      return fun({integer, integer}, integer);
    case UMinus:                                   return fun({integer}, integer);
    case ArrayRead:                                return fun({state, obj, integer}, a);
    case ArrayWrite:                               return fun({state, obj, integer, a}, state);
    case FieldRead:                                return fun({field, obj}, a);
    case FieldWrite:                               return fun({field, obj, a}, field);
    case Card:                                     return fun({set}, integer);
    case Cardeq: case Cardleq: case Cardgeq:       return fun({set, integer}, boolean);
    case EmptysetConst: case UniversalSetConst:    return set;
    case FiniteSetConst:                           return fun(Types(arity, a), set);
    case Elem:                                     return fun({a, set}, boolean);
    case Subseteq: case Subset: case Seteq:        return fun({set, set}, boolean);
    case Cap: case Cup:                            return fun(Types(arity, set), set);
    case Diff:                                     return fun({set, set}, set);
    case Rtrancl:                                  return fun({relation}, relation);
    case Rimage:                                   return fun({mk_set_type(Type::prod({a, b})), set}, mk_set_type(b));
    case Tuple:                                    return tuple_signature(arity);
    case ListLiteral:                              return fun(Types(arity, a), mk_list_type(a));
    case Comment:                                  return fun({mk_string_type(), boolean}, boolean);
    case Old:                                      return fun({a}, a);
    // These leave the switch and get no type. Since there is no default label, a compiler that
    // checks switches over enums can point out a constant that was forgotten.
    case Disjoint: case Let: case ObjLocs: case NoOp: break;
  }
  // clang-format on
  return std::nullopt;
}

}  // namespace

std::optional<Type> signature_of_const(ConstValue c, std::size_t arity) {
  // An empty entry is a valid answer, kept for constants without a type. So `is_new`, not the
  // emptiness of the entry, tells whether the signature still has to be built.
  static std::map<std::pair<ConstValue, std::size_t>, std::optional<Type>> built;
  const auto [entry, is_new] = built.try_emplace({c, arity});
  if (is_new) entry->second = build_signature(c, arity);
  return entry->second;
}

std::optional<Type> signature_of_name(Ident name) {
  static const TypeEnv predefined = special_predicate_env();
  for (const TypedIdent& entry : predefined)
    if (entry.name == name) return entry.type;
  return std::nullopt;
}

}  // namespace vanto::TypeReconstruct
