#include "jast/from_java/types.h"

#include <string_view>

#include "jast/jast_util.h"
#include "util/messages.h"

namespace vanto::Javajast {

std::optional<Util::Words> unsupported_type(const Jast::Program& program, const Jast::Typ& type) {
  const Jast::Typ base{type.name};
  if (base.is("int") || base.is("boolean")) return std::nullopt;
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
  if (element.is("int") || element.is("boolean"))
    return Util::Words("arrays of {} are not supported; their elements are objects",
                       Util::Quote(to_string(element)));
  return std::nullopt;
}

bool java_declares(Ident name) {
  // Those of java.lang that a program is likeliest to name, each between blanks.
  static constexpr std::string_view java_lang =
      " AutoCloseable Boolean Byte Character CharSequence Class Cloneable Comparable Double Enum "
      "Error Exception Float IllegalArgumentException IllegalStateException "
      "IndexOutOfBoundsException Integer Iterable Long Math Number Object Record Runnable "
      "RuntimeException Short String StringBuilder System Thread Throwable "
      "UnsupportedOperationException Void ";
  return java_lang.find(" " + name.str() + " ") != std::string_view::npos;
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
