// What the conversion needs to know about inheritance, and the uses of it that the verifier cannot
// follow.
#pragma once

#include <string>

#include "jast/jast.h"

namespace vanto::Javajast {

/// Fails on a cycle of superclasses. Warns about each method that overrides another: a call is
/// verified against the contract of the receiver's static type, which nothing ties to the override.
/// Warns too where looking a member up by its name alone would find another one than Java does.
void check_inheritance(const Jast::Program& program);

// These warn at `place`.

/// Warns if constructing an object of `cls` runs a superclass's constructor that has code or a
/// precondition, since that implicit call is not modelled.
void check_super_constructors(const Jast::Program& program, const Jast::ClassDecl& cls,
                              const Util::Place& place);

/// Warns if `callee` is an overload of `Object.equals` that does not accept the argument, so that
/// Java runs the inherited method.
void check_equals_call(const Jast::Program& program, const Jast::MethodDecl& callee,
                       const Jast::SimpleValue& argument, const Util::Place& place);

}  // namespace vanto::Javajast
