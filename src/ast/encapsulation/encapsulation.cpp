/*
 * Checks that a program respects its encapsulation declarations, and stops with a failure at the
 * first violation. For an implementation module it passes the methods to handle_method, then
 * checks the variables; specification modules follow. An encapsulated abstract variable that is no
 * ghost must have a definition, and check_encap_form decides whether that formula is acceptable.
 * The two kinds of module differ in where they look for the definition and in what order.
 */
#include "ast/encapsulation/encapsulation.h"

#include "ast/definitions.h"
#include "ast/encapsulation/methods.h"
#include "ast/lookup.h"
#include "ast/print_ast.h"
#include "form/match.h"
#include "form/print_form.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::Encapsulation {

using namespace Ast;

namespace {

/// The definitions of the mappings that `selects`, in program order.
Definitions specvar_defs(const Program& program, const auto& selects) {
  Definitions definitions;
  for (const Mapping& mapping : program.mappings)
    if (selects(mapping)) Util::append(definitions, mapping.vardefs);
  return definitions;
}

// The failure must not return, since there is no definition to give back.
Definition must_find(const VarDecl& decl, const Definitions& definitions,
                     const Util::Words& searcher) {
  if (const Definition* found = AstUtil::find_definition(decl.name, definitions)) return *found;
  Util::voice().fail("{}: could not find definition for {}\n", searcher, decl.name);
}

Definition im_must_find_specvar_def(const Program& program, const ImplModule& module,
                                    const VarDecl& decl) {
  // Mappings are matched by address, so the module has to be the program's own object; a copy
  // would match none.
  Definitions definitions =
      specvar_defs(program, [&](const Mapping& mapping) { return mapping.impl == &module; });
  // The public definitions of the class of the same name, if there is one, come before the
  // module's own and so win over them.
  if (const SpecModule* spec = AstUtil::find_sm(module.name, program))
    Util::append(definitions, Vcgen::get_defs(*spec));
  return must_find(decl, Util::concat(definitions, module.vardefs, module.constdefs),
                   Util::Words("im_must_find_specvar_def"));
}

Definition sm_must_find_specvar_def(const Program& program, const SpecModule& module,
                                    const VarDecl& decl) {
  Definitions definitions = Util::concat(
      specvar_defs(program, [&](const Mapping& mapping) { return mapping.spec == &module; }),
      module.vardefs, module.constdefs);
  // Here the module's own definitions precede those of its counterpart: a private definition is
  // used only if neither a mapping nor the specification defines the name.
  if (const ImplModule* impl = AstUtil::find_im(module.name, program))
    definitions = Util::concat(definitions, impl->constdefs, impl->vardefs);
  return must_find(decl, definitions, Util::Words("sm_must_find_specvar_def"));
}

// The definition of a field is a function of the object, so for a lambda over this with body
// this.size + 1 the result is this.size + 1. A bound variable of another name fails, because
// check_encap_form recognises the object by the name this.
Form remove_lambda(Form f) {
  TypedIdent bound;
  Form body;
  if (match(f, binder1(Lambda, &bound, &body)) && bound.name == this_name) return body;
  Util::voice().fail("remove_lambda: {}\n", Util::Quote(PrintForm::wr_form(f)));
}

bool needs_definition(const VarDecl& decl) {
  return is_decl_encap_vd(decl) && decl.abstract && !decl.ghost;
}

void check_definition(const VarDecl& decl, const Definition& definition) {
  if (!check_encap_form(decl.field ? remove_lambda(definition.formula) : definition.formula))
    Util::voice().fail("check_var_decl: specvar {} may not be encapsulated.\n", definition.name);
}

// A field of class Node whose Java type is Node fails if it is declared encap or encap+. If the
// declaration names an owner, the type is compared with that owner instead of the module.
void check_im_var_decl(const Program& program, const ImplModule& module, const VarDecl& decl) {
  const Ident owner = decl.owner.value_or(module.name);
  if (is_decl_encap_vd(decl) && decl.java_type == owner)
    throw Failure(fmt::format(
        "Field {} cannot be declared {} because it has the same type as the owning class {}.\n",
        decl.name, string_of_encap(decl.encap), owner));
  // Variables with a Java type skip the definition check.
  if (!decl.java_type && needs_definition(decl))
    check_definition(decl, im_must_find_specvar_def(program, module, decl));
}

void check_sm_var_decl(const Program& program, const SpecModule& module, const VarDecl& decl) {
  if (needs_definition(decl))
    check_definition(decl, sm_must_find_specvar_def(program, module, decl));
}

void analyze_vardefs(const Definitions& definitions) {
  debug([&] { return PrintAst::pr_vardefs(definitions); });
}

void show_definitions(const auto& module) {
  debug([&] { return module.name.str() + " *** vardefs ***\n"; });
  analyze_vardefs(module.vardefs);
  debug([&] { return module.name.str() + " *** constdefs ***\n"; });
  analyze_vardefs(module.constdefs);
}

void analyze_module(const Program& program, const ImplModule& module) {
  // Methods go first, so a violation in a method is reported before one in a declaration of the
  // same module.
  for (const ProcDef& proc : module.procs) handle_method(program, module, proc);
  for (const VarDecl& decl : module.vars) check_im_var_decl(program, module, decl);
  show_definitions(module);
}

void analyze_spec(const Program& program, const SpecModule& module) {
  for (const VarDecl& decl : module.vars) check_sm_var_decl(program, module, decl);
  show_definitions(module);
}

}  // namespace

void encapsulation_analysis(const Program& program) {
  debug("Starting encapsulation analysis.\n");
  debug("*** mapping vardefs ***\n");
  for (const Mapping& mapping : program.mappings) analyze_vardefs(mapping.vardefs);
  for (const ImplModule& module : program.impls) analyze_module(program, module);
  for (const SpecModule& module : program.specs) analyze_spec(program, module);
  debug("Encapsulation analysis completed.\n");
}

// Accepts this.size and rejects x.size. A read whose object is not a plain variable falls through
// to the switch and is judged by its arguments.
bool check_encap_form(Form f) {
  debug([&] { return "check_encap_form: " + PrintForm::wr_form(f) + "\n\n"; });
  // This match has to precede the switch, which would see x in x.size as a mere variable and
  // accept it.
  if (Ident object; match(f, op(FieldRead, _, through_types(var(&object)))))
    return object == this_name;
  switch (f.kind()) {
    case FormKind::Var: return f.name() != alloc_set_name && !is_hidden_set(f.name());
    case FormKind::Const: break;
    case FormKind::App: return std::ranges::all_of(f.args(), check_encap_form);
    // Bound variables get no exemption: under a quantifier over y, the read y.size is still
    // rejected.
    case FormKind::Binder: return check_encap_form(f.body());
    case FormKind::TypedForm: return check_encap_form(f.inner());
  }
  return true;
}

}  // namespace vanto::Encapsulation
