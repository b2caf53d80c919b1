// How a walk over commands gives up at a kind of command for which it has no rule.
#pragma once

#include <string>
#include <string_view>

#include "ast/command.h"

namespace vanto::AstUtil {

/// Fails with a message that names the operation and the kind of the command.
[[noreturn]] void fail_uncaught(std::string_view operation, const Ast::Command& c);
[[noreturn]] void fail_uncaught(std::string_view operation, const Ast::BasicCommand& c);

/// "pickAny", "assuming" and so on, for messages about a statement that was not desugared.
std::string keyword_of(const Ast::Command& proof_statement);

}  // namespace vanto::AstUtil
