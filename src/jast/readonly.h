// The check that no class assigns a `readonly` field of another.
#pragma once

#include "jast/jast.h"

namespace vanto::Jastconsistency {

/// Warns once for each offending assignment. A class may assign the instance fields it inherits.
void readonly(const Jast::Program& program);

}  // namespace vanto::Jastconsistency
