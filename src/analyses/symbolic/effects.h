// What the basic commands do to one symbolic state.
#pragma once

#include "analyses/symbolic/symbolic_state.h"
#include "ast/command.h"
#include "util/debug.h"

namespace vanto::SymbolicExecution {

inline constexpr auto debug_id = Debug::register_debug_module("SymbolicExecution");
inline bool debug_is_on() { return Debug::debug_is_on(debug_id); }
inline void debug(int level, LazyText text) { Debug::debug_lmsg(debug_id, level, text); }
/// Shows the states below the title.
void debug_states(int level, std::string_view title, const SymStates& states);
void debug_state(int level, std::string_view title, const SymState& state);

/// For any basic command but a call, which may fork the path.
void apply_effect(const Ast::BasicCommand& c, SymState& state);

}  // namespace vanto::SymbolicExecution
