#include "jast/jast_util.h"

#include <algorithm>

#include "jast/jtype.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/overloaded.h"

namespace vanto::JastUtil {

using namespace Jast;

namespace {

template <class Decl>
const Decl* find_named(const std::vector<Decl>& decls, Ident name) {
  const auto it = std::ranges::find(decls, name, &Decl::name);
  return it == decls.end() ? nullptr : &*it;
}

/// The nearest class from `cls` upwards that `declares` holds of, if any.
const ClassDecl* find_ancestor(const Program& program, const ClassDecl& cls, const auto& declares) {
  const std::vector<const ClassDecl*> chain = known_ancestry(program, cls);
  for (const ClassDecl* ancestor : chain)
    if (declares(*ancestor)) return ancestor;
  // The member may belong to a superclass that we have not been given.
  if (chain.back()->super) must_get_class(program, *chain.back()->super);
  return nullptr;
}

const ClassDecl* class_with_method(const Program& program, const ClassDecl& cls, Ident method) {
  return find_ancestor(program, cls,
                       [&](const ClassDecl& c) { return find_method(method, c.methods); });
}

}  // namespace

const ClassDecl* get_class(const Program& program, Ident name) {
  return find_named(program.classes, name);
}

const ClassDecl& must_get_class(const Program& program, Ident name) {
  if (const ClassDecl* cls = get_class(program, name)) return *cls;
  if (get_interface(program, name))
    Util::voice().fail("Failed to retrieve definition of class {}, which is an interface", name);
  Util::voice().fail(
      "Failed to retrieve definition of class {}; Vanto knows only the classes of the program",
      name);
}

const InterfaceDecl* get_interface(const Program& program, Ident name) {
  return find_named(program.interfaces, name);
}

std::vector<const ClassDecl*> known_ancestry(const Program& program, const ClassDecl& cls) {
  std::vector<const ClassDecl*> chain;
  for (const ClassDecl* c = &cls; c; c = c->super ? get_class(program, *c->super) : nullptr) {
    if (Util::contains(chain, c))
      Util::voice().fail(Util::placed(c->place, "Cyclic inheritance involving class {}", c->name));
    chain.push_back(c);
  }
  return chain;
}

std::vector<std::pair<Ident, std::optional<Ident>>> get_inheritance(const Program& program) {
  return Util::map(program.classes, [](const ClassDecl& c) { return std::pair(c.name, c.owner); });
}

const VarDecl* find_var(const VarDecls& vars, Ident name) { return find_named(vars, name); }

const VarDecl* find_static_var(const ClassDecl& cls, Ident name) {
  const VarDecl* var = find_var(cls.public_statics, name);
  return var ? var : find_var(cls.private_statics, name);
}

std::optional<FieldRef> find_field(const ClassDecl& cls, Ident name) {
  for (const VarDecls* fields : {&cls.public_fields, &cls.private_fields})
    if (const VarDecl* var = find_var(*fields, name)) return FieldRef{cls.name, *var};
  for (const OwnedField& field : cls.owned_fields)
    if (field.var.name == name) return FieldRef{cls.name, field.var};
  return std::nullopt;
}

std::optional<FieldRef> get_field(const Program& program, const ClassDecl& cls, Ident name) {
  const ClassDecl* owner =
      find_ancestor(program, cls, [&](const ClassDecl& c) { return find_field(c, name); });
  return owner ? find_field(*owner, name) : std::nullopt;
}

const MethodDecl* find_method(Ident name, const std::vector<MethodDecl>& methods) {
  return find_named(methods, name);
}

const MethodDecl* get_method(const Program& program, const ClassDecl& cls, Ident name) {
  const ClassDecl* owner = class_with_method(program, cls, name);
  return owner ? find_method(name, owner->methods) : nullptr;
}

Ident find_declared_class_for(Ident method, Ident class_name, const Program& program) {
  if (const auto* owner = class_with_method(program, must_get_class(program, class_name), method))
    return owner->name;
  Util::voice().fail("jastUtil.find_declared_class_for: Could not find class for {}", method);
}

bool is_private_method(const ClassDecl& cls, Ident method) {
  if (const MethodDecl* decl = find_method(method, cls.methods)) return !decl->is_public;
  Util::voice().fail("jastUtil.is_private_method: Could not find method {}.{}while searching for .",
                     cls.name, method);
}

const ClassDecl* static_method_owner(const Program& program, const ClassDecl& cls, Ident method) {
  for (const ClassDecl* ancestor : known_ancestry(program, cls))
    if (const MethodDecl* decl = find_method(method, ancestor->methods))
      return decl->is_static ? ancestor : nullptr;
  return nullptr;
}

void add_distinct(const Util::Place& place, Ident class_name, MethodDecl method,
                  std::vector<MethodDecl>& methods) {
  if (find_method(method.name, methods))
    Util::voice().fail(Util::placed(place, "Overloaded method {}.{}", class_name, method.name));
  methods.push_back(std::move(method));
}

Typ get_literal_type(const Literal& literal) {
  return std::visit(Overloaded{
                        [](const NullLit&) { return Jtype::object_type(); },
                        [](const IntLit&) { return Jtype::int_type(); },
                        [](const BoolLit&) { return Jtype::boolean_type(); },
                        [](const StringLit&) { return Jtype::string_type(); },
                        [](const OtherLit& l) -> Typ {
                          Util::voice().fail("Jtype.get_literal_type: Unknown type of literal {}",
                                             Util::Quote(l.text));
                        },
                    },
                    literal);
}

Typ get_simpval_typ(const SimpleValue& value) {
  return std::visit(Overloaded{[](const Literal& literal) { return get_literal_type(literal); },
                               [](const auto& variable) { return variable.var.type; }},
                    value);
}

Ident get_simpval_typ_name(const SimpleValue& value) {
  const Typ type = get_simpval_typ(value);
  if (type.is_array()) return array_name;
  if (type.is_simple()) return type.name[0].text;
  Util::voice().fail("Unexpected type '{}' A simple named type expected.",
                     Util::Quote(to_string(type)));
}

std::string print_vd(const VarDecl& var) {
  return fmt::format("({}::{})", var.name, to_string(var.type));
}

std::string print_lval(const Lval& lval) {
  if (!lval.static_class) return "local var " + print_vd(lval.var);
  return "static var in class " + lval.static_class->str() + print_vd(lval.var);
}

std::string print_lit(const Literal& literal) {
  return std::visit(Overloaded{
                        [](const NullLit&) { return std::string("null"); },
                        [](const IntLit& l) { return std::to_string(l.value); },
                        [](const BoolLit& l) { return std::string(l.value ? "true" : "false"); },
                        [](const StringLit& l) { return '"' + l.text + '"'; },
                        [](const OtherLit& l) { return l.text; },
                    },
                    literal);
}

std::string print_simpval(const SimpleValue& value) {
  return std::visit(Overloaded{[](const Literal& literal) { return print_lit(literal); },
                               [](const Lval& lval) { return print_lval(lval); },
                               [](const VarValue& v) { return print_vd(v.var); }},
                    value);
}

}  // namespace vanto::JastUtil
