// The types that the heap model gives a meaning to: int, boolean, and references to the classes
// and interfaces of the program. Every other type is refused where a variable of it is declared
// or a value of it is computed, since the translation would take it for an object. And which
// values Java takes for which types, so that a value of another type is refused where it stands
// rather than met by the typing of formulas, far from its statement.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <variant>

#include "jast/jast.h"
#include "util/messages.h"

namespace vanto::Javajast {

/// Why a variable cannot have `type`, or nothing if it can. Arrays of `int` and `boolean` are
/// taken as long as their elements are not used, since their length is modelled.
std::optional<Util::Words> unsupported_type(const Jast::Program& program, const Jast::Typ& type);

/// Why the elements of an array of `type` cannot be read or written, or nothing if they can: the
/// heap model has only objects as elements.
std::optional<Util::Words> unsupported_elements(const Jast::Typ& type);

/// Whether Java declares a class or interface of this name in every program, as it does
/// `String` and `java.lang.Exception`: one of the public ones of java.lang. Such a name in a
/// method's signature or as a superclass is no mistake, though a variable of the type is refused
/// where it is declared.
bool java_declares(Ident name);

/// Whether `name` is a class that no class may extend: one of the program declared `final`, or a
/// final one of java.lang, such as `String`.
bool is_final_class(const Jast::Program& program, Ident name);

/// The type as Java takes it: a class of java.lang named in full is the one of its simple name.
Jast::Typ as_java_takes(const Jast::Typ& written);

/// The type of what a `throw` statement throws.
Jast::Typ throwable_type();

/// Whether the value is the literal `null`.
bool is_null(const Jast::SimpleValue& value);

/// Whether Java takes a value of type `from` where it wants a `to`, as in an assignment: by
/// identity or widening, over the subtypes of the classes and interfaces of the program and of
/// java.lang, with an array a subtype of another where its elements are references of a subtype.
/// A type that neither declares, and a class whose superclass neither declares, are refused by
/// themselves, and fit. Boxing does not fit: it makes an object that the model does not hold.
bool fits(const Jast::Program& program, const Jast::Typ& from, const Jast::Typ& to);

/// Whether Java casts a value of type `from` to a `to` without boxing, or tests it with
/// `instanceof`: where either type fits the other, or the two may have a common subtype.
bool castable(const Jast::Program& program, const Jast::Typ& from, const Jast::Typ& to);

/// The least type that both `a` and `b` fit, as Java judges `c ? a : b`: of arrays of references,
/// the array of the elements' least type; of classes, the nearest that both are or extend; else
/// `Object`.
Jast::Typ common_type(const Jast::Program& program, const Jast::Typ& a, const Jast::Typ& b);

/// Why Java, or the model, does not take `value` where a `wanted` is wanted, or nothing if both
/// do: "<subject> is a boolean, but <demand>", or the same of a value that Java would box.
std::optional<Util::Words> mismatch(const Jast::Program& program, const Jast::SimpleValue& value,
                                    const Jast::Typ& wanted, const Util::Words& subject,
                                    const Util::Words& demand);

/// Why Java, or the model, does not cast `value` to a `wanted` or test it for one: "<subject> is a
/// Cat, which can never be a Dog"; or nothing if both do.
std::optional<Util::Words> uncastable(const Jast::Program& program, const Jast::SimpleValue& value,
                                      const Jast::Typ& wanted, const Util::Words& subject);

/// Why Java, or the model, does not compare `left` and `right` by `op`, `==` or `!=`, or nothing if
/// both do.
std::optional<Util::Words> incomparable(const Jast::Program& program, Ident op,
                                        const Jast::SimpleValue& left,
                                        const Jast::SimpleValue& right);

/// The type of `c ? a : b`, judged of both branches together as Java does, with the interfaces
/// that both branches are of besides it, or why it has none that the model holds. Such a value
/// fits where one of its types does, and is cast and compared where each of them is.
std::variant<Jast::VarDecl, Util::Words> conditional_type(const Jast::Program& program,
                                                          const Jast::SimpleValue& then_value,
                                                          const Jast::SimpleValue& else_value);

/// The type with its article, as Java's words for a value of it: "an int", "a T[]".
Util::Words a_value_of(const Jast::Typ& type);
/// `a_value_of` the value's type, or "null".
Util::Words described(const Jast::SimpleValue& value);

/// Refuses each type that Vanto does not take once, at the first place where it is met, so that
/// a field of such a type is not refused again at each of its reads.
class TypeCheck {
 public:
  explicit TypeCheck(const Jast::Program& program) : program_(program) {}

  /// Warns at `place` if a variable cannot have `type`.
  void check(const Jast::Typ& type, const Util::Place& place);
  /// Warns if the elements of an array of `type` cannot be used, and tells whether they can.
  bool check_elements(const Jast::Typ& type, const Util::Place& place);

 private:
  void refuse(const Util::Words& problem, const Util::Place& place);

  const Jast::Program& program_;
  std::set<std::string> refused_;
};

}  // namespace vanto::Javajast
