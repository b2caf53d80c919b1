// The spelling of names in the input of a prover. Provers fold case, lack dots and have words of
// their own, so the obvious spellings can merge two names, and then `n = N` is proved as `n = n`.
// Each printer makes one table for each problem and prints every name through it.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace vanto {

/// `name` with its ASCII letters in one case, as the usual spelling for a prover that asks for it.
std::string lowercase(std::string name);
std::string uppercase(std::string name);

/// Gives each symbol a spelling of its own: the usual one unless that is taken, reserved or
/// illegal. The spellings depend only on the order of the requests.
class NameTable {
 public:
  /// What the first character of a spelling must be.
  enum class Initial { Letter, Lowercase, Uppercase, Any };

  /// `table.spell({.name = "Node.next", .usual = "node_next", .initial = Initial::Lowercase})`
  struct Symbol {
    std::string_view name;
    /// Keeps apart symbols of one name: a sort and a variable, or two arities of a function.
    std::string_view role = {};
    /// The spelling to try first; `name` if empty.
    std::string_view usual = {};
    Initial initial = Initial::Letter;
  };

  /// `reserved` are the words of the prover and those that the printer writes by itself. Legal
  /// characters are ASCII letters, digits, "_" and those of `punctuation`.
  explicit NameTable(const std::vector<std::string_view>& reserved = {},
                     std::string_view punctuation = {});

  /// Keeps `word` from being handed out from now on.
  void reserve(std::string_view word);

  /// The spelling of the symbol with this name and role, which the first request fixes. An illegal
  /// character becomes "_", an illegal initial gets a prefix, and a clash a numbered suffix. The
  /// reference is valid as long as the table.
  const std::string& spell(const Symbol& symbol);
  const std::string& spell(std::string_view name) { return spell(Symbol{.name = name}); }

  /// The name that was given `spelling`, for reading a prover's answer.
  std::optional<std::string> name_of(std::string_view spelling) const;

 private:
  std::string legalized(const Symbol& symbol) const;

  std::string punctuation_;
  std::set<std::string, std::less<>> reserved_;
  std::map<std::pair<std::string, std::string>, std::string> spellings_;  ///< by name and role
  std::map<std::string, std::string, std::less<>> names_;                 ///< by spelling
};

}  // namespace vanto
