/*
 * Renames variables that would clash with reserved words or prefixes. One renaming table is
 * threaded by reference through the environment, the assumptions and the goal, so a free variable
 * gets the same replacement wherever it occurs. Binders work on a copy of the table and hand back
 * only what concerns free variables.
 */
#include "smtlib/smt2/vocabulary.h"

#include "form/walk.h"
#include "util/fresh_names.h"
#include "util/lists.h"

namespace vanto::Smt2Translate {

namespace {

using Renaming = LargeFormUtils::StringMap<Ident>;

Form sanitize_form(Renaming& renaming, Form f);

Forms sanitize_form_list(Renaming& renaming, Forms fs) {
  for (auto f = fs.rbegin(); f != fs.rend(); ++f) *f = sanitize_form(renaming, *f);
  return fs;
}

/// The replacement of a free variable is kept for the rest of the sequent, that of a bound one
/// only for its body.
Form sanitize_binder(Renaming& renaming, Form f) {
  Renaming inner = renaming;
  TypedIdents vars = f.vars();
  for (auto v = vars.rbegin(); v != vars.rend(); ++v) {
    if (const auto replacement = sanitize_word_for_SMTLIB2(v->name)) {
      inner[v->name] = *replacement;
      v->name = *replacement;
    }
  }
  const Form body = sanitize_form(inner, f.body());
  // Erases by the original names in `f.vars()`, as those in `vars` may be replaced already. An
  // outer replacement of the same name survives, because `renaming` still holds it.
  for (const TypedIdent& v : f.vars()) inner.erase(v.name);
  renaming.merge(inner);
  return Form::binder(f.binder_kind(), vars, body);
}

Form sanitize_form(Renaming& renaming, Form f) {
  if (f.is_binder()) return sanitize_binder(renaming, f);
  if (f.is_app()) {
    const Form head = sanitize_form(renaming, f.head());
    return Form::app(head, sanitize_form_list(renaming, f.args()));
  }
  if (!f.is_var()) return map_children(f, [&](Form g) { return sanitize_form(renaming, g); });
  // The table is asked first because a second call for a fresh name could give a different one.
  if (const auto known = renaming.find(f.name()); known != renaming.end())
    return Form::var(known->second);
  const auto replacement = sanitize_word_for_SMTLIB2(f.name());
  return replacement ? Form::var(renaming[f.name()] = *replacement) : f;
}

}  // namespace

std::optional<Ident> sanitize_word_for_SMTLIB2(Ident word) {
  const std::string& text = word.str();
  if (Util::contains(SMTLIB2_reserved_words, text)) return Util::fresh_name(word);
  // A suffix alone would keep the prefix. No prefix begins with "x".
  for (std::string_view prefix : SMTLIB2_reserved_prefixes)
    if (text.starts_with(prefix)) return Util::fresh_name("x" + text);
  return {};
}

std::pair<LargeFormUtils::mapVarType, Sequent> sanitize_sequent_for_SMTLIB2(
    const LargeFormUtils::mapVarType& env, const Sequent& sequent) {
  Renaming renaming;
  LargeFormUtils::mapVarType new_env;
  // The environment fills the table before the sequent is visited, so its new keys match the
  // variables in the formulas. The braces below then evaluate the assumptions before the goal.
  for (const auto& [name, type] : env)
    new_env[sanitize_form(renaming, Form::var(name)).name()] = type;
  return {new_env, Sequent{sanitize_form_list(renaming, sequent.assumptions),
                           sanitize_form(renaming, sequent.goal)}};
}

}  // namespace vanto::Smt2Translate
