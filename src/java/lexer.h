// The tokens of Java 1.2 over 8-bit characters. A specification comment is one token; ordinary
// comments are kept in the file's record.
#pragma once

#include <string_view>

#include "java/grammar.h"
#include "java/source.h"
#include "util/errors.h"

namespace vanto::Lexer {

struct UnterminatedComment : Error {
  UnterminatedComment() : Error("Lexer.Unterminated_comment") {}
};

class Scanner {
 public:
  using Token = Syntax::Grammar::symbol_type;

  explicit Scanner(Source::File& file);

  /// The next token. Throws `Failure` where none begins.
  Token token();

 private:
  std::string_view lexeme() const;
  Source::Pos lexeme_pos() const;

  Token word() const;
  Token literal();
  Token annotation(std::string_view text);
  void keep_comment();
  /// Counts the lines of a comment or literal, and refuses one that Java would end elsewhere.
  void pass_over_text();

  Source::File& file_;
  const unsigned char* start_;  ///< of the lexeme
  const unsigned char* cursor_;
  const unsigned char* limit_;
};

}  // namespace vanto::Lexer
