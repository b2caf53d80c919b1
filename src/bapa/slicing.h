// Dropping the assumptions that would cost BAPA more than they are likely to give.
#pragma once

#include "form/sequent.h"

namespace vanto::Bapa {

/// Keeps the assumptions without quantifiers.
Sequent slice_quant_asms(const Sequent& s);

/// Keeps, in reverse order, the assumptions that free variables connect to the goal. What holds of
/// nearly every object connects nothing: being allocated, a member of some set, or unlike another.
Sequent slice_cone(const Sequent& s);

}  // namespace vanto::Bapa
