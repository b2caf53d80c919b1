#include "jast/from_java/inheritance.h"

#include "jast/jast_util.h"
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
  if (object && !Util::contains(chain, object)) chain.push_back(object);
  chain.erase(chain.begin());
  return chain;
}

bool takes_part_in_dispatch(const MethodDecl& method) {
  return !method.is_static && !method.constructor;
}

void check_overriding(const ClassDecl& cls, const MethodDecl& method,
                      const std::vector<const ClassDecl*>& supers) {
  for (const ClassDecl* super : supers) {
    const MethodDecl* inherited = JastUtil::find_method(method.name, super->methods);
    if (inherited && inherited->is_public && takes_part_in_dispatch(*inherited))
      return Util::warn(
          fmt::format("Method {0}.{1} overrides {2}.{1}; overriding is not supported.", cls.name,
                      method.name, super->name));
  }
}

}  // namespace

void check_inheritance(const Jast::Program& program) {
  for (const ClassDecl& cls : program.classes) {
    const std::vector<const ClassDecl*> supers = superclasses(program, cls);
    for (const MethodDecl& method : cls.methods)
      if (takes_part_in_dispatch(method)) check_overriding(cls, method, supers);
  }
}

}  // namespace vanto::Javajast
