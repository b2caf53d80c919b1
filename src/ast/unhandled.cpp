/*
 * Ends a walk over commands with a message that names the operation and the kind of command, and
 * turns such a kind into a keyword for other messages.
 */
#include "ast/unhandled.h"

#include "ast/command_walk.h"
#include "util/messages.h"

namespace vanto::AstUtil {

using namespace Ast;

namespace {

[[noreturn]] void fail_at_kind(std::string_view operation, const char* kind) {
  Util::voice().fail("{}: uncaught pattern matching case '{}'", Util::Quote(operation),
                     Util::Quote(kind));
}

}  // namespace

void fail_uncaught(std::string_view operation, const Command& c) {
  fail_at_kind(operation, kind_name(c));
}

void fail_uncaught(std::string_view operation, const BasicCommand& c) {
  fail_at_kind(operation, kind_name(c));
}

std::string keyword_of(const Command& proof_statement) {
  std::string keyword = kind_name(proof_statement);
  // Adds the ASCII distance of 32, so 'P' (80) becomes 'p' (112). The name must therefore start
  // with a capital letter.
  keyword.front() += 'a' - 'A';
  return keyword;
}

}  // namespace vanto::AstUtil
