// The tokens of Java 1.2 over 8-bit characters. A specification comment is one token; ordinary
// comments are kept in the file's record. A few tokens of later Java (`->`, `::`, `...`, `@Name`)
// are read so that the parser can name what it refuses.
#pragma once

#include <array>
#include <string>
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
  using Kind = Syntax::Grammar::symbol_kind_type;

  /// A token that has been read, for the parser's account of an error.
  struct Seen {
    Kind kind = Syntax::Grammar::symbol_kind::S_YYEMPTY;
    std::string_view text{};  ///< in the file's text
  };

  /// Where a token begins, counted from line 1 and column 1; a tab is one column.
  struct Place {
    int line;
    int column;
  };

  explicit Scanner(Source::File& file);

  /// The next token. Throws `Failure`, naming what it met, where none begins.
  Token token();

  /// The token read `back` tokens before the last one, which is `recent(0)`; `back` is below 3.
  const Seen& recent(std::size_t back) const { return recent_.at(back); }
  /// The first token of the statement or member being read.
  const Seen& statement_start() const { return statement_start_; }
  /// Where a token that has been read begins.
  Place place_of(const Seen& token) const;

 private:
  Token next();
  void remember(const Token& token);
  /// The construct of a later Java, or the character, that begins at the current lexeme.
  std::string unreadable() const;

  std::string_view lexeme() const;
  Source::Pos lexeme_pos() const;

  Token word() const;
  Token literal();
  Token annotation(std::string_view text);
  void keep_comment();
  /// Warns of an ordinary comment that the user most likely meant for an annotation.
  void check_comment_opening(std::string_view comment) const;
  /// Counts the lines of a comment or literal, and refuses one that Java would end elsewhere.
  void pass_over_text();

  Source::File& file_;
  const unsigned char* start_;  ///< of the lexeme
  const unsigned char* cursor_;
  const unsigned char* limit_;
  std::array<Seen, 3> recent_{};  ///< the latest first
  Seen statement_start_{};
};

}  // namespace vanto::Lexer
