#include "jast/from_java/types.h"

#include <algorithm>
#include <string_view>

#include "jast/from_java/inheritance.h"
#include "jast/jast_util.h"
#include "jast/jtype.h"
#include "util/messages.h"

namespace vanto::Javajast {
namespace {

/// Whether the front end knows what the type is: a primitive, or a class or interface of the
/// program, or an array of one.
bool is_known(const Jast::Program& program, const Jast::Typ& type) {
  const Jast::Typ base{type.name};
  if (!base.is_simple()) return false;
  const Ident name = base.name[0].text;
  return Jtype::is_int_or_boolean(base) || JastUtil::get_class(program, name) ||
         JastUtil::get_interface(program, name);
}

bool fits_class(const Jast::Program& program, const Jast::Typ& from, const Jast::Typ& to) {
  const Ident from_name = from.name[0].text, to_name = to.name[0].text;
  const Jast::ClassDecl* cls = JastUtil::get_class(program, from_name);
  // Where either is an interface, Java's rule turns on what implements it, which is not checked.
  if (!cls || !JastUtil::get_class(program, to_name)) return true;
  const auto ancestry = JastUtil::known_ancestry(program, *cls);
  // A superclass that the program does not give may extend `to`.
  return std::ranges::any_of(ancestry, [&](const auto* c) { return c->name == to_name; }) ||
         ancestry.back()->super.has_value();
}

}  // namespace

bool is_null(const Jast::SimpleValue& value) {
  const auto* literal = std::get_if<Jast::Literal>(&value);
  return literal && std::holds_alternative<Jast::NullLit>(*literal);
}

std::optional<Util::Words> unsupported_type(const Jast::Program& program, const Jast::Typ& type) {
  const Jast::Typ base{type.name};
  if (Jtype::is_int_or_boolean(base)) return std::nullopt;
  if (base.is("float") || base.is("double"))
    return Util::Words("floating-point numbers are not supported");
  const std::string name = to_string(base);
  for (const char* primitive : {"byte", "short", "char", "long"})
    if (base.is(primitive))
      return Util::Words("the type {} is not supported; use int", Util::Quote(name));
  if (base.is_simple() &&
      (JastUtil::get_class(program, name) || JastUtil::get_interface(program, name)))
    return std::nullopt;
  // Later Java reads `var` as the type of the initializer.
  if (base.is("var")) return Util::Words("var is not supported; write the type of the local");
  return Util::Words("the class {} is not declared; Vanto knows only the classes of the program",
                     Util::Quote(name));
}

std::optional<Util::Words> unsupported_elements(const Jast::Typ& type) {
  const Jast::Typ element = type.element();
  if (Jtype::is_int_or_boolean(element))
    return Util::Words("arrays of {} are not supported; their elements are objects",
                       Util::Quote(to_string(element)));
  return std::nullopt;
}

bool java_declares(Ident name) {
  static constexpr std::string_view java_lang[] = {
#include "jast/from_java/java_lang.inc"
  };
  std::string_view simple = name.str();
  if (simple.starts_with("java.lang.")) simple.remove_prefix(std::string_view("java.lang.").size());
  return std::ranges::binary_search(java_lang, simple);
}

bool fits(const Jast::Program& program, const Jast::Typ& from, const Jast::Typ& to) {
  if (to_string(from) == to_string(to)) return true;
  if (!is_known(program, from) || !is_known(program, to)) return true;
  // A primitive fits only itself: boxing makes an object that the model does not hold, and a
  // class of the program named Integer is not the one that Java boxes into.
  if (Jtype::is_int_or_boolean(from) || Jtype::is_int_or_boolean(to)) return false;
  if (to.is(Jast::object_name)) return true;
  if (from.is_array() && to.is_array()) {
    const Jast::Typ from_element = from.element(), to_element = to.element();
    return !Jtype::is_int_or_boolean(from_element) && !Jtype::is_int_or_boolean(to_element) &&
           fits(program, from_element, to_element);
  }
  // An array is also of the interfaces that every array implements.
  if (from.is_array()) return JastUtil::get_interface(program, to_string(to)) != nullptr;
  if (to.is_array()) return false;
  return fits_class(program, from, to);
}

std::optional<Util::Words> mismatch(const Jast::Program& program, const Jast::SimpleValue& value,
                                    const Jast::Typ& wanted, const Util::Words& subject,
                                    const Util::Words& demand) {
  const Jast::Typ type = JastUtil::get_simpval_typ(value);
  // `null` has the type Object, and fits every reference type.
  if (is_null(value) ? !Jtype::is_int_or_boolean(wanted) : fits(program, type, wanted))
    return std::nullopt;
  if (Jtype::is_int_or_boolean(type) && wanted.is(Jast::object_name))
    return Util::Words("{} is {}, which Java boxes into an object, but {}; boxing is not supported",
                       subject, a_value_of(type), demand);
  return Util::Words("{} is {}, but {}", subject, described(value), demand);
}

std::optional<Util::Words> incomparable(const Jast::Program& program, Ident op,
                                        const Jast::SimpleValue& left,
                                        const Jast::SimpleValue& right) {
  const Jast::Typ left_type = JastUtil::get_simpval_typ(left),
                  right_type = JastUtil::get_simpval_typ(right);
  // Java compares two primitives of one type, or two references of which one may be the other;
  // a primitive and a reference only where it unboxes the reference, which the model does not do.
  if (to_string(left_type) == to_string(right_type)) return std::nullopt;
  const bool primitive =
      Jtype::is_int_or_boolean(left_type) || Jtype::is_int_or_boolean(right_type);
  if (!primitive && (is_null(left) || is_null(right) || fits(program, left_type, right_type) ||
                     fits(program, right_type, left_type)))
    return std::nullopt;
  return Util::Words("the operands of {} are {} and {}, which cannot be compared", op,
                     described(left), described(right));
}

std::variant<Jast::Typ, Util::Words> conditional_type(const Jast::Program& program,
                                                      const Jast::SimpleValue& then_value,
                                                      const Jast::SimpleValue& else_value) {
  const Jast::Typ then_type = JastUtil::get_simpval_typ(then_value),
                  else_type = JastUtil::get_simpval_typ(else_value);
  if (is_null(then_value) && is_null(else_value)) return Jtype::object_type();
  // Java boxes both branches where they are not both of one primitive type.
  if (Jtype::is_int_or_boolean(then_type) || Jtype::is_int_or_boolean(else_type)) {
    if (to_string(then_type) == to_string(else_type)) return then_type;
    return Util::Words(
        "the branches of ?: are {} and {}, which Java boxes into objects; boxing is not supported",
        described(then_value), described(else_value));
  }
  if (is_null(then_value)) return else_type;
  if (is_null(else_value) || fits(program, else_type, then_type)) return then_type;
  if (fits(program, then_type, else_type)) return else_type;
  return common_type(program, then_type, else_type);
}

Util::Words a_value_of(const Jast::Typ& type) {
  const std::string name = to_string(type);
  const bool vowel = std::string_view("AEIOUaeiou").find(name[0]) != std::string_view::npos;
  return vowel ? Util::Words("an {}", Ident(name)) : Util::Words("a {}", Ident(name));
}

Util::Words described(const Jast::SimpleValue& value) {
  return is_null(value) ? Util::Words("null") : a_value_of(JastUtil::get_simpval_typ(value));
}

void TypeCheck::check(const Jast::Typ& type, const Util::Place& place) {
  // A value without a type stands for an expression that has been refused already.
  if (type.name.empty()) return;
  if (const auto problem = unsupported_type(program_, type)) refuse(*problem, place);
}

bool TypeCheck::check_elements(const Jast::Typ& type, const Util::Place& place) {
  const auto problem = unsupported_elements(type);
  if (problem) refuse(*problem, place);
  return !problem;
}

void TypeCheck::refuse(const Util::Words& problem, const Util::Place& place) {
  if (refused_.insert(problem.str()).second) Util::voice().warn(place, problem);
}

}  // namespace vanto::Javajast
