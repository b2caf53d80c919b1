// The translation into BAPA. An object becomes a set of size one. What BAPA cannot say is replaced
// by the truth value that makes the whole formula stronger.
#pragma once

#include "bapa/formula.h"
#include "form/form.h"
#include "form/polarity.h"

namespace vanto::Formbapa {

/// An untranslatable part becomes `False` in a goal, and `True` in an assumption.
/// `f` has no annotations, and `env` types its free variables. The result is closed over its set
/// variables; for a goal, it is valid only if `f` is.
Alpha::form form_to_bapa(Polarity polarity, const TypeEnv& env, Form f);

}  // namespace vanto::Formbapa
