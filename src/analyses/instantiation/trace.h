// The debug trace of the instantiation analysis, shown under `-debugmodules Static`.
#pragma once

#include "util/debug.h"

namespace vanto::Static {

inline void trace(LazyText text) {
  constexpr auto debug_id = Debug::register_debug_module("Static");
  Debug::debug_msg(debug_id, text);
}

/// Reports whether `target` may be written.
inline void trace_write(LazyText target, bool ok) {
  trace([&] { return target.str() + (ok ? " is ok" : " is not ok") + " to write.\n"; });
}

}  // namespace vanto::Static
