// Set elimination in types, and the traversal of terms.
#include <algorithm>

#include "form/builders.h"
#include "form/match.h"
#include "form/print_form.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "smtlib/smt2/set_converter.h"
#include "smtlib/smt2/vocabulary.h"
#include "util/errors.h"
#include "util/format.h"
#include "util/fresh_names.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/scoped_value.h"

namespace vanto::Smt2Translate {

using namespace FormUtil;
using namespace LargeFormUtils;
using Result = SetConverter::Result;

namespace {

bool is_one_of(ConstValue c, std::initializer_list<ConstValue> list) {
  return Util::contains(list, c);
}

bool is_set_relation(ConstValue c) {
  return is_one_of(c, {Elem, Disjoint, LtEq, Subseteq, Subset, Seteq});
}

bool is_set_operation(ConstValue c) {
  return is_one_of(c, {Card, Cardeq, Cardleq, Cardgeq, Cap, Cup, Diff, Minus, EmptysetConst,
                       FiniteSetConst, UniversalSetConst});
}

bool has_no_symbol(ConstValue c) { return is_one_of(c, {Rtrancl, Rimage, ObjLocs}); }

/// Without a type, nothing tells whether a set operator is one on objects.
Result bare_constant(Form constant) {
  const ConstValue c = constant.value();
  // These stay in the term, and the outcome admits that they may act on sets. The test must come
  // before the next one, which LtEq, Seteq and Minus would also pass, and which ends in a failure.
  if (is_one_of(c, {Eq, MetaEq, LtEq, Minus, Seteq})) return {Outcome::PartlyConverted, constant};
  if (is_set_relation(c) || is_set_operation(c) || has_no_symbol(c)) return {Outcome::Failure, {}};
  return {Outcome::Unchanged, constant};
}

/// Can an inclusion have this type? Every other constant passes.
bool suits(ConstValue c, Type type) {
  const Type t = normalize_type(type);
  // Only LtEq and Subseteq are checked, for two arguments and a boolean result. One that does not
  // fit is not treated as a set relation: `annotated_constant` then merely converts its type.
  return (c != LtEq && c != Subseteq) ||
         (t.is(TypeKind::Fun) && t.args().size() == 2 && t.result().is(TypeBool));
}

/// Does the constant, applied to nothing and with this type, stand for itself?
bool stands_alone(ConstValue c, Type type) {
  // Cap, Cup and FiniteSetConst are left out on purpose: an annotated application of them to
  // nothing is not the operator itself but a set, namely the universal set for Cap and the empty
  // set for the other two.
  return suits(c, type) && is_one_of(c, {Eq, MetaEq, Elem, LtEq, Subseteq, Subset, Seteq, Minus,
                                         Diff, EmptysetConst, UniversalSetConst});
}

Util::Words message_about(const Util::Words& message, Form input) {
  return Util::Words("get_rid_of_sets_in_trm: {}{}.\n", message,
                     Util::Quote(PrintForm::wr_form(input)));
}

template <class T>
termConversion<T> convert_with(const mapVarType& env, const setSymbolTable& table, const T& input) {
  SetConverter converter(env, table);
  const Conversion<T> result = converter.convert(input);
  // A failed run may already have named symbols or set `sizeOfSupportUsed`. Returning the given
  // table and no retyped variables drops all of that, so the caller can go on as if the term had
  // not been tried.
  if (result.outcome == Outcome::Failure) return {result, {}, table};
  return {result, converter.retyped, converter.table};
}

}  // namespace

Type objPredicateType() { return mk_fun_type({mk_object_type()}, mk_bool_type()); }
Type sizeOfSupportType() { return mk_fun_type({objPredicateType()}, mk_int_type()); }
Type memberOfType() { return mk_fun_type({mk_object_type(), objPredicateType()}, mk_bool_type()); }
Type setRelationType() { return mk_fun_type(Types(2, objPredicateType()), mk_bool_type()); }
Type sizeConstraintType() {
  return mk_fun_type({objPredicateType(), mk_int_type()}, mk_bool_type());
}
Type setOperationType() { return mk_fun_type(Types(2, objPredicateType()), objPredicateType()); }

Conversion<Type> try_get_rid_of_sets_in_type(Type type) {
  if (type == mk_objset_type()) return {Outcome::Converted, objPredicateType()};
  // Any other set stays whole, without a look inside: in `obj set set` even the inner `obj set`
  // remains. The test for `obj set` itself must therefore come first.
  if (type.is(TypeSet)) return {Outcome::PartlyConverted, type};
  if (type.is(TypeKind::Universe) || type.is(TypeKind::Var)) return {Outcome::Unchanged, type};
  Outcome outcome = Outcome::Unchanged;
  // The worst outcome of the parts wins, while each part is still converted. `obj set => int` is
  // Converted; `obj set => int set` is PartlyConverted, although its argument has become a
  // predicate.
  const Type converted = type.map_children([&](Type part) {
    const Conversion<Type> result = try_get_rid_of_sets_in_type(part);
    outcome = std::max(outcome, result.outcome);
    return result.value;
  });
  return {outcome, converted};
}

Conversion<Types> try_get_rid_of_sets_in_type_list(const Types& types) {
  // The list travels as one product type, which yields a single outcome for all. The order of the
  // types stays, and `binder` relies on it when it pairs them with its variables by index.
  const auto [outcome, product] = try_get_rid_of_sets_in_type(Type::prod(types));
  return {outcome, product.args()};
}

termConversion<Form> get_rid_of_sets_in_trm(const mapVarType& env, const setSymbolTable& table,
                                            Form term) {
  return convert_with(env, table, term);
}

termConversion<Forms> get_rid_of_sets_in_trm_list(const mapVarType& env,
                                                  const setSymbolTable& table, const Forms& terms) {
  return convert_with(env, table, terms);
}

std::optional<Type> element_type(Type type) {
  if (type.is(TypeSet) && type.args().size() == 1) return type.args()[0];
  return {};
}

Form retype_as_object_predicate(Form t) { return overwritingly_attach_type(t, objPredicateType()); }

Form retype_if_annotated(Form operand, Form converted) {
  return operand.is_typed() ? retype_as_object_predicate(converted) : converted;
}

Result SetConverter::convert(Form input) {
  switch (input.kind()) {
    case FormKind::Const: return bare_constant(input);
    case FormKind::App: return application(input);
    case FormKind::Binder: return binder(input);
    case FormKind::TypedForm: return annotated(input);
    case FormKind::Var: break;
  }
  // A bare variable takes its type from the environment, where `binder` puts the bound ones. An
  // undeclared variable gets the default `Type()`.
  const auto declared = env_.find(input.name());
  return variable(input, input.name(), declared == env_.end() ? Type() : declared->second);
}

Conversion<Forms> SetConverter::convert(Forms terms) {
  Outcome outcome = Outcome::Unchanged;
  // A failure does not stop the loop, so an ill-typed term further left still throws. The
  // direction also decides which operator is the first to get its fresh name.
  for (auto term = terms.rbegin(); term != terms.rend(); ++term) {
    const Result result = convert(*term);
    outcome = std::max(outcome, result.outcome);
    if (result.outcome != Outcome::Failure) *term = result.value;
  }
  return {outcome, std::move(terms)};
}

Result SetConverter::variable(Form input, Ident name, Type type) {
  const auto [outcome, new_type] = try_get_rid_of_sets_in_type(type);
  // A bare variable looks the same after conversion, so this entry is the only trace of its new
  // type. Bound variables are entered too, and `binder` takes them out again.
  if (outcome != Outcome::Unchanged) retyped[name] = new_type;
  return {outcome, input.is_typed() ? mk_typedvar(name, new_type) : input};
}

Result SetConverter::arguments_only(Form head, const Forms& args) {
  const auto [outcome, converted] = convert(args);
  return {outcome, Form::app(head, converted)};
}

Result SetConverter::application(Form input) {
  const Form head = input.head();
  const Forms& args = input.args();
  if (match(head, either(var(), typed(var())))) {
    const Result function = convert(head);
    const Result applied = arguments_only(function.value, args);
    return {std::max(function.outcome, applied.outcome), applied.value};
  }
  // An annotated constant applied to nothing is treated like the constant itself, so the empty
  // application disappears.
  if (head.is_typed() && head.inner().is_const() && args.empty() &&
      stands_alone(head.inner().value(), head.type()))
    return convert(head);

  const ConstValue c = input.op();
  if (c == NoOp || c == Rtrancl || c == Rimage) cannot_handle(input);
  if (c == Disjoint) return disjointness(input, args);
  if (c == Card) return cardinality(input, args);
  if (is_one_of(c, {Cardeq, Cardleq, Cardgeq})) return cardinality_comparison(input, c, args);
  // Past this point set operators have at least one operand. `finite_set` needs that when it has
  // no annotation, because it then reads the first element. The operators handled above get their
  // empty applications in their own rules.
  if (args.empty() && (is_set_relation(c) || is_set_operation(c) || c == Eq || c == MetaEq))
    return bare_constant(head);
  switch (c) {
    case Elem: return membership(input, args);
    case LtEq: return less_or_equal(input, args);
    case Subseteq:
    case Subset: return inclusion(input, c, args);
    case Seteq: return set_equality(input, args);
    case Cap:
    case Cup: return lattice_operation(input, c, args, {});
    case Diff: return difference(input, args, {});
    case Minus: return minus(input, args, {});
    case FiniteSetConst: return finite_set(input, args, {});
    case EmptysetConst:
    case UniversalSetConst: cannot_handle(input);
    default: return arguments_only(head, args);
  }
}

Result SetConverter::binder(Form input) {
  TypedIdents vars = input.vars();
  const auto [of_types, types] = try_get_rid_of_sets_in_type_list(types_of(vars));
  // The body sees the variables with their old types. The rules recognise operands by their set
  // types, and `variable` does the conversion itself; with the new types in the environment, a
  // bound set would no longer look like one.
  const ScopedValue scope(env_, unionMapVarType(mapVarType_of_list(Util::reversed(vars)), env_));
  // The body starts with an empty record, so that erasing the bound names below cannot erase a
  // free variable of the same name met outside this binder. The outer entries are merged back
  // afterwards.
  const mapVarType outside = std::exchange(retyped, {});
  const Result body = convert(input.body());
  for (std::size_t i = 0; i < vars.size(); ++i) {
    retyped.erase(vars[i].name);
    vars[i].type = types[i];
  }
  retyped.insert(outside.begin(), outside.end());

  // Only the types in the binder have changed here, which happens when the body never mentions the
  // converted variables.
  if (of_types != Outcome::Unchanged && body.outcome == Outcome::Unchanged)
    warn(Util::Words("some bounded variables were converted, but the terms were not converted in "
                     "the following input: "),
         input);
  return {std::max(of_types, body.outcome), Form::binder(input.binder_kind(), vars, body.value)};
}

Result SetConverter::annotated(Form input) {
  const Form e = input.inner();
  const Type type = input.type();
  if (e.is_var()) return variable(input, e.name(), type);
  if (e.is_const()) return annotated_constant(input, e.value(), type);

  const ConstValue c = e.op();
  if (c != NoOp && e.args().empty() && stands_alone(c, type))
    return annotated_constant(input, c, type);
  // These operators need the annotation, since it can tell that they act on sets of objects even
  // where the operands do not. For the others, the type and the term are converted independently
  // below.
  if (c == Cap || c == Cup) return lattice_operation(input, c, e.args(), type);
  if (c == Diff) return difference(input, e.args(), type);
  if (c == Minus) return minus(input, e.args(), type);
  if (c == FiniteSetConst) return finite_set(input, e.args(), type);

  const auto [of_type, new_type] = try_get_rid_of_sets_in_type(type);
  const Result inner = convert(e);
  const Outcome outcome = std::max(of_type, inner.outcome);
  if (inner.outcome == Outcome::Unchanged) return {outcome, Form::typed(e, new_type)};
  // The converted term may carry an annotation of its own, which must be replaced and not wrapped
  // in a second one.
  return {outcome, overwritingly_attach_type(inner.value, new_type)};
}

Result SetConverter::annotated_constant(Form input, ConstValue c, Type type) {
  if (is_set_relation(c) && suits(c, type)) return relation_symbol(input, c, normalize_type(type));
  if (is_set_operation(c)) return operation_symbol(input, c, normalize_type(type));
  if (has_no_symbol(c)) return failure();
  const auto [outcome, new_type] = try_get_rid_of_sets_in_type(type);
  if (outcome == Outcome::Unchanged) return {outcome, input};
  // The input may be an annotated empty application, as `stands_alone` lets through. Only its head
  // goes into the result, so the application is gone.
  const Form constant = input.inner().is_app() ? input.inner().head() : input.inner();
  return {outcome, Form::typed(constant, new_type)};
}

Result SetConverter::with_operands(Form input, const Forms& operands,
                                   const std::optional<Util::Words>& warning,
                                   const Builder& build) {
  const auto [outcome, converted] = convert(operands);
  if (outcome == Outcome::Failure) return failure();
  if (outcome == Outcome::Unchanged && warning) warn(*warning, input);
  // The operator itself is replaced, so the outcome is at least Converted even if no operand
  // changed. After a failure `build` is not run, and so makes no symbol.
  return {std::max(outcome, Outcome::Converted), build(converted)};
}

SetConverter::Builder SetConverter::apply_symbol(ConstValue c) {
  // The symbol is looked up when the builder runs, after the operands have been converted. In a
  // nested union the inner one therefore gets its name first.
  return
      [this, c](const Forms& operands) { return Form::app(symbol(c, operands.size()), operands); };
}

Form SetConverter::symbol(ConstValue c, std::size_t arity, std::string_view gap) {
  const auto fresh = [](std::string_view stem) {
    return Util::fresh_name(fmt::format("{}{}", stem, objset_ident));
  };
  const auto single = [&](std::optional<Ident>& name, std::string_view prefix, Type type) {
    if (!name) name = fresh(prefix);
    return mk_typedvar(*name, type);
  };
  const auto by_arity = [&](arityMap& names, std::string_view stem, Type operand, Type result) {
    // SMT-LIB 2 functions have a fixed number of arguments, so each operand count needs a symbol
    // of its own: `A Un B` and a union of three sets use two names. A later union of two sets
    // finds the first name again.
    if (!names.contains(arity)) names[arity] = fresh(stem);
    return mk_typedvar(names[arity], mk_fun_type(Types(arity, operand), result));
  };
  const auto numbered = [&](std::string_view prefix) {
    // A union of three sets gets the prefix, then `3`, then `gap`. The gap only matters when the
    // name is made; later occurrences reuse that name whatever gap they pass.
    return fmt::format("{}{}{}", prefix, arity, gap);
  };

  const Type set = objPredicateType();
  setSymbolTable& t = table;
  switch (c) {
    // clang-format off
    case EmptysetConst:     return single(t.emptySet, Prefix::emptySet, set);
    case UniversalSetConst: return single(t.universalSet, Prefix::universalSet, set);
    case Elem:     return single(t.memberOf, Prefix::memberOf, memberOfType());
    case Subseteq: return single(t.subsetEq, Prefix::subsetEq, setRelationType());
    case Subset:   return single(t.strictSubset, Prefix::strictSubset, setRelationType());
    case Diff:     return single(t.diff, Prefix::diff, setOperationType());
    case Card:     return single(t.sizeOfSupport, Prefix::sizeOfSupport, sizeOfSupportType());
    case Cardeq:   return single(t.sizeOfSupportIsExactlyConstant, Prefix::sizeIsExactly, sizeConstraintType());
    case Cardleq:  return single(t.sizeOfSupportIsAtMostConstant, Prefix::sizeIsAtMost, sizeConstraintType());
    case Cardgeq:  return single(t.sizeOfSupportIsAtLeastConstant, Prefix::sizeIsAtLeast, sizeConstraintType());
    case Disjoint: return by_arity(t.disjoint, numbered(Prefix::disjoint), set, mk_bool_type());
    case Cup:      return by_arity(t.union_, numbered(Prefix::union_), set, set);
    case Cap:      return by_arity(t.intersection, numbered(Prefix::intersection), set, set);
    // Stands for the constructor when it is not applied. A finite set with given elements is
    // written out as an equality or a lambda term and needs no symbol.
    case FiniteSetConst: return by_arity(t.finiteSet, Prefix::finiteSet, mk_object_type(), set);
    // clang-format on
    default: throw InvalidArgument("no set operator: " + string_of_const(c));
  }
}

Result SetConverter::symbol_for_objects(Form input, ConstValue c, Type element) {
  if (!is_object_type(element)) return {Outcome::PartlyConverted, input};
  // Equality of sets becomes plain equality at predicate type, so it has no entry in the table.
  return {Outcome::Converted,
          c == Seteq ? Form::typed(Form::constant(Eq), setRelationType()) : symbol(c)};
}

Type SetConverter::reconstructed_type(Form t) const {
  // The environment holds the types from before the conversion, so this must be asked about
  // unconverted terms. A converted one would be checked against set types that it no longer has.
  return TypeReconstruct::get_type(list_of_mapVarType(env_), t);
}

bool SetConverter::are_object_sets(const Forms& terms) const {
  // This also holds for an empty list, so callers must deal with missing operands themselves.
  return std::ranges::all_of(terms, [&](Form t) { return is_objset_type(reconstructed_type(t)); });
}

std::optional<Type> SetConverter::deciding_annotation(const Forms& operands) {
  const auto annotated = std::ranges::find_if(operands, &Form::is_typed);
  // The first annotation found speaks for both operands: in `A - (B :: obj set)` it is that of
  // `B`. With three or more operands no annotation decides, and each type is reconstructed.
  if (operands.size() > 2 || annotated == operands.end()) return {};
  return annotated->type();
}

bool SetConverter::are_object_set_operands(const Forms& operands) const {
  const std::optional<Type> type = deciding_annotation(operands);
  return type ? is_objset_type(*type) : are_object_sets(operands);
}

void SetConverter::warn(const Util::Words& message, Form input) {
  Util::voice().warn_unplaced(message_about(message, input));
}

void SetConverter::reject(const Util::Words& message, Form input) {
  // This exception ends the whole conversion. `Outcome::Failure` is the milder answer: it is
  // returned, for sets that are well typed but whose operators have no symbol here.
  throw Failure(message_about(message, input).str());
}

void SetConverter::cannot_handle(Form input) {
  reject(Util::Words("cannot handle the following input: "), input);
}

Type SetConverter::require_set(Type type, const Util::Words& message, Form input) {
  // The type is normalised first because `element_type` recognises only a literal set.
  const std::optional<Type> element = element_type(normalize_type(type));
  if (!element) reject(message, input);
  return *element;
}

}  // namespace vanto::Smt2Translate
