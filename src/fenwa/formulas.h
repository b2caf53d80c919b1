// The operations on formulas that the shape analysis uses throughout.
#pragma once

#include <string_view>

#include "form/form.h"

namespace vanto::FenwaUtil {

/// Formulas whose conjunction is `f`: its conjuncts, the last first, and for `p --> a & b` the two
/// implications `p --> a` and `p --> b`.
Forms split_conjuncts(Form f);

/// Is `f` an application of a propositional connective?
bool is_connective(Form f);
inline bool is_quantifier(Form f) { return f.is_binder(Forall) || f.is_binder(Exists); }

/// Whether an assumption `b` or `~b` counts as a definition of `b`.
enum class BoolLiterals { Eliminate, Keep };

/// `f` without lambdas, and without the free variables that its assumptions define. The result is
/// valid just if `f` is, but in general not equivalent to it.
Form normalize_form(BoolLiterals literals, Form f);

/// The variables that are annotated as objects in the normal form of `f`.
Idents free_object_vars(Form f);

/// An equivalent formula without lambda applications, double negations, and the annotations that
/// would hide its shape.
Form tidy(Form f);

/// `f`, tidy, with its overloaded operators told apart and every variable annotated, so that each
/// part of it can be typed by itself. The first entry of `env` for a name counts.
Form fully_typed(const TypeEnv& env, Form f);

/// The free variables of a fully typed formula that `env` does not have.
TypedIdents vars_outside(const TypeEnv& env, Form f);

/// `f` with each of `vars` replaced by a variable that stands for its value before a havoc.
Form havoc_vars(const TypedIdents& vars, Form f);
inline constexpr std::string_view havoced_suffix = "_havoced";

/// Is `f` a simple formula about the pre-state and `vars` alone?
bool is_oldform(const Idents& vars, Form f);

/// The label of the background facts in the context of a location.
inline constexpr const char* background_label = "__background";
bool is_background(Form f);

/// An equivalent formula in which reachability along an updated field is expressed by reachability
/// along the field before the update.
Form rewrite_upd_rtrancl(Form f);

}  // namespace vanto::FenwaUtil
