// Lambda elimination.
#pragma once

#include "form/form.h"

namespace vanto::FormUtil {

/// What becomes of `a : {x. P x}`.
enum class Membership { Keep, Expand };

/// Reduces every applied lambda, turns field reads into applications and `{x. x : S}` into `S`.
/// It may not terminate on an ill-typed formula that applies a term to itself.
Form unlambda(Form f, Membership membership = Membership::Keep);

}  // namespace vanto::FormUtil
