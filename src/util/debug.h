// Debug output, selected by -debug, by -debuglevel and, module by module, by -debugmodules. No
// line break is ever added to a text.
#pragma once

#include <cstdint>
#include <string_view>

#include "util/messages.h"

namespace vanto::Debug {

inline bool debug_flag = false;
inline int debug_level = 0;
inline std::uint64_t debug_bits = 0;  ///< the modules that are switched on

/// The names that -debugmodules accepts.
inline constexpr std::string_view module_table[] = {
    // clang-format off
    "FormUtil", "typeReconstruct", "TermRewrite", "TPTP", "RtranclTranslation",
    "RtranclTreeTranslation", "PureListTranslation", "ParseSpec", "Isabelle", "MonaConvert", "Mona",
    "SmtPrint", "SmtTranslate", "SmtCvcl", "Bapa", "Decider", "CachedDecider", "ResolveAst", "Sast",
    "Encapsulation", "Static", "Vcgen", "Interpreter", "Strongest_postcondition",
    "LoopInvariantInference", "SymbolicExecution", "Commute", "FenwaAbstraction", "FenwaRefine",
    "Fenwa", "Analyze",
    // clang-format on
};

/// A module's bit in `debug_bits`.
enum class Module : std::uint64_t {};

/// The bit of the module called `name`, or 0 if there is none.
constexpr std::uint64_t module_bit(std::string_view name) {
  std::uint64_t bit = 1;
  for (std::string_view known : module_table) {
    if (known == name) return bit;
    bit *= 2;
  }
  return 0;
}

/// `constexpr auto debug_id = Debug::register_debug_module("Sast");` does nothing at run time, and
/// does not compile for a name outside `module_table`.
consteval Module register_debug_module(std::string_view name) {
  if (module_bit(name) == 0) throw "not a name of Debug::module_table";
  return Module{module_bit(name)};
}

/// Ignores a negative level.
void set_debug_level(int level);

/// Switch modules on and off by name. An unknown name is reported and otherwise ignored.
void set_debug_module(std::string_view name);
void unset_debug_module(std::string_view name);
void set_debug_modules(std::string_view comma_separated_names);

/// Whether messages of `level` are shown: level 0 under -debug, levels up to n under -debuglevel n.
inline bool is_active(int level) { return (debug_flag || debug_level > 0) && level <= debug_level; }

inline bool debug_is_on(Module module) {
  return (debug_bits & static_cast<std::uint64_t>(module)) != 0;
}

/// Prints "..." and `text` if `level` is active.
void lmsg(int level, LazyText text);

/// `lmsg` at level 0.
void msg(LazyText text);

/// Like `lmsg`, without the dots.
void print_msg(int level, LazyText text);

/// Prints a line break, whatever the settings.
void newline();

/// Prints `text` if `module` is on, whatever the level.
void debug_msg(Module module, LazyText text);

/// `lmsg` and `print_msg`, if `module` is on.
void debug_lmsg(Module module, int level, LazyText text);
void debug_print_msg(Module module, int level, LazyText text);

}  // namespace vanto::Debug
