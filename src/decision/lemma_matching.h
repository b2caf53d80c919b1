// The syntactic tests by which a lemma implies a sequent. They do not look at annotations, so
// overloaded operators must have been told apart before.
#pragma once

#include "form/form.h"

namespace vanto::Vclemmas {

/// A sufficient test that `f` implies `g`.
bool impl(Form f, Form g);

/// A sufficient test that two formulas or terms are equal.
bool same(Form a, Form b);

/// Are these one sequent, up to the order of the assumptions and the names of the variables?
bool equal_mod_skolem_variables(Form f, Form g);

}  // namespace vanto::Vclemmas
