// The types of the logic's constants and predefined names.
#pragma once

#include <optional>

#include "form/form.h"

namespace vanto::TypeReconstruct {

/// The type of `c` when applied to `arity` arguments; each use instantiates its variables anew.
/// `Disjoint`, `Let` and `ObjLocs` have none.
std::optional<Type> signature_of_const(ConstValue c, std::size_t arity);

/// The type of `rtrancl_pt`, `tree` or `ptree`, which no declaration or binder can change.
std::optional<Type> signature_of_name(Ident name);

}  // namespace vanto::TypeReconstruct
