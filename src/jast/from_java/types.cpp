#include "jast/from_java/types.h"

#include <algorithm>
#include <ranges>
#include <string_view>
#include <unordered_set>

#include "jast/jast_util.h"
#include "jast/jtype.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::Javajast {
namespace {

/// A class or interface of java.lang, as the installed Java declares it.
struct JavaLangType {
  std::string_view name;
  std::string_view super;       ///< empty for an interface and for Object
  std::string_view interfaces;  ///< separated by spaces; those of java.lang by their simple names
  bool is_interface;
  bool is_final;
};

constexpr JavaLangType java_lang[] = {
#include "jast/from_java/java_lang.inc"
};

constexpr std::string_view java_lang_prefix = "java.lang.";

std::string_view without_java_lang(std::string_view name) {
  if (name.starts_with(java_lang_prefix)) name.remove_prefix(java_lang_prefix.size());
  return name;
}

const JavaLangType* java_lang_type(std::string_view name) {
  name = without_java_lang(name);
  const auto found = std::ranges::lower_bound(java_lang, name, {}, &JavaLangType::name);
  return found != std::end(java_lang) && found->name == name ? &*found : nullptr;
}

/// What the judgement of types knows of a class or interface: the program's declaration, or else
/// Java's own.
struct Declared {
  bool known = false;
  bool is_interface = false;
  bool is_final = false;
  /// Whether it is a class of the program whose superclass is declared nowhere.
  bool unknown_super = false;
  /// The direct supertypes; those that are declared nowhere, outside java.lang, have none; `Object`
  /// is that of a class or interface without another.
  std::vector<std::string> supers;
};

Declared declared(const Jast::Program& program, std::string_view name) {
  Declared result;
  const auto add = [&](std::string_view super) {
    result.supers.emplace_back(without_java_lang(super));
  };
  if (const auto* cls = JastUtil::get_class(program, name)) {
    result.known = true;
    result.is_final = cls->is_final;
    if (cls->super) {
      add(cls->super->str());
      const Ident super = result.supers.back();
      result.unknown_super = !JastUtil::get_class(program, super) &&
                             !JastUtil::get_interface(program, super) &&
                             !java_lang_type(super.str());
    } else if (name != Jast::object_name) {
      add(Jast::object_name);
    }
    for (Ident interface : cls->interfaces) add(interface.str());
  } else if (const auto* interface = JastUtil::get_interface(program, name)) {
    result = {.known = true, .is_interface = true};
    for (Ident super : interface->extends) add(super.str());
    add(Jast::object_name);
  } else if (const auto* java = java_lang_type(name)) {
    result = {.known = true, .is_interface = java->is_interface, .is_final = java->is_final};
    if (!java->super.empty()) add(java->super);
    for (const auto word : std::views::split(java->interfaces, ' '))
      if (!word.empty()) add(std::string_view(word.begin(), word.end()));
    if (java->is_interface) add(Jast::object_name);
  }
  return result;
}

/// Whether the front end knows what the type is: a primitive, or a class or interface of the
/// program or of java.lang, or an array of one.
bool is_known(const Jast::Program& program, const Jast::Typ& type) {
  const Jast::Typ base{type.name};
  if (!base.is_simple()) return false;
  return Jtype::is_int_or_boolean(base) || declared(program, base.name[0].text).known;
}

/// Whether the class or interface `from` is `to` or a subtype of it. A program class whose
/// superclass is declared nowhere, which is refused by itself, may be a subtype of anything. The
/// program's table keeps each answer: a walk that meets a type already judged for `to` goes no
/// higher from it, and where it finds nothing, no type that it passed is below `to` either.
bool is_subclass(const Jast::Program& program, const std::string& from, const std::string& to) {
  const Ident target = to;
  const auto found = [&] {
    JastUtil::learn_below(program, from, target, true);
    return true;
  };
  std::vector<std::string> pending{from};
  std::unordered_set<std::string> seen;
  while (!pending.empty()) {
    std::string name = std::move(pending.back());
    pending.pop_back();
    if (name == to) return found();
    if (seen.contains(name)) continue;
    if (const auto known = JastUtil::known_below(program, name, target)) {
      if (*known) return found();
      seen.insert(std::move(name));
      continue;
    }
    const Declared decl = declared(program, name);
    if (decl.unknown_super) return found();
    Util::append(pending, decl.supers);
    seen.insert(std::move(name));
  }
  for (const std::string& name : seen) JastUtil::learn_below(program, name, target, false);
  return false;
}

/// The superclasses of a class, nearest first, the class itself included.
std::vector<std::string> class_chain(const Jast::Program& program, const std::string& name) {
  std::vector<std::string> chain{name};
  while (chain.size() <= program.classes.size() + std::size(java_lang)) {
    const Declared decl = declared(program, chain.back());
    if (!decl.known || decl.is_interface || decl.supers.empty()) break;
    chain.push_back(decl.supers.front());
  }
  return chain;
}

bool is_reference(const Jast::Typ& type) {
  return type.is_array() || !Jtype::is_int_or_boolean(type);
}

/// The interfaces that every array implements.
bool is_array_interface(const Jast::Program& program, const Jast::Typ& type) {
  const std::string name = to_string(type);
  return !JastUtil::get_interface(program, name) && !JastUtil::get_class(program, name) &&
         (name == "Cloneable" || name == "java.io.Serializable");
}

/// The class of java.lang that Java boxes a value of the primitive type into, unless the program
/// declares a class of that name, which is not the one.
std::optional<Jast::Typ> boxed(const Jast::Program& program, const Jast::Typ& primitive) {
  const char* name = primitive.is("int")       ? "Integer"
                     : primitive.is("boolean") ? "Boolean"
                                               : nullptr;
  if (!name || JastUtil::get_class(program, name)) return std::nullopt;
  return Syntax::named_type(name);
}

/// The types that the value is of: that of its variable, and the interfaces shared by the
/// branches of a `?:` that it is the value of.
std::vector<Jast::Typ> types_of(const Jast::SimpleValue& value) {
  std::vector<Jast::Typ> types{JastUtil::get_simpval_typ(value)};
  if (const auto* lval = std::get_if<Jast::Lval>(&value)) Util::append(types, lval->var.also);
  return types;
}

/// The interfaces, of the program and of java.lang, that a value of the types `of_a` and one of
/// the types `of_b` both fit and that no other of them is below, leaving out those that `beside`
/// fits; of arrays of references, the arrays of those of their elements.
std::vector<Jast::Typ> shared_interfaces(const Jast::Program& program,
                                         const std::vector<Jast::Typ>& of_a,
                                         const std::vector<Jast::Typ>& of_b,
                                         const Jast::Typ& beside) {
  const Jast::Typ &a = of_a.front(), &b = of_b.front();
  if (a.is_array() || b.is_array()) {
    if (!a.is_array() || !b.is_array() || !is_reference(a.element()) ||
        !is_reference(b.element()) || !beside.is_array())
      return {};
    return Util::map(shared_interfaces(program, {a.element()}, {b.element()}, beside.element()),
                     [](const Jast::Typ& element) { return element.array(); });
  }
  std::vector<Jast::Typ> shared;
  const auto consider = [&](std::string_view name) {
    const Jast::Typ interface = Syntax::named_type(std::string(name));
    const auto fit = [&](const Jast::Typ& of) { return fits(program, of, interface); };
    if (std::ranges::any_of(of_a, fit) && std::ranges::any_of(of_b, fit) && !fit(beside))
      shared.push_back(interface);
  };
  for (const Jast::InterfaceDecl& interface : program.interfaces) consider(interface.name.str());
  for (const JavaLangType& java : java_lang)
    if (java.is_interface && !JastUtil::get_class(program, java.name) &&
        !JastUtil::get_interface(program, java.name))
      consider(java.name);
  std::vector<Jast::Typ> least;
  for (const Jast::Typ& interface : shared)
    if (std::ranges::none_of(shared, [&](const Jast::Typ& other) {
          return to_string(other) != to_string(interface) && fits(program, other, interface);
        }))
      least.push_back(interface);
  return least;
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

bool java_declares(Ident name) { return java_lang_type(name.str()) != nullptr; }

bool is_final_class(const Jast::Program& program, Ident name) {
  return declared(program, name.str()).is_final;
}

Jast::Typ as_java_takes(const Jast::Typ& written) {
  const std::string name = to_string(Jast::Typ{written.name});
  if (written.name.size() < 2 || !name.starts_with(java_lang_prefix) || !java_declares(name))
    return written;
  return {{Syntax::synth_id(std::string(without_java_lang(name)))}, written.dimensions};
}

Jast::Typ throwable_type() { return Syntax::named_type("Throwable"); }

bool fits(const Jast::Program& program, const Jast::Typ& from, const Jast::Typ& to) {
  if (to_string(from) == to_string(to)) return true;
  if (!is_known(program, from) || !is_known(program, to)) return true;
  // A primitive fits only itself: boxing makes an object that the model does not hold, and a
  // class of the program named Integer is not the one that Java boxes into.
  if (!is_reference(from) || !is_reference(to)) return false;
  if (to.is(Jast::object_name)) return true;
  if (from.is_array() && to.is_array()) {
    const Jast::Typ from_element = from.element(), to_element = to.element();
    return is_reference(from_element) && is_reference(to_element) &&
           fits(program, from_element, to_element);
  }
  if (from.is_array()) return is_array_interface(program, to);
  if (to.is_array()) return false;
  return is_subclass(program, to_string(from), to_string(to));
}

bool castable(const Jast::Program& program, const Jast::Typ& from, const Jast::Typ& to) {
  if (fits(program, from, to) || fits(program, to, from)) return true;
  if (!is_reference(from) || !is_reference(to)) return false;
  if (from.is_array() || to.is_array()) {
    if (!from.is_array() || !to.is_array()) return false;
    const Jast::Typ from_element = from.element(), to_element = to.element();
    return is_reference(from_element) && is_reference(to_element) &&
           castable(program, from_element, to_element);
  }
  // Two classes are castable only where one extends the other; a class and an interface unless
  // the class is final, since a subclass may implement the interface; two interfaces always.
  const Declared source = declared(program, to_string(from)),
                 target = declared(program, to_string(to));
  if (source.is_interface && target.is_interface) return true;
  if (source.is_interface) return !target.is_final;
  if (target.is_interface) return !source.is_final;
  return false;
}

Jast::Typ common_type(const Jast::Program& program, const Jast::Typ& a, const Jast::Typ& b) {
  if (fits(program, a, b)) return b;
  if (fits(program, b, a)) return a;
  if (a.is_array() && b.is_array() && is_reference(a.element()) && is_reference(b.element()))
    return common_type(program, a.element(), b.element()).array();
  if (a.is_array() || b.is_array()) return Jtype::object_type();
  const auto chain_of_b = class_chain(program, to_string(b));
  const std::unordered_set<std::string> of_b(chain_of_b.begin(), chain_of_b.end());
  for (const std::string& cls : class_chain(program, to_string(a)))
    if (of_b.contains(cls)) return Syntax::named_type(cls);
  return Jtype::object_type();
}

std::optional<Util::Words> mismatch(const Jast::Program& program, const Jast::SimpleValue& value,
                                    const Jast::Typ& wanted, const Util::Words& subject,
                                    const Util::Words& demand) {
  const Jast::Typ type = JastUtil::get_simpval_typ(value);
  // `null` is of the type that is below every reference type; a value of several types fits where
  // one of them does.
  const auto fit = [&](const Jast::Typ& of) { return fits(program, of, wanted); };
  if (is_null(value) ? is_reference(wanted) : std::ranges::any_of(types_of(value), fit))
    return std::nullopt;
  if (Jtype::is_int_or_boolean(type) && wanted.is(Jast::object_name))
    return Util::Words("{} is {}, which Java boxes into an object, but {}; boxing is not supported",
                       subject, a_value_of(type), demand);
  return Util::Words("{} is {}, but {}", subject, described(value), demand);
}

std::optional<Util::Words> uncastable(const Jast::Program& program, const Jast::SimpleValue& value,
                                      const Jast::Typ& wanted, const Util::Words& subject) {
  const Jast::Typ type = JastUtil::get_simpval_typ(value);
  // A value of several types is cast where each of them is.
  const auto cast = [&](const Jast::Typ& of) { return castable(program, of, wanted); };
  if (is_null(value) ? is_reference(wanted) : std::ranges::all_of(types_of(value), cast))
    return std::nullopt;
  // Java boxes a primitive that it casts to an object, and unboxes an object that it casts to a
  // primitive, after a cast to the class of the box.
  const bool boxes = !is_reference(type) && is_reference(wanted),
             unboxes = is_reference(type) && !is_reference(wanted);
  if (const auto box = boxes || unboxes ? boxed(program, boxes ? type : wanted) : std::nullopt;
      box && (boxes ? fits(program, *box, wanted) : castable(program, type, *box)))
    return Util::Words("{} is {}, which Java {} to cast it to {}; boxing is not supported", subject,
                       described(value), boxes ? Util::Words("boxes") : Util::Words("unboxes"),
                       a_value_of(wanted));
  return Util::Words("{} is {}, which can never be {}", subject, described(value),
                     a_value_of(wanted));
}

std::optional<Util::Words> incomparable(const Jast::Program& program, Ident op,
                                        const Jast::SimpleValue& left,
                                        const Jast::SimpleValue& right) {
  const Jast::Typ left_type = JastUtil::get_simpval_typ(left),
                  right_type = JastUtil::get_simpval_typ(right);
  // Java compares two primitives of one type, or two references of which one may be the other;
  // a primitive and a reference only where it unboxes the reference, which the model does not do.
  if (to_string(left_type) == to_string(right_type)) return std::nullopt;
  const bool references = is_reference(left_type) && is_reference(right_type);
  const auto comparable = [&] {
    return std::ranges::all_of(types_of(left), [&](const Jast::Typ& of_left) {
      return std::ranges::all_of(types_of(right), [&](const Jast::Typ& of_right) {
        return castable(program, of_left, of_right);
      });
    });
  };
  if (references && (is_null(left) || is_null(right) || comparable())) return std::nullopt;
  return Util::Words("the operands of {} are {} and {}, which cannot be compared", op,
                     described(left), described(right));
}

std::variant<Jast::VarDecl, Util::Words> conditional_type(const Jast::Program& program,
                                                          const Jast::SimpleValue& then_value,
                                                          const Jast::SimpleValue& else_value) {
  const Jast::Typ then_type = JastUtil::get_simpval_typ(then_value),
                  else_type = JastUtil::get_simpval_typ(else_value);
  // Java boxes both branches where they are not both of one primitive type.
  if (Jtype::is_int_or_boolean(then_type) || Jtype::is_int_or_boolean(else_type)) {
    if (to_string(then_type) == to_string(else_type)) return Jast::VarDecl{.type = then_type};
    return Util::Words(
        "the branches of ?: are {} and {}, which Java boxes into objects; boxing is not supported",
        described(then_value), described(else_value));
  }
  const std::vector<Jast::Typ> of_then = types_of(then_value), of_else = types_of(else_value);
  const auto of = [](const std::vector<Jast::Typ>& types) {
    return Jast::VarDecl{.type = types.front(), .also = {types.begin() + 1, types.end()}};
  };
  if (is_null(then_value)) return of(of_else);
  if (is_null(else_value)) return of(of_then);
  const Jast::Typ common = common_type(program, then_type, else_type);
  return Jast::VarDecl{.type = common,
                       .also = shared_interfaces(program, of_then, of_else, common)};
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
