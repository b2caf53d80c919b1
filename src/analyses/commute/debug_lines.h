// The debug output of the commutativity analysis.
#pragma once

#include "ast/debug_lines.h"

namespace vanto::Commute {

inline constexpr auto debug_id = Debug::register_debug_module("Commute");

// Both must hold: the module is switched on, and the global level is at least `level`. With a
// global level of 1, `debug_is_on(2)` is false.
inline bool debug_is_on(int level = 1) {
  return Debug::debug_is_on(debug_id) && Debug::debug_level >= level;
}

inline void debug(int level, LazyText text) { Debug::debug_lmsg(debug_id, level, text); }

inline void print_ident_list(int level, const std::string& title, const Idents& names) {
  debug(level, [&] { return title + ": [ " + join_names(names, " ") + " ]\n"; });
}

}  // namespace vanto::Commute
