// The debug output of desugaring and of the generation of verification conditions.
#pragma once

#include <string>

#include "util/debug.h"
#include "util/ident.h"
#include "util/strings.h"

namespace vanto {

inline std::string join_names(const Idents& names, std::string_view separator = ", ") {
  return Util::join(separator, names, [](Ident x) { return x.str(); });
}

namespace Sast {

inline constexpr auto debug_id = Debug::register_debug_module("Sast");
inline bool debug_is_on() { return Debug::debug_is_on(debug_id); }
inline void debug(LazyText text) { Debug::debug_lmsg(debug_id, 0, text); }

}  // namespace Sast

namespace Vcgen {

inline constexpr auto debug_id = Debug::register_debug_module("Vcgen");
inline void debug(LazyText text) { Debug::debug_lmsg(debug_id, 0, text); }

}  // namespace Vcgen
}  // namespace vanto
