// Names of variables, fields, classes and types: interned, so that they copy, compare for equality
// and hash in constant time.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vanto {

/// A one-pointer handle to a text that lives as long as the program.
class Ident {
 public:
  Ident() : Ident(std::string_view()) {}
  Ident(std::string_view text);
  Ident(const std::string& text) : Ident(std::string_view(text)) {}
  Ident(const char* text) : Ident(std::string_view(text)) {}

  const std::string& str() const { return node_->text; }
  bool empty() const { return str().empty(); }
  /// Depends on the text only.
  std::size_t hash() const { return node_->hash; }
  /// The position in the order of interning: a cheap key for sets whose order is never shown.
  std::uint32_t serial() const { return node_->serial; }

  friend bool operator==(Ident a, Ident b) { return a.node_ == b.node_; }
  friend bool operator==(Ident a, const char* text) { return a.str() == text; }
  /// By text, so that `std::map` and `std::set` iterate alike in every run.
  friend std::strong_ordering operator<=>(Ident a, Ident b) {
    return a == b ? std::strong_ordering::equal : a.str() <=> b.str();
  }

 private:
  struct Node {
    std::string text;
    std::size_t hash;
    std::uint32_t serial;
  };
  const Node* node_;
};

using Idents = std::vector<Ident>;

}  // namespace vanto

template <>
struct std::hash<vanto::Ident> {
  std::size_t operator()(vanto::Ident x) const noexcept { return x.hash(); }
};
