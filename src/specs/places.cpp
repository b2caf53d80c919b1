#include "specs/places.h"

#include <unordered_map>

#include "form/match.h"

namespace vanto::Specs {
namespace {

/// An empty place marks a formula written in more than one.
std::unordered_map<Form, std::string>& places() {
  static std::unordered_map<Form, std::string> table;
  return table;
}

}  // namespace

void note_place(Form f, const std::string& place) {
  if (place.empty()) return;
  const auto [entry, added] = places().try_emplace(skip_decorations(f), place);
  if (!added && entry->second != place) entry->second.clear();
}

std::string place_of(Form f) {
  const auto entry = places().find(skip_decorations(f));
  return entry == places().end() ? std::string() : entry->second;
}

}  // namespace vanto::Specs
