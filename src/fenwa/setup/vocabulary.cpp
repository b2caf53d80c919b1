/*
 * Gathers the types and definitions visible in one procedure and rewrites formulas so that no
 * defined variable is left. The constructor depends on its order: `env` comes first because it
 * types the definitions, and these are then expanded into `vardefs`, which `translate`
 * substitutes.
 */
#include "fenwa/setup/vocabulary.h"

#include "ast/definitions.h"
#include "ast/lookup.h"
#include "fenwa/formulas.h"
#include "form/old_state.h"
#include "form/type_builders.h"
#include "util/lists.h"

namespace vanto::FenwaInterface {

using namespace FormUtil;

namespace {

TypeEnv get_global_env(const Subject& subject) {
  TypeEnv env;
  const auto declare = [&](const Ast::VarDecls& decls) {
    for (const Ast::VarDecl& decl : decls)
      if (!decl.type.has_universe()) env.push_back({decl.name, decl.type});
  };
  declare(subject.proc.locals);
  declare(subject.proc.header.formals);
  if (subject.header.result_type != mk_unit_type())
    declare({AstUtil::mk_result_vd(subject.header)});
  env.push_back({Ast::alloc_set_name, mk_objset_type()});
  for (const Ast::ImplModule& module : subject.program.impls) declare(module.vars);
  for (const Ast::SpecModule& module : subject.program.specs) declare(module.vars);
  for (Ident name : AstUtil::get_class_names(subject.program))
    env.push_back({name, mk_objset_type()});
  // The copies are made last, so that each entry above, class names included, also has a pre-state
  // twin of the same type.
  const auto old_copy = [](const TypedIdent& v) { return TypedIdent{oldname(v.name), v.type}; };
  return Util::concat(env, Util::map(env, old_copy));
}

}  // namespace

SubstMap expand_vardefs(SubstMap definitions) {
  for (std::size_t i = 0; i < definitions.size(); ++i) {
    // The step is a copy, so it stays fixed while the loop rewrites the list. With a := b and b :=
    // c, the first round changes nothing and the second turns a into c.
    const SubstMap step = {definitions[i]};
    for (Binding& other : definitions)
      if (other.value.free_names().contains(step[0].name)) other.value = subst(step, other.value);
  }
  return definitions;
}

// `declared_` can copy `env` because the class declares `env` before it.
Vocabulary::Vocabulary(const Subject& subject) : env(get_global_env(subject)), declared_(env) {
  const Ast::Definitions visible =
      Util::concat(subject.proc.vardefs,
                   Vcgen::get_relevant_defs(subject.mapping_defs, subject.module, subject.program));
  for (const Ast::Definition& def : Util::remove_dups_assoc(visible)) {
    const Form value = expand_old_markers(def.formula);
    const std::optional<Type> type = lookup_type(env, def.name);
    definitions.push_back(
        {def.name, FenwaUtil::fully_typed(env, type ? Form::typed(value, *type) : value)});
  }
  vardefs = expand_vardefs(definitions);
}

Form Vocabulary::translate(Form f) {
  // Typing uses `declared_` while new variables go to `env`, so what one call adds cannot
  // influence the types in the next.
  const Form translated = FenwaUtil::fully_typed(declared_, subst(vardefs, f));
  Util::append(env, FenwaUtil::vars_outside(env, translated));
  return translated;
}

}  // namespace vanto::FenwaInterface
