/*
 * Finds modules, procedures and variables of a program by name, and builds the qualified names and
 * standard declarations that go with them. The find functions answer with null or nothing when a
 * name is missing, whereas the must_find ones report it through the voice. Members are stored
 * under their full `Class.member` name, so vd_of_field and is_field take the class from the name
 * with module_of and then search that module for the whole name. Returned pointers and references
 * point into the program and last only as long as the lists they came from stay unchanged.
 */
#include "ast/lookup.h"

#include <algorithm>

#include "form/builders.h"
#include "form/type_builders.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto::AstUtil {

using namespace Ast;
using namespace FormUtil;

namespace {

template <class T>
const T* find_named(Ident name, const std::vector<T>& items) {
  // The first of several items with the same name wins.
  const auto it = std::ranges::find(items, name, &T::name);
  return it == items.end() ? nullptr : &*it;
}

/// The declaration of `x` in a module that may be missing.
const VarDecl* find_var_in(const auto* module, Ident x) {
  return module ? find_var(x, module->vars) : nullptr;
}

}  // namespace

// c_name("List", "next") gives "List.next", the form that module_of takes apart again.
Ident c_name(Ident class_name, Ident member) { return class_name.str() + '.' + member.str(); }

std::optional<Ident> module_of(Ident name) {
  const std::string_view text = name.str();
  // Exactly one dot is required: "List.next" gives "List", while "next" and "a.b.c" give nothing.
  if (std::ranges::count(text, '.') != 1) return std::nullopt;
  return text.substr(0, text.find('.'));
}

// The class stands in the member position here, so module_of applied to a token name gives
// token_name and not the class.
Ident mk_class_token_name(Ident class_name) { return c_name(token_name, class_name); }
Form mk_class_token(Ident class_name) { return mk_var(mk_class_token_name(class_name)); }
Form no_owner_token() { return mk_class_token(no_owner_name); }
Form mk_owner_of(Form object) { return mk_fieldRead(owner_var(), object); }
Form mk_old_owner_of(Form object) { return mk_fieldRead(old_owner_var(), object); }

VarDecl mk_result_vd(const ProcHeader& header) {
  return {.name = result_name,
          .type = header.result_type,
          .java_type = header.result_class,
          .array_base = header.result_array_base,
          .ghost = true};
}

// Being marked as a field, the array state is not a global variable to is_global_vd.
VarDecl array_state_decl() {
  return {.name = array_state_name,
          .type = mk_state_array(mk_object_type()),
          .ghost = true,
          .field = true};
}

const ProcHeader& get_callee_hdr(const ProcCall& call) {
  // The header is filled in when calls are resolved, so this must not be asked of a call before
  // then.
  if (!call.header) throw Failure("astUtil: unresolved call to " + call.name.str());
  return *call.header;
}

const ImplModule* find_im(Ident name, const Program& program) { return program.impls.find(name); }

const ImplModule& must_find_im(Ident name, const Program& program) {
  const ImplModule* module = find_im(name, program);
  // The next line dereferences the pointer, so fail must not return.
  if (!module) Util::voice().fail("Could not find impl module {}", name);
  return *module;
}

ImplModule& must_find_im(Ident name, Program& program) {
  // std::as_const picks the overload above; without it this function would call itself forever.
  // Casting const away is sound because `program` came in as non-const.
  return const_cast<ImplModule&>(must_find_im(name, std::as_const(program)));
}

const SpecModule* find_sm(Ident name, const Program& program) { return program.specs.find(name); }

const SpecModule& must_find_sm(Ident name, const Program& program) {
  if (const SpecModule* module = find_sm(name, program)) return *module;
  Util::Voice& voice = Util::voice();
  // An unknown class is no error here: the caller gets the root class's module, whose name differs
  // from the one asked for. Only a program without the root class fails.
  voice.warn_unplaced("Could not find spec module {} returning Object", name);
  const SpecModule* root = find_sm(root_class_name, program);
  if (!root) voice.fail("Util.must_find_sm no 'Object', we are doomed");
  return *root;
}

const ProcDef* find_proc(Ident name, const ImplModule& module) { return module.procs.find(name); }

const ProcDef& must_find_proc(Ident name, const ImplModule& module) {
  const ProcDef* proc = find_proc(name, module);
  if (!proc) {
    Util::voice().fail(R"(Could not find procedure "{}" in implementation module "{}".)", name,
                       module.name);
  }
  return *proc;
}

ProcDef& must_find_proc(Ident name, ImplModule& module) {
  // As in must_find_im, std::as_const selects the const overload and so prevents endless
  // recursion.
  return const_cast<ProcDef&>(must_find_proc(name, std::as_const(module)));
}

const ProcHeader* find_proc_header(Ident name, const SpecModule& module) {
  return module.procs.find(name);
}

std::optional<Form> find_lemma(Ident name, const ImplModule& module) {
  const Specs::Lemma* lemma = find_named(name, module.lemmas);
  return lemma ? std::optional(lemma->formula) : std::nullopt;
}

const VarDecl* find_var(Ident name, const VarDecls& decls) { return find_named(name, decls); }

const Definition* find_definition(Ident name, const Definitions& definitions) {
  return find_named(name, definitions);
}

Idents get_class_names(const Program& program) {
  // The names come from the specification modules, so a class that has only an implementation
  // module is not among them.
  return Util::map(program.specs, [](const SpecModule& module) { return module.name; });
}

Idents names_of(const VarDecls& decls) {
  return Util::map(decls, [](const VarDecl& decl) { return decl.name; });
}

std::string pr_vds(const VarDecls& decls) {
  return fmt::to_string(fmt::join(names_of(decls), ", "));
}

const VarDecl* vd_of_field(const Program& program, Ident x) {
  const std::optional<Ident> module = module_of(x);
  if (!module) return nullptr;
  // The implementation's declaration takes precedence over the specification's. The `field` flag
  // is not looked at, so a global variable is found as well.
  const VarDecl* decl = find_var_in(find_im(*module, program), x);
  return decl ? decl : find_var_in(find_sm(*module, program), x);
}

bool is_field(Ident x, const Program& program) {
  const std::optional<Ident> module = module_of(x);
  const SpecModule* spec = module ? find_sm(*module, program) : nullptr;
  // Without a specification module the answer is false, even if an implementation module declares
  // `x`.
  if (!spec) return false;
  // The order is the reverse of vd_of_field: a declaration in the specification decides alone, and
  // the implementation is asked only when there is none.
  const VarDecl* decl = find_var(x, spec->vars);
  if (!decl) decl = find_var_in(find_im(*module, program), x);
  return decl && decl->field;
}

bool var_is_declared_in_spec_module(Ident x, Ident module, const Program& program) {
  // For an unknown module must_find_sm falls back to the root class, and the answer is then about
  // that class's variables.
  return find_var(x, must_find_sm(module, program).vars) != nullptr;
}

std::optional<Type> find_concrete_var_type(const ImplModule& module, const ProcDef& proc, Ident x) {
  // The order gives inner scopes precedence: if `x` is both a local and a formal, the type of the
  // local is returned.
  for (const VarDecls* decls : {&proc.locals, &proc.header.formals, &module.vars})
    if (const VarDecl* decl = find_var(x, *decls)) return decl->type;
  return std::nullopt;
}

}  // namespace vanto::AstUtil
