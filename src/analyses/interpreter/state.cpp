/*
 * Keeps the memory of a run: heap objects, global variables, and a stack of frames that each have
 * local variables and a log of overwritten values. Changes to globals, fields and array elements
 * go through `overwrite`, which logs the previous value in the top frame; reads of the old state
 * consult that log and fall back on the current value. Each call needs `enter` before it and
 * `leave` after it, which passes its log on to the caller. Objects are numbered as they are
 * created, and the number tells whether an object is older than a frame.
 */
#include "analyses/interpreter/state.h"

#include "ast/definitions.h"
#include "ast/lookup.h"
#include "ast/print_ast.h"
#include "form/builders.h"
#include "form/old_state.h"
#include "form/type_reconstruct.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::Interpreter {

using namespace FormUtil;

namespace {

/// Counts through all runs, so that no two objects ever print alike.
std::int64_t last_hashcode = 0;

// Gives null for the null reference and for an object whose contents are not plain, such as an
// array.
std::vector<NamedValue>* fields_of(const Value& v) {
  Object* object = object_of_value(v);
  auto* plain = object ? std::get_if<PlainObj>(&object->contents) : nullptr;
  return plain ? &plain->fields : nullptr;
}

// The pointer leads into the object's own list of fields, so it goes stale once that list is
// reordered.
NamedValue* find_binding(Ident field, const Value& object) {
  auto* fields = fields_of(object);
  if (!fields) return nullptr;
  const auto it = std::ranges::find(*fields, field, &NamedValue::name);
  return it == fields->end() ? nullptr : &*it;
}

// Gives a reference to the element itself, so that `write_array` can change it in place. The index
// is tested while still signed, before the cast could turn a negative one into a huge one.
Value& element_at(const Value& array, std::int64_t index) {
  Values& elements = array_of_value(array);
  if (index < 0 || index >= std::ssize(elements)) {
    throw InterpreterFailure(
        fmt::format("index {} is out of bounds for length {}\n", index, elements.size()));
  }
  return elements[static_cast<std::size_t>(index)];
}

}  // namespace

ExecState::ExecState(const Ast::Program& program)
    : program_(program), definitions_(Vcgen::all_definitions(program)) {
  const auto collect_fields = [&](const Ast::VarDecls& decls) {
    for (const Ast::VarDecl& decl : decls) {
      if (decl.field && fields_.insert_or_assign(decl.name, &decl).second)
        field_names_.push_back(decl.name);
    }
  };
  // Specifications come second and replace the declaration of a field that an implementation also
  // declares; its name is still listed only once.
  for (const Ast::ImplModule& module : program.impls) collect_fields(module.vars);
  for (const Ast::SpecModule& module : program.specs) collect_fields(module.vars);
  // The bottom frame, in which the main procedure runs.
  enter();
}

const Ast::VarDecl* ExecState::find_field(Ident name) const {
  const auto it = fields_.find(name);
  return it == fields_.end() ? nullptr : it->second;
}

Form ExecState::get_spec_var_formula(Ident name) const {
  const Ast::Definition* definition = AstUtil::find_definition(name, definitions_);
  if (!definition) throw Undefined(name);
  return definition->formula;
}

// Reconstruction is done once per formula, since loops and repeated calls evaluate the same ones
// again.
Form ExecState::with_types(Form f) {
  auto it = typed_.find(f);
  if (it == typed_.end())
    it = typed_.emplace(f, TypeReconstruct::reconstruct_types({}, f).form).first;
  return it->second;
}

void ExecState::enter() {
  // Interpreted calls also nest on the native stack, so runaway recursion has to end here as a
  // failure that can be reported.
  if (stack_.size() >= max_depth)
    throw InterpreterFailure(fmt::format("calls are nested more than {} deep\n", max_depth));
  // Objects numbered up to this mark are old for the frame. If the last number is 7 on entry,
  // object 7 is old and the next one created, 8, is new.
  stack_.push_back({.last_old_object = last_hashcode});
}

void ExecState::leave() {
  // The bottom frame is never popped: there must be a caller to receive the log.
  assert(stack_.size() >= 2);
  stack_[stack_.size() - 2].store.merge(store());
  stack_.pop_back();
}

std::string ExecState::string_of_store_stack() const {
  std::string text = "STORE STACK:\n";
  for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) text += it->store.to_string();
  return text;
}

void ExecState::bind_local(Ident name, Value value) {
  stack_.back().variables.insert_or_assign(name, std::move(value));
}

void ExecState::bind_global(Ident name, Value value) {
  globals_.insert_or_assign(name, std::move(value));
}

// Locals hide globals of the same name. Only the top frame is searched, so a callee cannot see its
// caller's locals.
const Value& ExecState::variable(Ident name) const {
  for (const Variables* variables : {&stack_.back().variables, &globals_})
    if (const auto it = variables->find(name); it != variables->end()) return it->second;
  throw Undefined(name);
}

void ExecState::assign(Ident name, Value value) {
  // The result may be assigned without having been bound before; any other name must already be a
  // local or a global. Changes to locals are not logged.
  if (stack_.back().variables.contains(name) || name == Ast::result_name) {
    debug([&] { return fmt::format("assign: {} := {}\n\n", name, string_of_value(value)); });
    return bind_local(name, std::move(value));
  }
  const auto global = globals_.find(name);
  if (global == globals_.end()) throw Undefined(name);
  if (global->second == value) return;
  debug([&] { return fmt::format("assign global: {} := {}\n\n", name, string_of_value(value)); });
  overwrite(static_addr(name), global->second, std::move(value));
}

void ExecState::overwrite(const StoreAddr& address, Value& cell, Value value) {
  if (cell == value) return;
  // The old value has to be logged before the next line replaces it.
  stack_.back().store.put(address, cell);
  cell = std::move(value);
}

// References point straight into `heap_`, so its elements must keep their addresses as it grows.
OValue ExecState::new_object(Object::Contents contents, std::optional<Ident> cls) {
  heap_.push_back({std::move(contents), cls, ++last_hashcode});
  return {&heap_.back()};
}

// Newest first, with null at the end. Objects without a class are left out.
Values ExecState::alloc_objs() const {
  Values objects;
  for (auto it = heap_.rbegin(); it != heap_.rend(); ++it)
    if (it->cls) objects.push_back(OValue{const_cast<Object*>(&*it)});
  objects.push_back(OValue{});
  return objects;
}

Values ExecState::old_alloc_objs() const {
  return Util::filter(alloc_objs(), [&](const Value& v) { return in_old_alloc_objs(v); });
}

// Null counts as allocated; a value that is not a reference does not.
bool ExecState::in_alloc_objs(const Value& v) const {
  const OValue* reference = v.as<OValue>();
  return reference && (!reference->object || reference->object->cls);
}

bool ExecState::in_old_alloc_objs(const Value& v) const {
  const Object* object = object_of_value(v);
  return in_alloc_objs(v) && (!object || object->hashcode <= stack_.back().last_old_object);
}

Value ExecState::get_default_field_value(Ident field) const {
  if (const Ast::VarDecl* decl = find_field(field)) return default_of_field(decl->type);
  // Lists all known fields before failing, to help find a misspelt or missing name.
  Util::Voice& voice = Util::voice();
  voice.amsg("FIELDS:\n");
  for (Ident name : field_names_)
    voice.amsg(fmt::format("{} := {}\n", name, PrintAst::pr_var_decl(*find_field(name))));
  throw InterpreterFailure("get_default_field_value could not find " + field.str());
}

// An object that lacks the field gives the default for its type, and so does null for fields other
// than the array length. The length of an array is not stored but taken from its elements.
Value ExecState::read_field(Ident field, const Value& object) const {
  if (const NamedValue* binding = find_binding(field, object)) return binding->value;
  if (field == array_length_name && object_of_type(array_class_name, object) && !fields_of(object))
    return IValue{std::ssize(array_of_value(object))};
  return get_default_field_value(field);
}

Value ExecState::read_possibly_old_field(Ident field, const Value& object) const {
  if (!is_oldname(field)) return read_field(field, object);
  const Ident current = unoldname(field);
  // No entry means that the field has not changed since the frame was entered, so its current
  // value is also the old one. If it was 3 on entry and is now 5, the log supplies 3.
  const Value* logged = store().fetch(field_addr(object_of_value(object), current));
  return logged ? *logged : read_field(current, object);
}

void ExecState::write_field(Ident field, const Value& object, Value value) {
  debug([&] {
    return fmt::format("write_field: write field {} of {} with value {}\n\n", field,
                       string_of_value(object), string_of_value(value));
  });
  // Unlike a read, a write through null is an error, and so is a write to a field that the object
  // does not have.
  if (object == OValue{}) throw NullPointer();
  NamedValue* binding = find_binding(field, object);
  if (!binding) {
    throw InterpreterFailure(
        fmt::format("write_field: {} not found in {}", field, string_of_value(object)));
  }
  if (binding->value != value) {
    overwrite(field_addr(object_of_value(object), field), binding->value, std::move(value));
    // Moves the field just written to the front: writing `c` in `a, b, c` leaves `c, a, b`. This
    // must follow the overwrite, as `binding` then points at a different field.
    std::rotate(fields_of(object)->data(), binding, binding + 1);
  }
  debug([&] { return "Result of write is:\n\t" + string_of_value(object) + "\n"; });
}

Value ExecState::read_array(const Value& array, const Value& index) const {
  const std::int64_t i = int_of_value(index);
  // Reading through a null array gives null instead of an error, whatever the index.
  if (array == OValue{}) return OValue{};
  const Value& element = element_at(array, i);
  debug([&] {
    return fmt::format("read_array : {}[{}] = {}\n\n", string_of_value(array),
                       string_of_value(index), string_of_value(element));
  });
  return element;
}

// As for fields, an element without a log entry is read from the current array.
Value ExecState::read_old_array(const Value& array, const Value& index) const {
  const Value* logged = store().fetch(array_addr(object_of_value(array), int_of_value(index)));
  return logged ? *logged : read_array(array, index);
}

void ExecState::write_array(const Value& array, const Value& index, Value value) {
  debug([&] {
    return fmt::format("write_array : {}[{}] := {}\n\n", string_of_value(array),
                       string_of_value(index), string_of_value(value));
  });
  const std::int64_t i = int_of_value(index);
  // Writing the value that is already there leaves no entry in the log.
  overwrite(array_addr(object_of_value(array), i), element_at(array, i), std::move(value));
}

}  // namespace vanto::Interpreter
