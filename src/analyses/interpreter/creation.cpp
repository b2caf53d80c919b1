/*
 * Computes the starting values of globals, parameters, locals, objects and arrays, and stores them
 * through the state. What has a definition is stored as its formula, to be evaluated when it is
 * read; anything else gets a value at once, from its initializer or from the default of its type.
 * Objects and arrays are completed first, then registered with `new_object`, and only then
 * assigned to the target.
 */
#include "analyses/interpreter/creation.h"

#include "analyses/interpreter/evaluation.h"
#include "ast/lookup.h"
#include "ast/print_ast.h"
#include "form/builders.h"
#include "form/free_variables.h"
#include "form/print_form.h"
#include "util/format.h"
#include "util/lists.h"

namespace vanto::Interpreter {

using namespace Ast;

namespace {

/// Keeps a mistaken size from taking all memory.
constexpr std::int64_t max_array_length = 1 << 24;

Value announced(const char* what, Ident name, Value value) {
  debug([&] { return fmt::format("{}: {} := {}\n", what, name, string_of_value(value)); });
  return value;
}

Value initial_global(ExecState& state, const VarDecl& decl) {
  if (is_defined_var(decl))
    return announced("specvar init", decl.name, SpecVar{state.get_spec_var_formula(decl.name)});
  // An initializer is evaluated right here, so it sees the globals bound before it but not those
  // declared later.
  return announced("initializing", decl.name,
                   decl.init ? evaluate(state, decl.init->formula) : default_of_type(decl.type));
}

void instantiate_globals(ExecState& state, const VarDecls& decls) {
  debug("\ncreate_globals\n");
  for (const VarDecl& decl : decls)
    if (!decl.field && !state.has_global(decl.name))
      state.bind_global(decl.name, initial_global(state, decl));
}

/// The initial value of a field is a constant function of the object.
Form remove_top_lambda(Form f) {
  if (!f.is_binder(Lambda))
    throw InterpreterFailure("remove_top_lambda: can't find lambda " + PrintForm::wr_form(f));
  // The object is still being built when its fields get their values, so a body that mentions it
  // could not be evaluated. A lambda over `this` with the body 0 gives 0.
  if (FormUtil::contains_any_var(f.body(), f.vars()))
    throw InterpreterFailure("remove_top_lambda: bound variables in " + PrintForm::wr_form(f));
  return f.body();
}

NamedValue field_of_vd(ExecState& state, const VarDecl& decl) {
  debug([&] { return "field_of_vd: " + PrintAst::pr_var_decl(decl) + "\n"; });
  // The formula keeps its lambda here, as a read of the field applies it to the object.
  if (is_defined_var(decl)) return {decl.name, SpecVar{state.get_spec_var_formula(decl.name)}};
  return {decl.name, decl.init ? evaluate(state, remove_top_lambda(decl.init->formula))
                               : default_of_field(decl.type)};
}

// Any name other than the two primitive types is taken for a reference, which starts as null.
Value default_element(Ident element_type) {
  if (element_type == "int") return IValue{0};
  if (element_type == "boolean") return BValue{false};
  return OValue{};
}

}  // namespace

void instantiate_classes(ExecState& state) {
  // Implementations go first, so their declaration counts where a specification declares the same
  // global.
  for (const ImplModule& module : state.program().impls) instantiate_globals(state, module.vars);
  for (const SpecModule& module : state.program().specs) instantiate_globals(state, module.vars);
}

void instantiate_formals(ExecState& state, const ProcDef& proc, const Values& arguments) {
  const VarDecls& formals = proc.header.formals;
  // The loop below indexes the arguments by parameter, so the counts must agree before it starts.
  if (formals.size() != arguments.size()) {
    throw InterpreterFailure(
        fmt::format("{} arguments for {} parameters\n", arguments.size(), formals.size()));
  }
  for (std::size_t i = 0; i < formals.size(); ++i) {
    debug([&] { return "\nmake_assign: " + PrintAst::pr_var_decl(formals[i]) + "\n"; });
    state.bind_local(formals[i].name, arguments[i]);
  }
}

void instantiate_locals(ExecState& state, const ProcDef& proc) {
  // Defined locals are passed over; the definitions of the procedure are bound as formulas below.
  for (const VarDecl& decl : proc.locals)
    if (!is_defined_var(decl))
      state.bind_local(decl.name, announced("initializing", decl.name, default_of_type(decl.type)));
  for (const Definition& def : proc.vardefs) state.bind_local(def.name, SpecVar{def.formula});
}

void allocate(ExecState& state, const Alloc& alloc) {
  const VarDecls& private_view = AstUtil::must_find_im(alloc.class_name, state.program()).vars;
  const VarDecls& public_view = AstUtil::must_find_sm(alloc.class_name, state.program()).vars;
  PlainObj object;
  // A field that both views declare is left to the public one, so it enters the object once.
  for (const VarDecl& decl : private_view)
    if (decl.field && !AstUtil::find_var(decl.name, public_view))
      object.fields.push_back(field_of_vd(state, decl));
  for (const VarDecl& decl : public_view)
    if (decl.field) object.fields.push_back(field_of_vd(state, decl));
  state.assign(alloc.target.name, state.new_object(std::move(object), alloc.class_name));
}

void allocate_array(ExecState& state, const ArrayAlloc& alloc) {
  if (alloc.dimensions.size() != 1) {
    throw InterpreterFailure(fmt::format("allocate_array: cannot handle arrays of {} dimensions",
                                         alloc.dimensions.size()));
  }
  const std::int64_t length = int_of_value(evaluate(state, alloc.dimensions.front()));
  // This must come before the cast, which would turn a length of -1 into a huge unsigned number.
  // Zero is allowed, and so is the maximum of 16777216 itself.
  if (length < 0 || length > max_array_length)
    throw InterpreterFailure(fmt::format("allocate_array: cannot make {} elements\n", length));
  ArrayObj array{Values(static_cast<std::size_t>(length), default_element(alloc.element_type))};
  state.assign(alloc.target.name, state.new_object(std::move(array), FormUtil::array_class_name));
}

}  // namespace vanto::Interpreter
