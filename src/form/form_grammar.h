// The grammar of formulas and types, below the entry points of form/parse_form.h.
#pragma once

#include <string_view>
#include <variant>

#include "form/form.h"
#include "form/parse_form.h"

namespace vanto::FormGrammar {

/// Reads a whole text: a formula, or a colon and a type. At the first token that cannot continue
/// the text, prints the text with a mark behind that token and throws `SyntaxError`. Failures of
/// the lexer and of the formula builders pass through.
std::variant<Form, Type> parse(std::string_view text, ParseForm::Notation notation);

}  // namespace vanto::FormGrammar
