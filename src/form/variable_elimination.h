// The one-point rule: replacing a variable by the term that an equation gives for it.
#pragma once

#include <utility>

#include "form/form.h"
#include "form/sequent.h"
#include "form/substitution.h"

namespace vanto::FormUtil {

/// An equivalent formula without the quantified variables that a premise (under `ALL`) or a
/// conjunct (under `EX`) defines. `ALL` is distributed over `&`, and `EX` over `|`.
Form elim_quants(Form f);

struct ElimOptions {
  /// Do not take the assumptions `b` and `~b` as definitions of `b`.
  bool keep_bool_literals = false;
  /// Do not take `b <-> p` as a definition of `b`.
  bool keep_equivalences = false;
  /// A term that mentions one of these defines nothing.
  Idents blocking_vars;
  /// These go first: a term that mentions one defines only another of them.
  Idents preferred_vars;
};

/// Drops the assumptions that define a free variable, and substitutes it everywhere. The result is
/// valid just if `s` is; its assumptions come in reverse order. Also gives the substitution.
std::pair<Sequent, SubstMap> elim_free_vars(const Sequent& s, const ElimOptions& options = {});
/// The sequent alone.
Sequent elim_fv_in_seq(const Sequent& s, const ElimOptions& options = {});

}  // namespace vanto::FormUtil
