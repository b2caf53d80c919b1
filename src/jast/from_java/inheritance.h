// The uses of inheritance that the verifier cannot follow.
#pragma once

#include "jast/jast.h"

namespace vanto::Javajast {

/// Fails on a cycle of superclasses. Warns about each method that overrides another: a call is
/// verified against the contract of the receiver's static type, which nothing ties to the override.
void check_inheritance(const Jast::Program& program);

}  // namespace vanto::Javajast
