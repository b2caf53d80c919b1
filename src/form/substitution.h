// Replacing variables and subterms by formulas.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "form/form.h"

namespace vanto {

struct Binding {
  Ident name;
  Form value;
  friend bool operator==(const Binding&, const Binding&) = default;
};

/// A substitution; the first binding of a name counts.
using SubstMap = std::vector<Binding>;

namespace FormUtil {

std::optional<Form> lookup_binding(const SubstMap& m, Ident x);

/// Replaces free variables simultaneously, renaming each bound variable that is free in a value of
/// `m`. Unless `m` is empty, conjunctions, meta-implications and universal quantifiers on the way
/// are rebuilt with the simplifying builders, also where nothing is replaced.
Form subst(const SubstMap& m, Form f);
/// `subst` of each formula.
Forms subst_all(const SubstMap& m, const Forms& fs);
/// Neither renames nor simplifies, so binders of `f` capture the variables of the values.
Form nsubst(const SubstMap& m, Form f);

/// The `fv` of each value, one list after the other.
Idents fv_of_subst(const SubstMap& m);

struct RenamedVars {
  TypedIdents vars;
  SubstMap renaming;  ///< from the old names to the fresh ones
};
/// Gives a fresh name to each of `vars` that is to be avoided.
RenamedVars capture_avoid(const NameSet& avoid, const TypedIdents& vars);
/// The binder `f` with fresh names for those of its variables that are to be avoided.
Form rename_bound(const NameSet& avoid, Form f);

/// Applies the bindings one after another, each to the formulas and to the later bindings. Gives
/// the formulas, and `done` followed by the bindings as they were applied.
std::pair<Forms, SubstMap> substitute(Forms fs, SubstMap bindings, SubstMap done = {});

/// Pairs of a subterm and what replaces it; the first that matches counts.
using Replacements = std::vector<std::pair<Form, Form>>;
/// Replaces, from the top down, the subterms that are `equal` to a key, without capture.
Form ngsubst(const Replacements& m, Form f);

/// Replaces each use of `name`, bound or free, by `expand` of its arguments (none for a bare use).
/// Neither the arguments nor the expansion are searched further.
Form expand_function(Ident name, const std::function<Form(const Forms&)>& expand, Form f);

/// `[ x->a; y->b ]`.
std::string pr_substMap(const SubstMap& m);

}  // namespace FormUtil
}  // namespace vanto
