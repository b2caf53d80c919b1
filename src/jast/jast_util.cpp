/*
 * Answers questions about the Java-level program by name, and gives the types and message texts of
 * its values. Class lookups and superclass walks share one ClassTable, kept in the program: the
 * first question builds it, and a later one builds it anew when the class or interface vector has
 * moved or changed length. Inherited members are found by taking the whole superclass chain, once
 * a cycle is ruled out, and picking the nearest class that declares the name. Lookups within one
 * class are linear searches of its vectors.
 */
#include "jast/jast_util.h"

#include <algorithm>
#include <unordered_map>

#include "jast/jtype.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/overloaded.h"

namespace vanto::Jast {

// The maps hold addresses of elements of the program's class vector, so the table is of use just
// while that vector keeps its buffer.
struct ClassTable {
  /// Of the classes and interfaces that the table was made from, to tell when they have changed.
  const ClassDecl* first;
  std::size_t size;
  const InterfaceDecl* first_interface;
  std::size_t interface_count;
  /// The first class of each name.
  std::unordered_map<Ident, const ClassDecl*> by_name;
  /// The superclass that the program has, where a class has one.
  std::unordered_map<const ClassDecl*, const ClassDecl*> super;
  /// The classes whose superclasses have been walked for a cycle, each with the number of the
  /// walk that met it first.
  std::unordered_map<const ClassDecl*, std::size_t> walked;
  /// For each type, whether each type whose supertypes have been walked for it is it or below it.
  std::unordered_map<Ident, std::unordered_map<Ident, bool>> below;
};

}  // namespace vanto::Jast

namespace vanto::JastUtil {

using namespace Jast;

namespace {

/// Made once for the program's classes.
ClassTable& class_table(const Program& program) {
  const std::shared_ptr<ClassTable>& made = program.class_table;
  // Appending a class to a list of 3 makes the size 4, and a copied program has other buffers, so
  // either way the table is built again. A class edited in place changes none of the four values,
  // and the table stays.
  if (made && made->first == program.classes.data() && made->size == program.classes.size() &&
      made->first_interface == program.interfaces.data() &&
      made->interface_count == program.interfaces.size())
    return *made;
  auto table =
      std::make_shared<ClassTable>(ClassTable{.first = program.classes.data(),
                                              .size = program.classes.size(),
                                              .first_interface = program.interfaces.data(),
                                              .interface_count = program.interfaces.size()});
  for (const ClassDecl& cls : program.classes) table->by_name.emplace(cls.name, &cls);
  // This needs a second pass, since a class may stand before its superclass in the program. A
  // superclass that the program lacks gets no entry, which is how a walk knows to end there.
  for (const ClassDecl& cls : program.classes)
    if (cls.super)
      if (const auto found = table->by_name.find(*cls.super); found != table->by_name.end())
        table->super.emplace(&cls, found->second);
  // The program holds the table from here on. Storing a new one lets go of the old, so a reference
  // to a table must not be kept across a change to the classes or interfaces.
  program.class_table = table;
  return *table;
}

// Null both for a class that names no superclass and for one whose superclass the program lacks.
// The key is the address, so `cls` must be the program's own element: a copy of it is not found.
const ClassDecl* superclass(const ClassTable& table, const ClassDecl& cls) {
  const auto up = table.super.find(&cls);
  return up == table.super.end() ? nullptr : up->second;
}

/// Fails at the class where a cycle of superclasses above `cls` closes. Each class is walked
/// once: a walk stops at a class that an earlier one has passed, and meets a cycle where it comes
/// back to a class that it has passed itself.
void check_acyclic(ClassTable& table, const ClassDecl& cls) {
  // The count of classes walked so far serves as the number of the walk. Entries from earlier
  // walks were numbered before they were added, so their numbers are smaller. If the first walk
  // passes A, B and C under 0, the next has number 3.
  const std::size_t walk = table.walked.size();
  for (const ClassDecl* c = &cls; c; c = superclass(table, *c)) {
    const auto [met, first] = table.walked.emplace(c, walk);
    if (first) continue;
    // With A below B and B below A, walk 0 enters both and comes back to A, whose number is 0 as
    // well, so it fails. A smaller number means that an earlier walk has covered the chain from
    // here up.
    if (met->second == walk)
      Util::voice().fail(Util::placed(c->place, "Cyclic inheritance involving class {}", c->name));
    return;
  }
}

template <class Decl>
const Decl* find_named(const std::vector<Decl>& decls, Ident name) {
  const auto it = std::ranges::find(decls, name, &Decl::name);
  return it == decls.end() ? nullptr : &*it;
}

/// The nearest class from `cls` upwards that `declares` holds of, if any. The walk ends below a
/// superclass that Java declares and the program does not, whose members Vanto does not know: the
/// caller refuses the use of such a member at its place, as of one that nobody declares.
const ClassDecl* find_ancestor(const Program& program, const ClassDecl& cls, const auto& declares) {
  for (const ClassDecl* ancestor : known_ancestry(program, cls))
    if (declares(*ancestor)) return ancestor;
  return nullptr;
}

const ClassDecl* class_with_method(const Program& program, const ClassDecl& cls, Ident method) {
  return find_ancestor(program, cls,
                       [&](const ClassDecl& c) { return find_method(method, c.methods); });
}

}  // namespace

const ClassDecl* get_class(const Program& program, Ident name) {
  const ClassTable& table = class_table(program);
  const auto found = table.by_name.find(name);
  return found == table.by_name.end() ? nullptr : found->second;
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
  ClassTable& table = class_table(program);
  // The loop below has no check of its own and would not end on a cycle, so this call must come
  // first.
  check_acyclic(table, cls);
  std::vector<const ClassDecl*> chain;
  for (const ClassDecl* c = &cls; c; c = superclass(table, *c)) chain.push_back(c);
  return chain;
}

// No value means that the answer has not been told yet, which differs from a stored false. A
// caller must therefore test for a value before it reads the bool.
std::optional<bool> known_below(const Program& program, Ident from, Ident to) {
  const ClassTable& table = class_table(program);
  const auto of_to = table.below.find(to);
  if (of_to == table.below.end()) return std::nullopt;
  const auto found = of_to->second.find(from);
  return found == of_to->second.end() ? std::nullopt : std::optional(found->second);
}

// The outer key is `to` and the inner one `from`, as in `known_below`. A later answer replaces an
// earlier one, and all answers go when the table is rebuilt.
void learn_below(const Program& program, Ident from, Ident to, bool is_below) {
  class_table(program).below[to].insert_or_assign(from, is_below);
}

std::vector<std::pair<Ident, std::optional<Ident>>> get_inheritance(const Program& program) {
  return Util::map(program.classes, [](const ClassDecl& c) { return std::pair(c.name, c.owner); });
}

const VarDecl* find_var(const VarDecls& vars, Ident name) { return find_named(vars, name); }

const VarDecl* find_static_var(const ClassDecl& cls, Ident name) {
  const VarDecl* var = find_var(cls.public_statics, name);
  return var ? var : find_var(cls.private_statics, name);
}

// The reference carries the name of the class searched. With `f` declared in A and B below A,
// `get_field` on B searches A in the end and so names A as the owner.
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

// The nearest declaration decides. If B declares an instance method `m` and its superclass A a
// static one, the answer for B is null, since the walk does not go on to A.
const ClassDecl* static_method_owner(const Program& program, const ClassDecl& cls, Ident method) {
  for (const ClassDecl* ancestor : known_ancestry(program, cls))
    if (const MethodDecl* decl = find_method(method, ancestor->methods))
      return decl->is_static ? ancestor : nullptr;
  return nullptr;
}

void add_distinct(const Util::Place& place, Ident class_name, MethodDecl method,
                  std::vector<MethodDecl>& methods) {
  // Only names are compared, so `m(int)` and `m(boolean)` clash. The method lookups take no
  // argument types and could not tell the two apart.
  if (find_method(method.name, methods))
    Util::voice().fail(Util::placed(place, "Overloaded method {}.{}", class_name, method.name));
  methods.push_back(std::move(method));
}

Typ get_literal_type(const Literal& literal) {
  // `null` gets the object type. The last case spells out its return type because its body returns
  // nothing, while `std::visit` needs one type from all cases.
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

// Jastjava builds its literals from this text too, so a change here alters the printed program as
// well as the messages.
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
