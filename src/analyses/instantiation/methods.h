// The fixed point of the instantiation analysis over the public methods of a class and all that
// they call.
#pragma once

#include "analyses/instantiation/maps.h"

namespace vanto::Static {

struct Outcome {
  /// More public methods succeeded than failed.
  bool instantiable = false;
  /// The full names of those that failed, in the order of their declarations.
  Idents failed;
};

/// Prints a line for each analysis of a method. `fields` is lowered by all that the methods do, and
/// is kept in step with the `definitions`.
Outcome analyze_methods(const Ast::Program& program, const Ast::ImplModule& module, EscMap& fields,
                        const Ast::Definitions& definitions);

}  // namespace vanto::Static
