// The translation of one formula of the specification logic into monadic second-order logic.
// Objects become first-order variables, sets second-order ones, and a field `f` the predicate `f(x,
// y)`. The result still has to be given a heap: see encoding.h.
#pragma once

#include <string>
#include <string_view>

#include "form/form.h"
#include "mona/syntax.h"

namespace vanto::MonaConvert {

struct Translation {
  MonaForm::Formula formula;
  /// With the symbols that the rewriting introduced.
  TypeEnv env;
};

/// Rewrites the goal `f` into the fragment and translates it; `f` is valid if the result is. The
/// predicate of a `derived` field need only contain the field's graph.
Translation convert_form(const TypeEnv& env, const Idents& derived, Form f);

/// Translates a formula whose terms are flat already, and fails on what lies outside the fragment.
MonaForm::Formula convert_form_helper(const TypeEnv& env, Form f);

/// `body` under `Forall` or `Exists` quantifiers over `vars`, those of higher order outside.
MonaForm::Formula quantify(BinderKind kind, const TypedIdents& vars, const MonaForm::Formula& body);

/// Throws a `Failure` that names `function`.
[[noreturn]] void raise_error(std::string_view function, std::string_view text);

// Texts for `raise_error`.
std::string type_error(Form f);
std::string order_error(Type t);
std::string var_order_error(Ident x, Type t);
std::string desugar_error(Form f);
std::string some_error(Form f);

}  // namespace vanto::MonaConvert
