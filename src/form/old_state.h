// The pre-state: `old e` in a contract, and inside the verifier a variable `old_x` for each `x`.
#pragma once

#include "form/form.h"

namespace vanto::FormUtil {

Ident oldname(Ident x);
bool is_oldname(Ident x);
/// An invalid argument unless `is_oldname`.
Ident unoldname(Ident x);
/// The variable that `x` is, in whichever state.
inline Ident current_name(Ident x) { return is_oldname(x) ? unoldname(x) : x; }

/// Does `f` apply the `old` construct?
bool contains_old(Form f);

/// Which free variables `oldify` puts into the pre-state.
enum class OldScope { UnderOld, Everywhere };

/// Dissolves the `old` constructs, and gives the free variables in `scope`, but for the excepted
/// ones, their pre-state names.
Form oldify(OldScope scope, const Idents& excepted, Form f);
inline Form expand_old_markers(Form f) { return oldify(OldScope::UnderOld, {}, f); }
inline Form make_old_and_transform(Form f, const Idents& excepted) {
  return oldify(OldScope::Everywhere, excepted, f);
}

/// Gives every free pre-state variable its current name.
Form remove_old(Form f);

}  // namespace vanto::FormUtil
