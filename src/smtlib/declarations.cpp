// The declarations of null and of the array operators, which the solvers see as uninterpreted.
#include "form/builders.h"
#include "form/match.h"
#include "form/ml_print_form.h"
#include "form/print_form.h"
#include "form/type_builders.h"
#include "form/walk.h"
#include "smtlib/translate.h"
#include "util/debug.h"
#include "util/errors.h"
#include "util/format.h"

namespace vanto::SmtTranslate {

using namespace FormUtil;

namespace {

constexpr auto debug_id = Debug::register_debug_module("SmtTranslate");

// An array state is a function by type, but the array operators take it as an argument, so it
// needs a first-order sort.
Type array_state_sort() { return Type::defined("globalArrayObj"); }

void declare(TypeEnv& env, Ident x, Type type) {
  // The first declaration of a name wins; replacing one takes `redeclare`, which erases the old
  // entry beforehand.
  if (lookup_type(env, x)) return;
  Debug::debug_msg(debug_id,
                   [&] { return fmt::format("declare: {} : {}\n", x, PrintForm::wr_type(type)); });
  env.insert(env.begin(), {x, type});
}

void redeclare(TypeEnv& env, Ident x, Type type) {
  std::erase_if(env, [&](const TypedIdent& entry) { return entry.name == x; });
  declare(env, x, type);
}

TypedIdent array_operator(ConstValue op, Type element) {
  const Type state = array_state_sort(), object = mk_object_type(), index = mk_int_type();
  if (op == ArrayRead) return {array_read_symbol, mk_fun_type({state, object, index}, element)};
  return {array_write_symbol, mk_fun_type({state, object, index, element}, state)};
}

/// Nothing if the state has its own sort already.
std::optional<Type> get_elem_type(const TypeEnv& env, Ident state) {
  const std::optional<Type> type = lookup_type(env, state);
  if (!type) throw Failure(fmt::format("get_type could not find type for {}\n", state));
  // A state of type `obj => int => t` has `t` left after two arguments.
  const std::optional<Type> element = type_after_args(*type, 2);
  if (!element)
    Debug::debug_msg(debug_id,
                     [&] { return "get_elem_type: " + MlPrintForm::wr_type(*type) + "\n"; });
  return element;
}

void declare_array_access(TypeEnv& env, ConstValue op, const Forms& args) {
  // The state is missing or a compound term, such as another array write, so no element type is
  // looked up. Objects are assumed, and `declare` leaves an operator that already has a type
  // alone.
  if (args.empty() || !args[0].is_var()) {
    const auto [name, type] = array_operator(op, mk_object_type());
    return declare(env, name, type);
  }
  const Ident state = args[0].name();
  // The element type must be read before the state is redeclared below, which erases it.
  // `redeclare` also replaces an operator that got its type from the fallback above.
  if (const std::optional<Type> element = get_elem_type(env, state)) {
    const auto [name, type] = array_operator(op, *element);
    redeclare(env, name, type);
  }
  redeclare(env, state, array_state_sort());
}

void collect(TypeEnv& env, Form f) {
  if (f.is_typed()) throw Failure("process_formula: can't handle " + PrintForm::wr_form(f));
  if (f.is_const(NullConst)) declare(env, null_symbol, mk_object_type());
  if (f.op() == ArrayRead || f.op() == ArrayWrite) declare_array_access(env, f.op(), f.args());
  for_each_child(f, [&](Form child) { collect(env, child); });
}

}  // namespace

TypeEnv process_formula(TypeEnv env, Form f) {
  collect(env, f);
  return env;
}

TypeEnv process_assumptions(TypeEnv env, const Forms& fs) {
  // One environment passes through all the formulas, so what one declares is seen by the next.
  for (Form f : fs) collect(env, f);
  return env;
}

}  // namespace vanto::SmtTranslate
