// Prover hints: the names of the facts that a proof should use, carried in the goal's label as
// `labelHINTS:a,b`.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/form.h"

namespace vanto::FormUtil {

using Hints = std::vector<std::string>;

struct HintedLabel {
  Hints hints;
  std::string label;
};

/// What follows the label proper; empty for no hints.
std::string encode_hints(const Hints& hints);
/// Nothing unless `text` is a non-empty label followed by hints.
std::optional<HintedLabel> decode_hints(std::string_view text);
/// The label proper if `text` decodes, and else `text`.
std::string remove_hints(std::string_view text);
Form mk_hint_comment(const Hints& hints, std::string_view label, Form f);
/// Does the outermost label of `f` contain one of the hints, if only as part of a word?
bool is_hinted(const Hints& hints, Form f);

}  // namespace vanto::FormUtil
