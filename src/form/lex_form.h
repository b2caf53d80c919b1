// The tokens of the formula syntax. Most operators have an ASCII form and an x-symbol form.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "form/parse_form.h"

namespace vanto::LexForm {

enum class Token {
  // clang-format off
  END, IDENT, QIDENT, TYPIDENT, STRING, NATLIT,
  TRUE, FALSE, NULLCONST, EMPTYSET, UNIVSET, ARRAYREAD, ARRAYWRITE, FIELDREAD, FIELDWRITE,
  FORALL, EXISTS, LAMBDA, LET, IN, IF, THEN, ELSE, COMMENT,
  AND, OR, NOT, IMPL, METAIMPL, IFF,
  EQ, EQQ, NEQ, LT, GT, LTEQ, GTEQ, COLON, NCOLON, SUBSET, SUBSETEQ, SETEQ,
  CUP, CAP, SETMINUS, PLUS, MINUS, TIMES, DIVIDE, MOD, RIMAGE, DOLLAR, SUPERSCRIPT,
  CARD, OLD, OBJLOCS, RTRANCL,
  LPAREN, RPAREN, LBRACKET, RBRACKET, ALBRACKET, ARBRACKET, LBRACE, RBRACE,
  DOTLBRACKET, DOLLARLBRACKET, COMMA, SEMICOLON, DOT, DEREF, COLONCOLON, COLONEQ, ARROW,
  UNIT, INT, BOOL, ARRAY, SET, LIST, OBJ,
  APPLY, ZF,  // reserved: the grammar accepts them nowhere
  // clang-format on
};

class Lexer {
 public:
  /// Under Isabelle's notation, a text that Isabelle splits into other tokens is a syntax error: it
  /// nests comments, a name of its own begins with a letter, and a prime goes on with the name
  /// before it, so that `x''` is one name and `_x` the dummy `_` before `x`.
  explicit Lexer(std::string_view text, ParseForm::Notation notation = ParseForm::Notation::Vanto)
      : text_(text), notation_(notation) {}

  /// The next token after blanks and comments; `END` at the end and ever after. Throws `Failure`
  /// for input that is no token, and `SyntaxError` for one that Isabelle would split otherwise.
  Token token();

  /// The text of the latest token.
  std::string_view lexeme() const { return std::string_view(text_).substr(start_, end_ - start_); }

  /// The value of the latest token, if it is a `NATLIT`.
  std::int64_t number() const { return number_; }

  /// The text between the quotes of the latest token, if it is a `STRING`.
  std::string_view string_lit() const { return lexeme().substr(2, lexeme().size() - 4); }

  /// The offset just behind the latest token.
  std::size_t offset() const { return end_; }

  const std::string& text() const { return text_; }

 private:
  std::string text_;  ///< its terminating NUL is the scanner's sentinel
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  std::int64_t number_ = 0;
  ParseForm::Notation notation_;
};

}  // namespace vanto::LexForm
