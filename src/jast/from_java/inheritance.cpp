/*
 * Warns where inheritance has effects that a lookup of members by name does not follow.
 * check_inheritance first checks what each class extends, then compares the class's methods and
 * static fields with those of its superclasses, one at a time. The other two entry points look at
 * a single use: the construction of an object and a call of `equals`. The program is read and left
 * unchanged.
 */
#include "jast/from_java/inheritance.h"

#include "jast/from_java/types.h"
#include "jast/jast_util.h"
#include "jast/jtype.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::Javajast {
namespace {

using Jast::ClassDecl;
using Jast::MethodDecl;

/// Nearest first, with `Object` at the end even where it is not written.
std::vector<const ClassDecl*> superclasses(const Jast::Program& program, const ClassDecl& cls) {
  std::vector<const ClassDecl*> chain = JastUtil::known_ancestry(program, cls);
  const ClassDecl* object = JastUtil::get_class(program, Jast::object_name);
  // The class itself, first in the ancestry, is dropped after this test. Dropped before it,
  // `Object` would be added as a superclass of itself.
  if (object && !Util::contains(chain, object)) chain.push_back(object);
  chain.erase(chain.begin());
  return chain;
}

std::vector<std::string> formal_types(const MethodDecl& method) {
  return Util::map(method.formals, [](const Jast::VarDecl& var) { return to_string(var.type); });
}

void check_methods(const ClassDecl& cls, const ClassDecl& super) {
  for (const MethodDecl& method : cls.methods) {
    const MethodDecl* inherited = JastUtil::find_method(method.name, super.methods);
    if (!inherited || !inherited->is_public || inherited->constructor) continue;
    const bool overloads = formal_types(method) != formal_types(*inherited);
    // Beside an inherited public `f(int)`, a method `f(boolean)` counts as an overload and an
    // instance method `f(int)` as an override. A static `f(int)` passes, since Java picks static
    // methods by the static type.
    if (overloads || !method.is_static)
      Util::voice().warn(
          method.place, "Method {0}.{1} {2} {3}.{1}, which is not supported.", cls.name,
          method.name, overloads ? Util::Words("overloads") : Util::Words("overrides"), super.name);
  }
}

void check_statics(const ClassDecl& cls, const ClassDecl& super) {
  // A private field of the superclass is not inherited, so a static field of that name hides
  // nothing.
  for (const Jast::VarDecl& var : Util::concat(cls.public_statics, cls.private_statics))
    if (JastUtil::find_field(super, var.name) &&
        !JastUtil::find_var(super.private_fields, var.name))
      Util::voice().warn(var.place,
                         "Static field {0}.{1} hides the instance field {2}.{1}; rename one.",
                         cls.name, var.name, super.name);
}

/// Warns of a superclass that is neither a class of the program nor one of Java's own, or that is
/// final.
void check_superclass(const Jast::Program& program, const ClassDecl& cls) {
  // This stands before the return below, so that a final class is reported even if java_declares
  // knows it.
  if (cls.super && is_final_class(program, *cls.super))
    Util::voice().warn(cls.place, "Class {} extends the final class {}, which no class may extend",
                       cls.name, *cls.super);
  if (!cls.super || java_declares(*cls.super) || JastUtil::get_class(program, *cls.super)) return;
  if (JastUtil::get_interface(program, *cls.super))
    Util::voice().warn(cls.place, "Class {} extends the interface {}; a class implements one",
                       cls.name, *cls.super);
  else
    Util::voice().warn(cls.place,
                       "The superclass {} of {} is not declared; Vanto knows only the classes of "
                       "the program",
                       *cls.super, cls.name);
}

}  // namespace

void check_inheritance(const Jast::Program& program) {
  for (const ClassDecl& cls : program.classes) {
    check_superclass(program, cls);
    // Superclasses further up count too, so a method that two of them declare can be warned of
    // twice.
    for (const ClassDecl* super : superclasses(program, cls)) {
      check_methods(cls, *super);
      check_statics(cls, *super);
    }
  }
}

void check_super_constructors(const Jast::Program& program, const ClassDecl& cls,
                              const Util::Place& place) {
  // A constructor is found under its class's name. A superclass that declares none passes, as does
  // one whose constructor has neither code nor a precondition.
  for (const ClassDecl* super : superclasses(program, cls))
    if (const auto* ctor = JastUtil::find_method(super->name, super->methods);
        ctor && (ctor->has_code || ctor->contract.precondition))
      Util::voice().warn(place,
                         "Constructing {} runs the constructor of its superclass {}, which is not "
                         "supported.",
                         cls.name, super->name);
}

void check_equals_call(const Jast::Program& program, const MethodDecl& callee,
                       const Jast::SimpleValue& argument, const Util::Place& place) {
  if (callee.name != "equals" || callee.formals.size() != 1) return;
  const Jast::Typ &formal = callee.formals[0].type, actual = JastUtil::get_simpval_typ(argument);
  // With `equals(Point)` and a String argument the types do not fit, so Java runs the inherited
  // method. A formal of type `Object` is exempt, because that method overrides `Object.equals` and
  // runs in its place.
  if (!fits(program, actual, formal) && !formal.is(Jast::object_name))
    Util::voice().warn(place,
                       "A call of equals({}) with an argument of type {} may run Object.equals.",
                       Util::Quote(to_string(formal)), Util::Quote(to_string(actual)));
}

}  // namespace vanto::Javajast
