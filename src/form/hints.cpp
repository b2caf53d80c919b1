/*
 * Packs hints into a label's text and takes them out again, with one marker between label and
 * hints and commas between the hints. A hint that contains a comma therefore comes back as two.
 */
#include "form/hints.h"

#include <algorithm>

#include "form/builders.h"
#include "form/decorations.h"
#include "form/match.h"
#include "util/strings.h"

namespace vanto::FormUtil {
namespace {

constexpr const char* marker = "HINTS:";

}  // namespace

std::string encode_hints(const Hints& hints) {
  return hints.empty() ? "" : marker + Util::join(",", hints);
}

std::optional<HintedLabel> decode_hints(std::string_view text) {
  const std::vector<std::string> pieces = Util::split_by(marker, text);
  // A second marker gives a third piece, so such a text counts as undecoded.
  if (pieces.size() != 2) return std::nullopt;
  return HintedLabel{Util::split_by(",", pieces[1]), pieces[0]};
}

std::string remove_hints(std::string_view text) {
  const auto decoded = decode_hints(text);
  return decoded ? decoded->label : std::string(text);
}

Form mk_hint_comment(const Hints& hints, std::string_view label, Form f) {
  return mk_comment(std::string(label) + encode_hints(hints), f);
}

bool is_hinted(const Hints& hints, Form f) {
  std::string label;
  // The label is searched undecoded, so a hint also matches in the list behind the marker.
  return match(unnotate_types(1, f), labelled(&label, _)) &&
         std::ranges::any_of(hints, [&](const auto& hint) { return Util::substring(hint, label); });
}

}  // namespace vanto::FormUtil
