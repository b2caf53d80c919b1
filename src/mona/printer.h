// MONA's concrete syntax. Each call spells names through a table of its own, so that two names
// never print alike.
#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "mona/syntax.h"

namespace vanto::MonaPrint {

/// The header and the declarations, each ended by a semicolon and a line break.
void print_prog(std::ostream& out, const MonaForm::Program& program);
/// Without the terminator.
void print_decl(std::ostream& out, const MonaForm::Decl& decl);
void print_form(std::ostream& out, const MonaForm::Formula& f);

/// Like `print_prog`, but long declarations are wrapped.
std::string prog_to_string(const MonaForm::Program& program);
std::string decl_to_string(const MonaForm::Decl& decl);
std::string form_to_string(const MonaForm::Formula& f);

/// The usual spelling of a name: "^" becomes "$", "." becomes "_", and a keyword gets "$" in front.
std::string mask_ident(std::string_view name);

/// Breaks each line at the first blank from its 60th character on.
std::string wrap(std::string text);

/// "0" for each step to the left and "1" for each step to the right.
std::string succ_to_string(const MonaForm::SuccPath& path);

}  // namespace vanto::MonaPrint
