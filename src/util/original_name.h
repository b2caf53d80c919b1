// The way back from a generated name to the one that the user wrote.
#pragma once

#include "util/ident.h"

namespace vanto::Util {

/// The name from which `x` was made by `fresh_name` and by the pre-state prefix; else `x` itself.
Ident original_name(Ident x);

}  // namespace vanto::Util
