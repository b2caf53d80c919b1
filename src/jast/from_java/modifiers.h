// What the modifiers of a declaration say, the specification comments among them included.
#pragma once

#include <optional>
#include <string>

#include "java/syntax.h"
#include "specs/specs.h"

namespace vanto::Javajast {

/// What is not private is public.
struct ModifierSummary {
  bool readonly = false;
  bool is_private = false;
  bool is_static = false;
  bool is_final = false;
  std::optional<Ident> owner;
  Specs::Encap encap = Specs::Encap::None;
};

// Each message about the modifiers is told at `place`, that of the declaration. A specification
// comment among them that holds no modifier is left out after a warning.

// These fail on an unsupported modifier or combination, with a message that names the field or
// class.
ModifierSummary parse_var_modifiers(const Util::Place& place, const std::string& field_name,
                                    const Syntax::Modifiers& mods);
ModifierSummary parse_class_modifiers(const Util::Place& place, const std::string& class_name,
                                      const Syntax::Modifiers& mods);

/// The strongest encapsulation among the modifiers.
Specs::Encap encap_of_mods(const Util::Place& place, const Syntax::Modifiers& mods);
/// Whether `encap` itself is among the modifiers; `encap+` does not count.
bool encap_only_of_mods(const Util::Place& place, const Syntax::Modifiers& mods);

}  // namespace vanto::Javajast
