// The canonical form under which the persistent cache knows a query. Keys are stored in files, so
// the order of their conjuncts and the names of their variables must not change.
#pragma once

#include <optional>

#include "form/form.h"
#include "form/substitution.h"

namespace vanto::PersistentCache {

/// Hands out the names `var_T_N`, for the Nth variable of the Tth type met, and annotates every
/// occurrence with its type unless that is the universe.
class Renaming {
 public:
  /// Renames all variables of `f` but the interpreted ones, and remembers the free ones for the
  /// next call. Throws `NotFound` if `env` lacks one of those.
  Form apply(const TypeEnv& env, Form f);

 private:
  Ident name(TypedIdent x);
  Form rename(Form f) const;

  SubstMap names_;  ///< the latest first
  Types types_;
  std::vector<int> counts_;  ///< for each of `types_`
};

/// `f` with canonical names: the same for formulas that differ only in the names of variables.
Form alpha_rename(Form f);

/// The assumptions and the negated goal of `query`, with what provers assume of its Java fields,
/// simplified, sorted and renamed; `False` if the query is evidently valid. Nothing if that cannot
/// be read back from its printed form, or if it may take the size of a universe, whose type a key
/// does not show.
std::optional<Form> key_from_query(const TypeEnv& env, Renaming& renaming, Form query);

/// What `simplify` does with an equation between two different integer literals.
enum class IntEquations { Keep, Evaluate };

/// Folds reflexive atoms and truth values into the connectives and quantifiers around them.
Form simplify(Form f, IntEquations int_equations = IntEquations::Keep);

}  // namespace vanto::PersistentCache
