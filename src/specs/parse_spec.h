// From the text of a specification comment to its items.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "specs/specs.h"
#include "util/messages.h"

namespace vanto::ParseSpec {

// Where the comment was written in a file, `locate` names the place of an offset in its text, and
// every message about the comment and its formulas begins with that place.

/// The items of the comment. A lexical error, a syntax error, which the grammar reports with a mark
/// at its place, or an ill-formed item gives a warning and no items: the comment is left out.
std::vector<Specs::Spec> parse_specs(const std::string& text, const Util::Locate& locate = {});

// Each of these reads a comment that must be exactly one item of its kind. Where it is not, they
// warn, with `context` at the end, unless the comment gave a warning already, and leave out what
// it held: each formula becomes a placeholder (`ParseForm::placeholder`), which assumes nothing
// and is proved by nothing, and any other item is none.
std::optional<Specs::Spec> parse_spec(const std::string& text, const Util::Locate& locate = {});
Specs::Invariant parse_inv(const std::string& context, const std::string& text,
                           const Util::Locate& locate = {});
Specs::Contract parse_contract(const std::string& context, const std::string& text,
                               const Util::Locate& locate = {});
std::optional<Specs::Modifier> parse_modifier(const std::string& context, const std::string& text,
                                              const Util::Locate& locate = {});

}  // namespace vanto::ParseSpec
