/*
 * Gathers declarations and definitions from the whole program, answers questions about who owns or
 * exposes a variable, and turns declared types into initial escape types. The type functions build
 * on one another: those for locals and fields choose the declared type, and the recursive ones
 * below them take it apart. The given state is attached to objects and arrays, while integers and
 * booleans are primitive in any state. `mk_public_context` uses this to describe a call from
 * outside.
 */
#include "analyses/instantiation/declarations.h"

#include <unordered_set>

#include "ast/lookup.h"
#include "form/ml_print_form.h"
#include "form/print_form.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "util/lists.h"

namespace vanto::Static {

using namespace Ast;
using namespace AstUtil;
using namespace FormUtil;

namespace {

auto first_of_each_name(const auto& items) {
  std::unordered_set<Ident> seen;
  // `insert` reports true just for a name not seen before, so the earliest item of each name is
  // kept and the order stays.
  return Util::filter(items, [&](const auto& item) { return seen.insert(item.name).second; });
}

}  // namespace

VarDecls collect_all_fields(const Program& program) {
  VarDecls all;
  // Implementations go first, so their declaration wins over one of the same name in a
  // specification.
  for (const ImplModule& impl : program.impls) Util::append(all, impl.vars);
  for (const SpecModule& spec : program.specs) Util::append(all, spec.vars);
  return first_of_each_name(all);
}

Definitions collect_all_vardefs(const Program& program) {
  Definitions all;
  for (const ImplModule& impl : program.impls)
    Util::append(all, Util::concat(impl.vardefs, impl.constdefs));
  for (const SpecModule& spec : program.specs)
    Util::append(all, Util::concat(spec.constdefs, spec.vardefs));
  // Duplicates are dropped before the types are reconstructed, so that work is done just for
  // definitions that are kept.
  return Util::map(first_of_each_name(all), [](Definition definition) {
    definition.formula = TypeReconstruct::reconstruct_types({}, definition.formula).form;
    return definition;
  });
}

Ident mname_of_field(const VarDecl& decl) {
  if (const std::optional<Ident> module = module_of(decl.name)) return *module;
  throw Failure("Field name " + decl.name.str() + " has incorrect format\n");
}

bool is_public_var_decl(const Program& program, const VarDecl& decl) {
  const SpecModule* spec = find_sm(mname_of_field(decl), program);
  // A class without a specification has no public variables by this test.
  return spec && find_var(decl.name, spec->vars);
}

bool is_owned_by(const Program& program, Ident module, const VarDecl& decl) {
  // An owner on the variable itself overrides that of its class: if the variable names A and the
  // class names B, only A owns it.
  if (decl.owner) return decl.owner == module;
  const ImplModule* impl = find_im(mname_of_field(decl), program);
  return impl && impl->owner == module;
}

bool is_valid_class(const Program& program, Ident name) {
  return find_im(name, program) || find_sm(name, program);
}

bool has_result(const ProcHeader& header) { return header.result_type != mk_unit_type(); }

EscType initial_value_of_type(Tval state, Type type) {
  const auto recur = [&](Type part) { return initial_value_of_type(state, part); };
  if (is_int_type(type) || is_bool_type(type)) return EscType::primitive();
  if (is_object_type(type)) return EscType::object(state);
  // The state is passed down unchanged to every part. With `Esc`, a pair of an integer and an
  // object becomes a tuple of a primitive and an escaped object.
  if (is_set_type(type) && type.args().size() == 1) return EscType::set(recur(type.args()[0]));
  if (type.is(TypeKind::Prod)) return EscType::tuple(Util::map(type.args(), recur));
  if (type.is(TypeKind::Fun)) {
    const EscTypes parameters = Util::map(type.args(), recur);
    return unapply_lambda_type(parameters, recur(type.result()));
  }
  throw Failure("Unrecognized typeForm: " + MlPrintForm::wr_type(type) + "\n");
}

EscType esc_type_of_array_type(const Program& program, const ArrayType& type, Tval state) {
  // Each level of nesting wraps one more array around the base: an `int` base with nesting 1 gives
  // an array of primitives, all arrays in the same state.
  if (type.nesting > 0) {
    return EscType::array(state,
                          esc_type_of_array_type(program, {type.base, type.nesting - 1}, state));
  }
  if (type.base == "int" || type.base == "boolean") return EscType::primitive();
  if (is_valid_class(program, type.base)) return EscType::object(state);
  throw Failure("Unrecognized base type: " + type.base.str() + "\n");
}

EscType initial_value_of_type(const Program& program, const std::optional<ArrayType>& array_base,
                              Tval state, Type type) {
  if (!array_base) return initial_value_of_type(state, type);
  // `array_base` describes the elements, so one more array goes around it, and `type` is not
  // consulted. An `int` base with nesting 0 thus gives an array of primitives.
  return EscType::array(state, esc_type_of_array_type(program, *array_base, state));
}

EscType initial_value_of_local(const Program& program, Tval state, const VarDecl& decl) {
  return initial_value_of_type(program, decl.array_base, state, decl.type);
}

EscType initial_value_of_field(const Program& program, const VarDecl& decl, Tval state) {
  // An instance field is a function from objects, and what counts is the type of its values. That
  // type is extracted even when there is an array base, so a field of another shape throws in
  // either case.
  return initial_value_of_type(program, decl.array_base, state,
                               decl.field ? get_field_type(decl) : decl.type);
}

Type get_field_type(const VarDecl& decl) {
  const Types& args = decl.type.args();
  // For a field of type obj => int this gives int.
  if (decl.type.is(TypeArray) && args.size() == 2 && is_object_type(args[0])) return args[1];
  throw Failure("Unexpected type: " + PrintForm::wr_type(decl.type) + "\n");
}

Context mk_public_context(const Program& program, const ProcDef& proc) {
  const ProcHeader& header = proc.header;
  Context context;
  // Without a result type the result stays empty, which callers must check before reading it.
  if (has_result(header))
    context.result = initial_value_of_local(program, Tval::Ret, mk_result_vd(header));
  // The arguments follow the order of the formals, as calls and summaries are matched by position.
  for (const VarDecl& formal : header.formals)
    context.args.push_back(initial_value_of_local(program, Tval::Esc, formal));
  return context;
}

}  // namespace vanto::Static
