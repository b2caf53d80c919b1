/*
 * Resolves the names in a method body and converts assignments to them. Reading starts at c_name
 * and writing at c_assign; both split a dotted name from the right and ask qualifying_class
 * whether its first part is a class or a variable. Loads and stores of fields meet in field_of,
 * which finds the field from the static type of the object. What cannot be resolved ends in
 * leave_out or leave_out_in_method, neither of which returns.
 */
#include <algorithm>

#include "jast/from_java/body_converter.h"
#include "jast/jast_util.h"
#include "java/pretty.h"
#include "util/format.h"
#include "util/messages.h"

namespace vanto::Javajast {

using namespace Syntax;
using JastUtil::find_field;
using JastUtil::find_static_var;
using JastUtil::find_var;
using Value = Jast::SimpleValue;

// Drops the last part, so `a.b.c` gives `a.b`. The name must not be empty; the callers here pass
// at least two parts.
static Name qualifier(const Name& name) { return {name.begin(), name.end() - 1}; }

void BodyConverter::declare_local(const Jast::VarDecl& var) {
  // Locals of one name in different blocks become one variable, which can have only one type.
  const auto earlier = std::ranges::find(locals_, var.name, &Jast::VarDecl::name);
  if (earlier != locals_.end()) {
    // Two loops that each declare `int i` share one variable, while `int i` in one and `boolean i`
    // in the other are left out.
    if (to_string(earlier->type) != to_string(var.type))
      leave_out_in_method("Local variable {} is declared as {} and as {}; rename one", var.name,
                          Util::Quote(to_string(earlier->type)), Util::Quote(to_string(var.type)));
    // Erasing first keeps one entry per name in locals_. scope_ is only added to here.
    locals_.erase(earlier);
  }
  locals_.push_back(var);
  scope_.push_back(var);
}

// Null if no local of that name is in scope. Otherwise the result points into scope_, so do not
// keep it across a declaration.
const Jast::VarDecl* BodyConverter::local_in_scope(Ident name) const {
  return find_var(scope_, name);
}

const Jast::ClassDecl* BodyConverter::qualifying_class(Ident name) const {
  // Java takes a variable before a class of that name, also a field that the class inherits. The
  // simple name of an inherited field is then refused, rather than taken for the class.
  const auto declares = [&](const Jast::ClassDecl* cls) {
    return find_field(*cls, name) || find_static_var(*cls, name);
  };
  // The whole ancestry is searched, not just class_: with an inherited field `Node`, `Node.next`
  // must not be read as a static field of a class `Node`.
  const bool is_variable =
      local_in_scope(name) || find_var(method_.formals, name) ||
      std::ranges::any_of(JastUtil::known_ancestry(program_, class_), declares);
  // Null means either a variable or no such class. Callers then treat the name as an object, and
  // c_simple_name reports it if it is unknown.
  return is_variable ? nullptr : JastUtil::get_class(program_, name);
}

// `use` is the first half of the message and should read well before "but".
const Jast::ClassDecl& BodyConverter::class_named(Ident name, const Util::Words& use) const {
  if (const auto* cls = JastUtil::get_class(program_, name)) return *cls;
  leave_out_in_method("{}, but {} {}", use, name,
                      JastUtil::get_interface(program_, name)
                          ? Util::Words("is an interface")
                          : Util::Words("is not a class of the program"));
}

Jast::FieldRef BodyConverter::field_of(const Value& object, Ident field) const {
  const Jast::ClassDecl& cls =
      class_named(JastUtil::get_simpval_typ_name(object),
                  Util::Words("the field {} of {} is named", field,
                              a_value_of(JastUtil::get_simpval_typ(object))));
  if (auto found = JastUtil::get_field(program_, cls, field)) return *std::move(found);
  const Util::Words problem("jastUtil.get_field: Could not find field {} in class {}", field,
                            cls.name);
  // For a static `total` of class Counter, reading `c.total` gets the advice to write
  // `Counter.total`.
  if (JastUtil::find_static_var(cls, field))
    leave_out("{}; the static field is read through an object: write {}.{}", problem, cls.name,
              field);
  leave_out(problem);
}

Value BodyConverter::load_field(const Value& object, Ident name) {
  const Jast::FieldRef field = field_of(object, name);
  // The result is a simple value again, so it can serve as the object of the next load.
  return computed(field.var.type, Jast::FieldLoad{object, field});
}

Value BodyConverter::c_name(const Name& name) {
  if (name.empty()) leave_out_in_method("Empty name!");
  const Ident last = name.back().text;
  if (name.size() == 1) return c_simple_name(last);
  const Jast::ClassDecl* cls = name.size() == 2 ? qualifying_class(name[0].text) : nullptr;
  // For `a.b.c` with a variable `a`, this recurses to `a.b` and then to `a`, and loads `b` and
  // then `c` on the way back. If `a` is a class, the recursion stops at its static field `b`, from
  // which `c` is loaded.
  if (!cls) return load_field(c_name(qualifier(name)), last);
  if (const auto* var = find_static_var(*cls, last)) return Jast::Lval{*var, cls->name};
  leave_out_in_method("Could not find static variable {} in class {}", last, cls->name);
}

Value BodyConverter::c_simple_name(Ident name) {
  if (name == Jast::this_name) return Jast::this_val(class_.name);
  // The order follows Java's scoping: locals and formals hide the fields of their name, so they
  // must be tried before them.
  if (const auto* var = local_in_scope(name)) return Jast::Lval{*var};
  if (const auto* var = find_var(method_.formals, name)) return Jast::VarValue{*var};
  if (find_field(class_, name)) return load_field(Jast::this_val(class_.name), name);
  if (const auto* var = find_static_var(class_, name)) return Jast::Lval{*var, class_.name};
  leave_out_in_method("Unknown non-dotted variable or classname {}", name);
}

void BodyConverter::c_assign(const Expr& left, const Expr& right) {
  if (const auto* name = std::get_if<Name>(&left)) return assign_name(*name, right);
  if (const auto* dot = std::get_if<Dot>(&left))
    return assign_field(*dot->object, dot->member.text, right);
  if (const auto* element = std::get_if<ArrayAccess>(&left)) {
    // The three operands are converted together and listed in Java's order of evaluation: array,
    // index, stored value.
    const auto values = c_operands({&*element->array, &*element->index, &right});
    expect_index(values[1]);
    // Without a usable element type no store is emitted, though the operands have been converted
    // by then.
    if (!check_element_type(values[0])) return;
    // The stored value can be compared with an element type only if the static type is an array.
    if (const Typ array = JastUtil::get_simpval_typ(values[0]); array.is_array())
      expect(values[2], array.element(), Util::Words("the value stored in an array"),
             Util::Words("its elements are each {}", a_value_of(array.element())));
    return emit(Jast::ArrayAssign{values[0], values[1], values[2]});
  }
  // Only a name, a field access and an array element can be assigned; anything else ends here.
  Util::voice().amsg(
      fmt::format("Unexpected left-hand side, an l-value expected but got {}\n(in method {})\n",
                  Pretty::print_expr(left), method_.name));
  leave_out("unexpected left-hand side");
}

void BodyConverter::assign_name(const Name& name, const Expr& right) {
  const Ident last = name.back().text;
  if (name.size() == 1) return assign_simple_name(last, c_exp(right));
  const Jast::ClassDecl* cls = name.size() == 2 ? qualifying_class(name[0].text) : nullptr;
  // The qualifier goes on unconverted, so that assign_field can convert it together with the right
  // side. For `p.next.val = e` that means loading `p.next`, converting `e`, then storing in `val`.
  if (!cls) return assign_field(qualifier(name), last, right);
  const Value value = c_exp(right);
  const Jast::VarDecl* var = find_static_var(*cls, last);
  if (!var)
    leave_out("jastUtil.qasgn: Could not find static variable{}", Util::Quote(to_string(name)));
  expect_stored(value, *var, Util::Words("{}", Ident(to_string(name))));
  // The class name beside the variable marks the target as a static field; a local is assigned
  // without one.
  emit(Jast::Assign{{*var, cls->name}, value});
}

void BodyConverter::assign_simple_name(Ident name, const Value& value) {
  const Util::Words named("{}", name);
  if (const auto* var = local_in_scope(name)) {
    expect_stored(value, *var, named);
    return emit(Jast::Assign{{*var}, value});
  }
  // A formal parameter stands for the value of the call in the contract, so it cannot be
  // assigned; and it hides the field of its name.
  if (find_var(method_.formals, name))
    leave_out("the parameter '{}' of {}.{} is assigned; assign a local copy instead", name,
              class_.name, method_.name);
  // Static fields come before instance fields here and after them in c_simple_name. Both orders
  // give the same result, as Java allows a class only one field of a name.
  if (const auto* var = find_static_var(class_, name)) {
    expect_stored(value, *var, named);
    return emit(Jast::Assign{{*var, class_.name}, value});
  }
  if (const auto field = find_field(class_, name)) {
    expect_stored(value, field->var, named);
    // A simple name of an instance field means the field of `this`.
    return emit(Jast::FieldAssign{Jast::this_val(class_.name), *field, value});
  }
  leave_out("Unknown assignable variable '{}' in a method of class {}", name, class_.name);
}

void BodyConverter::assign_field(const Expr& object, Ident field, const Expr& right) {
  const auto values = c_operands({&object, &right});
  // The field is looked up after the conversion, because field_of needs the type of the converted
  // object.
  const Jast::FieldRef ref = field_of(values[0], field);
  expect_stored(values[1], ref.var, Util::Words("{}.{}", ref.class_name, field));
  emit(Jast::FieldAssign{values[0], ref, values[1]});
}

}  // namespace vanto::Javajast
