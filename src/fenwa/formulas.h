// The operations on formulas that the shape analysis uses throughout.
#pragma once

#include "form/form.h"

namespace vanto::FenwaUtil {

/// Formulas whose conjunction is `f`: its conjuncts, the last first, and for `p --> a & b` the two
/// implications `p --> a` and `p --> b`.
Forms split_conjuncts(Form f);

/// Whether an assumption `b` or `~b` counts as a definition of `b`.
enum class BoolLiterals { Eliminate, Keep };

/// `f` without lambdas, and without the free variables that its assumptions define. The result is
/// valid just if `f` is, but in general not equivalent to it.
Form normalize_form(BoolLiterals literals, Form f);

/// The variables that are annotated as objects in the normal form of `f`.
Idents free_object_vars(Form f);

/// Is `f` a simple formula about the pre-state and `vars` alone?
bool is_oldform(const Idents& vars, Form f);

/// The label of the background facts in the context of a location.
inline constexpr const char* background_label = "__background";
bool is_background(Form f);

/// An equivalent formula in which reachability along an updated field is expressed by reachability
/// along the field before the update.
Form rewrite_upd_rtrancl(Form f);

}  // namespace vanto::FenwaUtil
