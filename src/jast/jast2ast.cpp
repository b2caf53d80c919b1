/*
 * Translates a whole Java-level program into modules for verification. Each class yields a
 * specification module with its public side, an implementation module with its method bodies, and
 * a mapping that defines its public specification variables; an interface yields a specification
 * only. `c_program` drives this in a fixed order, because the mappings look up finished modules
 * and names are resolved last, over everything.
 */
#include "jast/jast2ast.h"

#include <algorithm>

#include "ast/command_builders.h"
#include "ast/lookup.h"
#include "ast/resolve_program.h"
#include "form/builders.h"
#include "form/type_builders.h"
#include "jast/heap_model.h"
#include "jast/jtype.h"
#include "jast/member_translation.h"
#include "jast/statement_translation.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::Jast2ast {

using AstUtil::c_name;
using Jast::ClassDecl;
using Jast::MethodDecl;

namespace {

using Specvars = std::vector<Specs::AbstVarDecl>;

/// The members of class `c`, each put through `translate`.
auto members(Ident c, const auto& decls, auto translate) {
  return Util::map(decls, [&](const auto& decl) { return translate(c, decl); });
}

auto public_ones(const auto& items) {
  return Util::filter(items, [](const auto& item) { return item.is_public; });
}

Specvars private_ones(const Specvars& vars) {
  return Util::filter(vars, [](const Specs::AbstVarDecl& var) { return !var.is_public; });
}

/// Is this the definition of a public specification variable, and so part of the mapping?
bool is_abstfun_def(const ClassDecl& cls, const Specs::Definition& definition) {
  // Both names are qualified before they are compared, so a definition written with the class name
  // can match a variable declared without it.
  const auto qualified = [&](Ident x) { return Util::qualify_if_needed(cls.name.str(), x.str()); };
  const auto is_defined = [&](const Specs::AbstVarDecl& var) {
    return var.is_public && qualified(var.name) == qualified(definition.name);
  };
  return std::ranges::any_of(cls.instance_specvars, is_defined) ||
         std::ranges::any_of(cls.static_specvars, is_defined);
}

Ast::ProcHeader c_method_spec(Ident c, const MethodDecl& method) {
  Ast::VarDecls formals = Util::map(method.formals, c_formal);
  // The receiver becomes an ordinary first parameter, so `m(x)` on an instance has the formals
  // `this, x`. Anything that matches arguments to formals by position must count it.
  if (!method.is_static) formals.insert(formals.begin(), this_param(c));
  // A constructor has no result type, so it is given the unit type, just like a void method.
  const bool returns_nothing = method.constructor || Jtype::is_void(method.result);
  return {.name = method.name,
          .place = method.place,
          .formals = std::move(formals),
          .result_type = returns_nothing ? FormUtil::mk_unit_type() : c_typ(method.result),
          .result_array_base = mk_array_type(method.result),
          .result_class = c_opt_class_typ(method.result),
          .contract = {method.contract.precondition.value_or(FormUtil::mk_true()),
                       method.contract.modifies,
                       method.contract.postcondition.value_or(FormUtil::mk_true())},
          .is_public = method.is_public,
          .encap = method.encap,
          .is_constructor = method.constructor};
}

Ast::NamedList<Ast::ProcHeader> public_headers(Ident c, const std::vector<MethodDecl>& methods) {
  Ast::NamedList<Ast::ProcHeader> headers;
  // Private methods are left out here but still get a procedure in the implementation module, so
  // their bodies are translated too.
  for (const MethodDecl& method : methods)
    if (method.is_public) headers.add(c_method_spec(c, method));
  return headers;
}

/// What Java's types say about the receiver, the formals and the locals on entry.
Ast::Commands entry_assumptions(Ident c, const MethodDecl& method) {
  // The receiver's assumptions come first, and a static method has none.
  Ast::Commands commands = method.is_static ? Ast::Commands() : this_assumption(c);
  for (const Jast::VarDecls* vars : {&method.formals, &method.locals})
    for (const Jast::VarDecl& var : *vars)
      Util::append(commands, local_assumption(var.name, var.type));
  // Only formals are assumed not to be hidden, since they come from outside the method. Locals may
  // come to hold hidden objects during the body.
  for (const Jast::VarDecl& formal : method.formals)
    Util::append(commands, non_hidden_assumption(formal.name, formal.type));
  return commands;
}

Ast::ProcDef c_method(const Jast::Program& program, const ClassDecl& cls,
                      const MethodDecl& method) {
  // The place is copied so that the method's name can be added for messages from the body; the
  // header keeps the place as declared.
  Util::Place place = method.place;
  place.within = fmt::format("method {}.{}", cls.name, method.name);
  Ast::Command body = c_stmt(program, cls, place, method.body);
  Ast::Commands commands = entry_assumptions(cls.name, method);
  // The body goes after the entry assumptions, so that they hold from its first command on.
  commands.push_back(std::move(body));
  return {.header = c_method_spec(cls.name, method),
          .locals = Util::concat(Util::map(method.local_specvars, c_speclocal),
                                 Util::map(method.locals, c_local)),
          .vardefs = method.local_vardefs,
          .body = AstUtil::strip_ignored_asserts(AstUtil::mk_flat_seq(std::move(commands)))};
}

// Holds the private side of the class together with the implementation forms of its public fields
// and statics. Private specification variables are declared here, public ones only in the
// specification module.
Ast::ImplModule c_class(const Jast::Program& program, const ClassDecl& cls) {
  const Ident c = cls.name;
  Ast::ImplModule impl{
      .name = c,
      .owner = cls.owner,
      .vars = Util::concat(Ast::VarDecls{generate_hidden_field(c)},
                           members(c, cls.owned_fields, c_claimed),
                           members(c, cls.public_fields, c_public_field_impl),
                           members(c, cls.private_fields, c_private_field),
                           members(c, cls.private_statics, c_private_static),
                           members(c, cls.public_statics, c_public_static_impl),
                           members(c, private_ones(cls.static_specvars), c_abstglobal),
                           members(c, private_ones(cls.instance_specvars), c_abstfield)),
      .constdefs = members(c, cls.private_constdefs, translate_vardef),
      .invariants = cls.invariants,
      .lemmas = cls.lemmas,
      .place = cls.place};
  // Each private definition goes to exactly one place: one that defines a public specification
  // variable goes to the mapping in `extract_map`, and the rest stay here. Both sides must use the
  // same test, or a definition would be lost or doubled.
  for (const Specs::Definition& definition : cls.private_vardefs)
    if (!is_abstfun_def(cls, definition)) impl.vardefs.push_back(translate_vardef(c, definition));
  for (const MethodDecl& method : cls.methods) impl.procs.add(c_method(program, cls, method));
  return impl;
}

// Only public invariants and methods appear here, whereas the implementation module carries all of
// them. Claimed fields are listed in both modules.
Ast::SpecModule c_class_spec(const ClassDecl& cls) {
  const Ident c = cls.name;
  return {.name = c,
          .vars = Util::concat(members(c, cls.public_fields, c_field),
                               members(c, cls.public_statics, c_static),
                               members(c, public_ones(cls.instance_specvars), c_abstfield),
                               members(c, public_ones(cls.static_specvars), c_abstglobal),
                               members(c, cls.owned_fields, c_claimed)),
          .constdefs = members(c, cls.public_constdefs, translate_vardef),
          .vardefs = members(c, cls.public_vardefs, translate_vardef),
          .invariants = public_ones(cls.invariants),
          .procs = public_headers(c, cls.methods),
          .superclass = cls.super,
          .place = cls.place};
}

// Unlike for a class, specification variables and invariants are taken without filtering by
// visibility; only the methods are filtered.
Ast::SpecModule c_interface(const Jast::InterfaceDecl& interface) {
  const Ident c = interface.name;
  return {.name = c,
          .vars = Util::concat(members(c, interface.instance_specvars, c_abstfield),
                               members(c, interface.static_specvars, c_abstglobal)),
          .constdefs = members(c, interface.constdefs, translate_vardef),
          .vardefs = members(c, interface.vardefs, translate_vardef),
          .invariants = interface.invariants,
          .procs = public_headers(c, interface.methods),
          .is_interface = true,
          .place = interface.place};
}

Ast::Mapping extract_map(const Ast::Program& program, const ClassDecl& cls) {
  // The mapping keeps pointers to modules inside `program`, so both modules must have been added
  // already and must stay where they are.
  Ast::Mapping mapping{&AstUtil::must_find_im(cls.name, program),
                       &AstUtil::must_find_sm(cls.name, program)};
  for (const Specs::Definition& definition : cls.private_vardefs) {
    if (is_abstfun_def(cls, definition))
      mapping.vardefs.push_back(translate_vardef(cls.name, definition));
  }
  return mapping;
}

// Any simple type other than `int` and `boolean` counts as a reference, as does every array,
// including an array of `int`.
bool is_reference(const Jast::Typ& type) {
  return type.is_array() || (type.is_simple() && !Jtype::is_int_or_boolean(type));
}

/// Records the Java types of the class's variables, for the background axioms.
void record_types(const ClassDecl& cls, Ast::Program& program) {
  // Only statics of reference type are recorded; a static `int` leaves no entry, while an instance
  // field of type `int` goes into the primitive list below.
  for (const Jast::VarDecl& var : Util::concat(cls.public_statics, cls.private_statics)) {
    if (!is_reference(var.type)) continue;
    program.static_vars.push_back(
        {c_name(cls.name, var.name), c_class_typ(var.type), mk_array_type(var.type)});
  }
  // Claimed fields are kept in a separate list with their owners, so they are unwrapped here to be
  // recorded like the other instance fields.
  const auto owned = Util::map(cls.owned_fields, [](const auto& field) { return field.var; });
  for (const Jast::VarDecl& var : Util::concat(owned, cls.public_fields, cls.private_fields)) {
    const Ident name = c_name(cls.name, var.name);
    // In a class with the fields `int n` and `Node[] a`, `a` is recorded as a reference field with
    // its class, and `n` as a primitive field with the name of its type.
    if (is_reference(var.type)) {
      program.ref_fields.push_back(
          {name, cls.name, c_class_typ(var.type), mk_array_type(var.type)});
    } else if (Jtype::is_int_or_boolean(var.type)) {
      program.prim_fields.push_back({name, cls.name, var.type.name[0].text});
    }
  }
}

}  // namespace

Ast::Program c_program(const Jast::Program& source) {
  Ast::Program program;
  for (const ClassDecl& cls : source.classes) record_types(cls, program);
  for (const auto& interface : source.interfaces) program.specs.add(c_interface(interface));
  for (const ClassDecl& cls : source.classes) program.specs.add(c_class_spec(cls));
  for (const ClassDecl& cls : source.classes) program.impls.add(c_class(source, cls));
  // Runs only after the loops above have added every specification and implementation, since
  // `extract_map` needs to find both for the class.
  for (const ClassDecl& cls : source.classes) program.mappings.push_back(extract_map(program, cls));

  // The name of a class stands for the set of its objects.
  ResolveAst::StandardIdents standard = ResolveAst::init_resolver();
  // Formulas for casts, type tests and allocation use class names as variables, so these must be
  // known to the resolver before it runs. The specifications cover interfaces as well as classes.
  for (const Ast::SpecModule& spec : program.specs)
    ResolveAst::resolver_add(standard, spec.name, FormUtil::mk_objset_type(), spec.place);
  ResolveAst::resolve_program(program, standard);
  return program;
}

}  // namespace vanto::Jast2ast
