// The simple form of one basic command.
#pragma once

#include "ast/sast/calls.h"

namespace vanto::Sast {

Desugared desugar_basic(const Site& site, const Ast::BasicCommand& command);

/// The variable that is the region of a havoc. Warns at `where`, the place of the procedure that
/// holds the havoc, and answers none for any other region.
Idents region_to_id(Form region, const Util::Place& where);

/// The length of the new array; only its first dimension counts. Warns at `where`, as above, unless
/// it has exactly one.
std::optional<Form> array_length_of(const Ast::ArrayAlloc& alloc, const Util::Place& where);

/// `Object.alloc Un {x}`.
Form alloc_with(Ident x);

}  // namespace vanto::Sast
