/*
 * Gives out spellings that are unique within one table and legal for the prover that reads them. A
 * request is looked up by name and role first; only a new pair goes through cleaning and then a
 * search for a free spelling. The result is stored in both directions, so a spelling in a prover's
 * answer can be turned back into its name.
 */
#include "util/name_table.h"

#include "util/strings.h"

namespace vanto {
namespace {

bool may_begin_with(char c, NameTable::Initial initial) {
  switch (initial) {
    case NameTable::Initial::Lowercase: return Util::is_lower(c);
    case NameTable::Initial::Uppercase: return Util::is_upper(c);
    case NameTable::Initial::Any: return true;
    case NameTable::Initial::Letter: break;
  }
  return Util::is_letter(c);
}

}  // namespace

std::string lowercase(std::string name) {
  for (char& c : name)
    if (Util::is_upper(c)) c += 'a' - 'A';
  return name;
}

std::string uppercase(std::string name) {
  for (char& c : name)
    if (Util::is_lower(c)) c -= 'a' - 'A';
  return name;
}

NameTable::NameTable(const std::vector<std::string_view>& reserved, std::string_view punctuation)
    : punctuation_(punctuation) {
  for (std::string_view word : reserved) reserve(word);
}

void NameTable::reserve(std::string_view word) { reserved_.emplace(word); }

const std::string& NameTable::spell(const Symbol& symbol) {
  // Only name and role form the key, so a later request with another `usual` or `initial` still
  // gets the first spelling. A `std::map` does not move its entries, which keeps the returned
  // reference valid.
  const auto [entry, is_new] =
      spellings_.try_emplace({std::string(symbol.name), std::string(symbol.role)});
  std::string& spelling = entry->second;
  if (!is_new) return spelling;

  const std::string stem = legalized(symbol);
  spelling = stem;
  // If `n` and `n_1` are both taken, the result is `n_2`. Reserved words are tested too, so a
  // suffixed spelling cannot hit one.
  for (int n = 1; reserved_.contains(spelling) || names_.contains(spelling); ++n) {
    spelling = stem + "_" + std::to_string(n);
  }
  names_.emplace(spelling, symbol.name);
  return spelling;
}

std::optional<std::string> NameTable::name_of(std::string_view spelling) const {
  const auto found = names_.find(spelling);
  if (found == names_.end()) return std::nullopt;
  return found->second;
}

std::string NameTable::legalized(const Symbol& symbol) const {
  std::string text(symbol.usual.empty() ? symbol.name : symbol.usual);
  for (char& c : text) {
    if (!Util::isalnum_(c) && punctuation_.find(c) == std::string::npos) c = '_';
  }
  if (!text.empty() && may_begin_with(text.front(), symbol.initial)) return text;
  // The prefix also covers an empty text, even for `Any`. With `Letter`, `2a` becomes `x_2a`.
  return (symbol.initial == Initial::Uppercase ? "X_" : "x_") + text;
}

}  // namespace vanto
