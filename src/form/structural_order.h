// An order of formulas that is blind to names, and the canonical form of sequents built on it.
#pragma once

#include "form/form.h"

namespace vanto::FormUtil {

/// A total preorder, answering by sign. Names, types and decorations do not count, and operators
/// compare by their spelling.
int structural_comp(Form f, Form g);
/// A failure if one list ends before they differ.
int structural_list_comp(const Forms& fs, const Forms& gs);
int binder_comp(BinderKind a, BinderKind b);

/// For `assumptions ==> goal`: sorts the assumptions and takes `rename_fvs`. Its types stay, for a
/// lemma holds only at its own. Any other formula only loses the decorations at its top.
Form normalize_for_matching(Form f, const Idents& avoid);

}  // namespace vanto::FormUtil
