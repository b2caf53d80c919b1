// The tokens of a specification comment. Formulas and types stand between double quotes and are
// single tokens here.
#pragma once

#include <string>
#include <string_view>

#include "specs/grammar.h"
#include "util/messages.h"

namespace vanto::LexSpec {

class Scanner {
 public:
  /// `text` and `locate`, which names the place of an offset in it, must outlive the scanner.
  Scanner(const std::string& text, const Util::Locate& locate);

  /// The next token. Throws `Failure` where none begins.
  YaccSpec::Grammar::symbol_type token();

  const std::string& text() const { return text_; }
  /// The offset just past the last token.
  std::size_t offset() const { return static_cast<std::size_t>(cursor_ - text_.data()); }
  /// The offset of the last token, or of the character that began none.
  std::size_t token_offset() const { return static_cast<std::size_t>(start_ - text_.data()); }

  /// The place of an offset in the text, with the `length` bytes written there; empty where the
  /// text has no place.
  Util::Place place(std::size_t offset, std::size_t length = 0) const;
  /// Names the places in a part of the text that begins at `start`.
  Util::Locate locate_from(std::size_t start) const;

 private:
  const std::string& text_;
  const Util::Locate& locate_;
  const char* cursor_;
  const char* start_;
};

}  // namespace vanto::LexSpec
