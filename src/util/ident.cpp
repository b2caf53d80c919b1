/*
 * Looks the text up by hash and makes a node only when no equal text has one.
 */
#include "util/ident.h"

#include "util/intern_table.h"

namespace vanto {

Ident::Ident(std::string_view text) {
  auto& table = InternTable<Node>::instance();
  const std::size_t hash = std::hash<std::string_view>()(text);
  // The first text gets 0; a known text leaves this unused.
  const auto serial = static_cast<std::uint32_t>(table.size());
  const auto make = [&] { return new Node{std::string(text), hash, serial}; };
  node_ = table.intern(
      hash, [&](const Node& node) { return node.text == text; }, make);
}

}  // namespace vanto
