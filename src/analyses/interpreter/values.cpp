/*
 * Implements the operations on run-time values: checked access to the payload, equality, type
 * tests, defaults, set algebra and printing. The conversions go through `expect`, which turns a
 * value of the wrong kind into an `InterpreterFailure` that shows the value. Sets are plain
 * vectors searched element by element, so the set code relies on `==` of `Value` and on vectors
 * without duplicates.
 */
#include "analyses/interpreter/values.h"

#include "ast/ast.h"
#include "form/ml_print_form.h"
#include "form/print_form.h"
#include "form/type_builders.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/overloaded.h"
#include "util/strings.h"

namespace vanto::Interpreter {

using namespace FormUtil;

namespace {

// The reference points into `v`, so it must not outlive that value; the set conversions hand it on
// to their callers.
template <class T>
const T& expect(const Value& v, const char* complaint) {
  if (const T* payload = v.as<T>()) return *payload;
  throw InterpreterFailure(complaint + string_of_value(v));
}

// Comparing the sizes first is sound only for lists without duplicates: [1, 1] against [1] would
// be refused although its elements are all there.
bool all_among(const Values& some, const Values& all) {
  return some.size() <= all.size() &&
         std::ranges::all_of(some, [&](const Value& x) { return Util::contains(all, x); });
}

void require_sets(const char* operation, const Value& a, const Value& b) {
  if (a.as<SValue>() && b.as<SValue>()) return;
  throw InterpreterFailure(fmt::format("{} only operates on sets:\n\t{}\n\t{}", operation,
                                       string_of_value(a), string_of_value(b)));
}

std::string string_of_values(const Values& values, int depth) {
  return Util::join(", ", values, [&](const Value& v) { return string_of_value(v, depth); });
}

std::string string_of_contents(const Object::Contents& contents, int depth) {
  const auto element = [&](const Value& v) { return " " + string_of_value(v, depth) + ";"; };
  const auto field = [&](const NamedValue& f) {
    return fmt::format(" {} :={}", f.name, element(f.value));
  };
  return std::visit(
      Overloaded{
          [&](const ArrayObj& a) { return "[" + Util::join("", a.elements, element) + "]"; },
          [&](const StringObj& s) { return '"' + s.text + '"'; },
          [&](const PlainObj& o) { return "{" + Util::join("", o.fields, field) + "}"; },
      },
      contents);
}

// Contents are printed while `depth` is not negative; below that an object is just its number.
// Since the depth falls with every level, objects that refer to each other in a cycle still print
// in finite text.
std::string string_of_reference(const Object* object, int depth) {
  if (!object) return "null";
  std::string text = fmt::format("h{}", object->hashcode);
  if (depth >= 0) text += " " + string_of_contents(object->contents, depth);
  return object->cls ? fmt::format("({} : {})", text, *object->cls) : text;
}

}  // namespace

bool Value::operator==(const Value& other) const {
  return std::visit(
      Overloaded{
          [](const SValue& a, const SValue& b) {
            // With no duplicates on either side, equal size and inclusion one way already make the
            // sets equal, so {1, 2} equals {2, 1}.
            return a.elements.size() == b.elements.size() && all_among(a.elements, b.elements);
          },
          [](const TValue& a, const TValue& b) { return a.components == b.components; },
          []<class T>(const T& a, const T& b) { return a == b; },
          [](const auto&, const auto&) { return false; },
      },
      *this, other);
}

bool bool_of_value(const Value& v) {
  return expect<BValue>(v, "bool_of_value did not get a boolean: ").truth;
}

std::int64_t int_of_value(const Value& v) {
  return expect<IValue>(v, "int_of_value did not expect ").number;
}

const Values& set_of_value(const Value& v) {
  return expect<SValue>(v, "set_of_value did not get a set: ").elements;
}

Form form_of_value(const Value& v) {
  return expect<SpecVar>(v, "form_of_value did not expect ").form;
}

// The result is the heap object's own vector, not a copy, so writing to it shows through every
// reference to the array. Null is told apart first; a string or plain object is an
// `InterpreterFailure`.
Values& array_of_value(const Value& v) {
  if (v == OValue{}) throw NullPointer();
  Object* object = object_of_value(v);
  if (auto* array = object ? std::get_if<ArrayObj>(&object->contents) : nullptr)
    return array->elements;
  throw InterpreterFailure("array_of_value did not expect " + string_of_value(v));
}

Object* object_of_value(const Value& v) {
  const OValue* reference = v.as<OValue>();
  return reference ? reference->object : nullptr;
}

bool has_type(const Value& v, Ident type_name) {
  if (v.as<BValue>() || v.as<IValue>()) return object_of_type(type_name, v);
  const Object* object = expect<OValue>(v, "get_type: cannot get type of ").object;
  // An object without a class is treated like null and passes for whatever name is asked.
  if (!object || !object->cls) return true;
  debug([&] { return fmt::format("get_type: {} : {}\n", string_of_value(v), *object->cls); });
  return object->cls == type_name || type_name == Ast::root_class_name;
}

// Takes its arguments in the reverse order of `has_type`. An object without a class matches no
// name, because an empty `cls` equals none.
bool object_of_type(Ident type_name, const Value& v) {
  if (v.as<BValue>()) return type_name == "boolean";
  if (v.as<IValue>()) return type_name == "int";
  const Object* object = object_of_value(v);
  return object && object->cls == type_name;
}

Value default_of_type(Type t) {
  if (t == mk_int_type()) return IValue{0};
  if (t == mk_bool_type()) return BValue{false};
  if (t == mk_object_type() || t == mk_string_type()) return OValue{};
  if (is_set_type(t)) return SValue{};
  throw InterpreterFailure("default_of_type did not expect " + MlPrintForm::wr_type(t));
}

Value default_of_field(Type t) {
  debug([&] { return PrintForm::wr_type(t) + "\n"; });
  // A field is typed as a function from objects to its values, so a field of type object to int
  // has the default 0, taken from the second argument.
  if (t.is(TypeArray) && t.args().size() == 2 && t.args()[0] == mk_object_type())
    return default_of_type(t.args()[1]);
  throw InterpreterFailure("default_of_field did not expect " + PrintForm::wr_type(t));
}

// Establishes the absence of duplicates that equality and inclusion count on: 1, 2, 1 becomes {1,
// 2}. The search makes it quadratic in the number of values.
SValue set_of(const Values& values) {
  SValue set;
  for (const Value& v : values)
    if (!Util::contains(set.elements, v)) set.elements.push_back(v);
  return set;
}

bool value_elem(const Value& x, const Value& set) { return Util::contains(set_of_value(set), x); }

bool value_subseteq(const Value& a, const Value& b) {
  require_sets("value_subseteq", a, b);
  return all_among(set_of_value(a), set_of_value(b));
}

bool value_subset(const Value& a, const Value& b) {
  require_sets("value_subset", a, b);
  // Given inclusion, a smaller size means that some element of `b` is missing from `a`, which
  // makes the subset proper.
  return set_of_value(a).size() < set_of_value(b).size() && value_subseteq(a, b);
}

Value value_union(const Value& a, const Value& b) {
  const Values &left = set_of_value(a), &right = set_of_value(b);
  // Adding just those elements of `right` that `left` lacks keeps the result free of duplicates:
  // {1, 2} and {2, 3} give {1, 2, 3}.
  return SValue{Util::concat(left, Util::difference(right, left))};
}

Value value_inter(const Value& a, const Value& b) {
  const Values &left = set_of_value(a), &right = set_of_value(b);
  return SValue{Util::intersect(right, left)};
}

Value value_diff(const Value& a, const Value& b) {
  const Values &left = set_of_value(a), &right = set_of_value(b);
  return SValue{Util::difference(left, right)};
}

// Each object, set or tuple uses up one level. At the default depth of 1 an object shows its
// fields, while the objects in those fields appear by number only.
std::string string_of_value(const Value& v, int depth) {
  const int below = depth - 1;
  return std::visit(
      Overloaded{
          [](SpecVar s) { return "(SpecVar " + PrintForm::wr_form(s.form) + ")"; },
          [](BValue b) { return fmt::format("(BValue {})", b.truth); },
          [](IValue i) { return fmt::format("(IValue {})", i.number); },
          [&](OValue o) { return "(OValue " + string_of_reference(o.object, below) + ")"; },
          [&](const SValue& s) { return "(SValue {" + string_of_values(s.elements, below) + "})"; },
          [&](const TValue& t) {
            return "(TValue (" + string_of_values(t.components, below) + "))";
          },
      },
      v);
}

}  // namespace vanto::Interpreter
