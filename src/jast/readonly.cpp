#include "jast/readonly.h"

#include "jast/jast_util.h"
#include "util/format.h"
#include "util/messages.h"

namespace vanto::Jastconsistency {
namespace {

using namespace Jast;

/// Visits the statements of one method.
struct Checker {
  const Program& program;
  const ClassDecl& cls;
  const MethodDecl& method;

  void walk(const Stmt& stmt) const { std::visit(*this, stmt); }

  void check(const VarDecl& var, Ident declaring_class) const {
    if (!JastUtil::get_class(program, declaring_class))
      Util::voice().fail("Failed finding class {} during readonly check.", declaring_class);
    if (var.readonly && declaring_class != cls.name)
      Util::voice().warn(method.place,
                         "Readonly restriction violated in {}.{} ( {}.{} is readonly ).", cls.name,
                         method.name, declaring_class, var.name);
  }

  bool inherits(const FieldRef& field) const {
    for (const ClassDecl* ancestor : JastUtil::known_ancestry(program, cls))
      if (JastUtil::find_field(*ancestor, field.var.name))
        return ancestor->name == field.class_name;
    return false;
  }

  void operator()(const BasicStmt& stmt) const {
    if (const auto* s = std::get_if<Assign>(&stmt); s && s->target.static_class)
      check(s->target.var, *s->target.static_class);
    if (const auto* s = std::get_if<FieldAssign>(&stmt); s && !inherits(s->field))
      check(s->field.var, s->field.class_name);
  }
  void operator()(const Block& s) const {
    for (const Stmt& stmt : s.stmts) walk(stmt);
  }
  void operator()(const If& s) const {
    walk(*s.then_branch);
    walk(*s.else_branch);
  }
  void operator()(const Choice& s) const {
    walk(*s.first);
    walk(*s.second);
  }
  void operator()(const Loop& s) const {
    walk(*s.before_test);
    walk(*s.body);
  }
  void operator()(const Return&) const {}
};

}  // namespace

void readonly(const Program& program) {
  for (const ClassDecl& cls : program.classes)
    for (const MethodDecl& method : cls.methods) Checker{program, cls, method}.walk(method.body);
}

}  // namespace vanto::Jastconsistency
