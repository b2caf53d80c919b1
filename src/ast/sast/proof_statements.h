// Structured proof statements. Each runs its steps in a branch of its own that ends in
// `assume False`, so they must be proved but do not constrain the rest of the method, which learns
// the conclusions only.
#pragma once

#include <functional>

#include "ast/command.h"
#include "util/place.h"

namespace vanto::Sast {

/// The simple form of the proof statement `c`; `desugar` gives that of the commands in its body.
/// One that could change the state of the program or leave the block is warned of at `place`, the
/// method's, and left out, which leaves its conclusion unknown.
Ast::Command desugar_proof_statement(
    const Ast::Command& c, const Util::Place& place,
    const std::function<Ast::Command(const Ast::Command&)>& desugar);

}  // namespace vanto::Sast
