// The debug channel of the refinement.
#pragma once

#include "util/debug.h"

namespace vanto::FenwaRefine {

inline constexpr auto debug_id = Debug::register_debug_module("FenwaRefine");

inline void debug(int level, LazyText text) { Debug::debug_print_msg(debug_id, level, text); }

}  // namespace vanto::FenwaRefine
