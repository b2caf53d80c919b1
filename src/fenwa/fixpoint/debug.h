// The debug channel of the fixed-point computation.
#pragma once

#include "util/debug.h"

namespace vanto::Fenwa {

inline void debug(int level, LazyText text) {
  Debug::debug_print_msg(Debug::register_debug_module("Fenwa"), level, text);
}

}  // namespace vanto::Fenwa
