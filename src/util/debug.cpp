/*
 * Filters debug text by level, by module or by both before passing it to `Util::voice()`. The
 * setters change `debug_level` and `debug_bits`, and the functions that take a `LazyText` test
 * these first, so `str()` is called only for text that is printed.
 */
#include "util/debug.h"

#include <fmt/core.h>

#include "util/strings.h"

namespace vanto::Debug {
namespace {

// The 0 returned for an unknown name leaves `debug_bits` as it was, both when it is or-ed in and
// when its complement is and-ed.
std::uint64_t bit_or_complain(std::string_view name) {
  const std::uint64_t bit = module_bit(name);
  if (bit == 0) Util::voice().amsg(fmt::format("debugmodules option {} not found\n", name));
  return bit;
}

}  // namespace

void set_debug_level(int level) {
  if (level >= 0) debug_level = level;
}

void set_debug_module(std::string_view name) { debug_bits |= bit_or_complain(name); }

void unset_debug_module(std::string_view name) { debug_bits &= ~bit_or_complain(name); }

void set_debug_modules(std::string_view comma_separated_names) {
  for (const std::string& name : Util::split_by(",", comma_separated_names)) set_debug_module(name);
}

void lmsg(int level, LazyText text) {
  if (is_active(level)) Util::voice().amsg("..." + text.str());
}

void msg(LazyText text) { lmsg(0, text); }

void print_msg(int level, LazyText text) {
  if (is_active(level)) Util::voice().amsg(text.str());
}

void newline() { Util::voice().amsg("\n"); }

void debug_msg(Module module, LazyText text) {
  if (debug_is_on(module)) Util::voice().amsg(text.str());
}

// Needs both the module's bit and an active level.
void debug_lmsg(Module module, int level, LazyText text) {
  if (debug_is_on(module)) lmsg(level, text);
}

void debug_print_msg(Module module, int level, LazyText text) {
  if (debug_is_on(module)) print_msg(level, text);
}

}  // namespace vanto::Debug
