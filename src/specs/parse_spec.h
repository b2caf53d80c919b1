// From the text of a specification comment to its items.
#pragma once

#include <string>
#include <vector>

#include "specs/specs.h"
#include "util/messages.h"

namespace vanto::ParseSpec {

// Where the comment was written in a file, `locate` names the place of an offset in its text, and
// every message about the comment and its formulas begins with that place.

/// The items of the comment. A lexical error or an ill-formed item gives a warning and no items; a
/// syntax error is reported and thrown.
std::vector<Specs::Spec> parse_specs(const std::string& text, const Util::Locate& locate = {});

// Each of these fails unless the comment is exactly one item of its kind; `context` ends the
// message. Where the comment gave a warning already, they fail without another message.
Specs::Spec parse_spec(const std::string& text, const Util::Locate& locate = {});
Specs::Invariant parse_inv(const std::string& context, const std::string& text,
                           const Util::Locate& locate = {});
Specs::Contract parse_contract(const std::string& context, const std::string& text,
                               const Util::Locate& locate = {});
Specs::Modifier parse_modifier(const std::string& context, const std::string& text,
                               const Util::Locate& locate = {});

}  // namespace vanto::ParseSpec
