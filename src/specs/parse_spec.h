// From the text of a specification comment to its items.
#pragma once

#include <string>
#include <vector>

#include "specs/specs.h"

namespace vanto::ParseSpec {

/// The items of the comment. A lexical error or an ill-formed item gives a warning and no items; a
/// syntax error is reported and thrown.
std::vector<Specs::Spec> parse_specs(const std::string& text);

// Each of these fails unless the comment is exactly one item of its kind; `context` ends the
// message.
Specs::Spec parse_spec(const std::string& text);
Specs::Invariant parse_inv(const std::string& context, const std::string& text);
Specs::Contract parse_contract(const std::string& context, const std::string& text);
Specs::Modifier parse_modifier(const std::string& context, const std::string& text);

}  // namespace vanto::ParseSpec
