// Reading the operands of an atom as first-order terms of a definite kind. Whatever is not of that
// kind fails through `nice_fail`.
#pragma once

#include <optional>

#include "form/fol/formula.h"
#include "form/form.h"

namespace vanto::FolTranslation {

/// Shows `f` in verbose mode, and throws a `Failure` that names the `problem`.
[[noreturn]] void nice_fail(std::string_view problem, Form f);

/// The types of the variables at one place of a formula.
struct Scope {
  const TypeEnv& vars;
  const Scope* outer = nullptr;

  std::optional<Type> type_of(Ident x) const;
};

/// An individual: an object, an integer, a boolean or a tuple.
Term obj_value(const Scope& scope, Form f);
Terms obj_values(const Scope& scope, const Forms& fs);
/// Always of a set sort.
Term set_value(const Scope& scope, Form f);
Term array_state_value(const Scope& scope, Form f);
Term object_valued_field(const Scope& scope, Form f);
Term set_valued_field(const Scope& scope, Form f);

/// A bound variable with its sort. Fails for a set.
SortedName sorted_variable(const TypedIdent& v);

/// An application of an application as one application, and an applied field or array update as a
/// read of it. Any other `f` itself.
Form uncurry(Form f);

}  // namespace vanto::FolTranslation
