// What the engine and the rules share: bindings, the memo table, type lookup and error texts.
#include <algorithm>

#include "form/alpha_equality.h"
#include "form/print_form.h"
#include "form/rewrite/engine.h"
#include "form/substitution.h"
#include "form/type_builders.h"
#include "form/type_reconstruct.h"
#include "util/format.h"
#include "util/fresh_names.h"

namespace vanto::TermRewrite {

using namespace FormUtil;

// The newest entry wins, as the search runs from the back. A term for which `may_count_universe`
// holds is never found, even if `add` has recorded it, so its variable is not shared.
std::optional<TypedIdent> MemoTable::find(Form term) const {
  if (may_count_universe(term)) return {};
  for (auto entry = entries_.rbegin(); entry != entries_.rend(); ++entry)
    if (equal(entry->term, term)) return entry->var;
  return {};
}

void MemoTable::remove(Ident var) {
  std::erase_if(entries_, [&](const Entry& entry) { return entry.var.name == var; });
}

ConstDecl mk_const_decl(TypedIdent var, std::optional<Form> constraint) {
  return {var, constraint, nullptr};
}

Binding mk_inner_exists(Polarity pos, Form term, ConstDecl decl) {
  return {term, pos, Exists, true, std::move(decl)};
}

Binding mk_inner_forall(Polarity pos, Form term, ConstDecl decl) {
  return {term, pos, Forall, true, std::move(decl)};
}

// At either polarity the kind is the one for which the engine's `is_global` is false, so at the
// top the variable is quantified around the formula instead of joining the environment.
Binding mk_outer_exists(Polarity pos, Form term, ConstDecl decl) {
  return {term, pos, pos == Polarity::Goal ? Exists : Forall, false, std::move(decl)};
}

Binding mk_outer_forall(Polarity pos, Form term, ConstDecl decl) {
  return {term, pos, pos == Polarity::Goal ? Forall : Exists, false, std::move(decl)};
}

TypeEnv Site::env_of(Form t) const {
  TypeEnv env;
  for (Ident x : t.free_names())
    if (const Type type = type_of_var(x); !type.is(TypeKind::Universe)) env.push_back({x, type});
  return env;
}

Type Site::type_of(Form t) const { return type_of_term(env_of(t), t); }

Type Site::type_of_application(Form head, std::size_t count) const {
  return type_after_args(type_of(head), count).value_or(Type::universe());
}

Form Site::name_term(Binding binding) {
  // Copied out first, because the binding is moved away before the name is returned.
  const TypedIdent var = binding.decl.var;
  table().add(binding.term, var);
  introduce(std::move(binding));
  return Form::var(var.name);
}

Type get_type(Ident name, const TypeEnv& env) {
  return lookup_type(env, name).value_or(Type::universe());
}

bool is_bound(Ident name, const TypeEnv& env) { return lookup_type(env, name).has_value(); }

// Inference runs only for a term that is neither a variable nor annotated; an annotation is taken
// at its word.
Type type_of_term(const TypeEnv& env, Form t) {
  if (t.is_var()) return normalize_type(get_type(t.name(), env));
  return normalize_type(t.is_typed() ? t.type() : TypeReconstruct::get_type(env, t));
}

// Only clashing variables are renamed; order and types stay. If x is taken and y is not, a binder
// over x and y becomes one over a fresh name and y, with x replaced in the body. Without a clash
// the binder itself comes back.
Form mk_unique_names(Form binder, const std::function<bool(Ident)>& taken) {
  TypedIdents vars = binder.vars();
  SubstMap renaming;
  for (TypedIdent& v : vars) {
    if (!taken(v.name)) continue;
    const Ident fresh = Util::fresh_name("v");
    renaming.push_back({v.name, Form::var(fresh)});
    v.name = fresh;
  }
  if (renaming.empty()) return binder;
  return Form::binder(binder.binder_kind(), vars, subst(renaming, binder.body()));
}

Util::Words some_error(Form f) {
  return Util::Words("failure in rewriting of formula:\n{}", Util::Quote(PrintForm::wr_form(f)));
}

}  // namespace vanto::TermRewrite
