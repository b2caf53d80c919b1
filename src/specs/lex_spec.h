// The tokens of a specification comment. Formulas and types stand between double quotes and are
// single tokens here.
#pragma once

#include <string>
#include <string_view>

#include "specs/grammar.h"

namespace vanto::LexSpec {

class Scanner {
 public:
  /// `text` must outlive the scanner.
  explicit Scanner(const std::string& text);

  /// The next token. Throws `Failure` where none begins.
  YaccSpec::Grammar::symbol_type token();

  const std::string& text() const { return text_; }
  /// The offset just past the last token.
  std::size_t offset() const { return static_cast<std::size_t>(cursor_ - text_.data()); }

 private:
  const std::string& text_;
  const char* cursor_;
};

}  // namespace vanto::LexSpec
