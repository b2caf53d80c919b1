// Structured proof statements. Each runs its steps in a branch of its own that ends in
// `assume False`, so they must be proved but do not constrain the rest of the method, which learns
// the conclusions only.
#pragma once

#include <functional>

#include "ast/command.h"

namespace vanto::Sast {

/// The simple form of the proof statement `c`; `desugar` gives that of the commands in its body.
Ast::Command desugar_proof_statement(
    const Ast::Command& c, const std::function<Ast::Command(const Ast::Command&)>& desugar);

/// Fails if `c` could change the state of the program or leave the block.
void ensure_proof_command(const Ast::Command& c);

}  // namespace vanto::Sast
