// The one generator of fresh names.
#pragma once

#include <cstddef>

#include "util/ident.h"

namespace vanto::Util {

/// The prefix that marks the pre-state copy of a variable.
inline constexpr std::string_view old_prefix = "old_";

/// `base_1`, then `base_2`, and so on; each base counts by itself. The result differs from every
/// name drawn before, its last dotted component is not reserved, and it is no pre-state name.
Ident fresh_name(Ident base);

/// Keeps `fresh_name` from drawing a name that the user wrote. Each dotted component is reserved.
void reserve_name(std::string_view name);

/// How many names have been drawn. A result may be reused only if computing it drew none.
std::size_t fresh_names_drawn();

}  // namespace vanto::Util
