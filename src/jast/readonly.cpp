/*
 * Judges a single assignment: it first finds the assigned variable and the class that declares it,
 * then compares that class with the one containing the method.
 */
#include "jast/readonly.h"

#include "jast/jast_util.h"
#include "util/format.h"

namespace vanto::Jastconsistency {
namespace {

using namespace Jast;

bool inherits(const Program& program, const ClassDecl& cls, const FieldRef& field) {
  // The first class in the ancestry with a field of this name decides, so a field hidden by
  // another of the same name does not count as inherited.
  for (const ClassDecl* ancestor : JastUtil::known_ancestry(program, cls))
    if (JastUtil::find_field(*ancestor, field.var.name)) return ancestor->name == field.class_name;
  return false;
}

}  // namespace

std::optional<Util::Words> readonly_violation(const Program& program, const ClassDecl& cls,
                                              const MethodDecl& method, const BasicStmt& stmt) {
  const VarDecl* var = nullptr;
  Ident declaring_class;
  if (const auto* s = std::get_if<Assign>(&stmt); s && s->target.static_class) {
    var = &s->target.var;
    declaring_class = *s->target.static_class;
  } else if (const auto* s = std::get_if<FieldAssign>(&stmt);
             s && !inherits(program, cls, s->field)) {
    var = &s->field.var;
    declaring_class = s->field.class_name;
  }
  // Reached by local assignments, inherited instance fields and statements that assign no field.
  if (!var) return std::nullopt;
  // Looked up before the readonly test, so an unknown class fails even for an ordinary field.
  if (!JastUtil::get_class(program, declaring_class))
    Util::voice().fail("Failed finding class {} during readonly check.", declaring_class);
  if (!var->readonly || declaring_class == cls.name) return std::nullopt;
  return Util::Words("Readonly restriction violated in {}.{} ( {}.{} is readonly ).", cls.name,
                     method.name, declaring_class, var->name);
}

}  // namespace vanto::Jastconsistency
