// The scanner of the formula syntax (re2c). The longest match wins, and among equals the first rule.
#include "form/lex_form.h"

#include "util/errors.h"
#include "util/strings.h"

namespace vanto::LexForm {
namespace {

constexpr std::int64_t largest_numeral = (std::int64_t{1} << 62) - 1;

std::int64_t value_of(std::string_view digits) {
  const auto value = Util::parse_integer(digits);
  if (!value || *value > largest_numeral) throw Failure("int_of_string");
  return *value;
}

/// A character that Isabelle takes into a name after its first letter.
constexpr bool goes_on_with_name(char c) { return Util::isalnum_(c) || c == '\''; }

std::string safe_print_char(unsigned char c) {
  return c >= ' ' ? std::string(1, static_cast<char>(c)) : "ASCII " + std::to_string(c);
}

}  // namespace

Token Lexer::token() {
  using enum Token;
  const auto* const begin = reinterpret_cast<const unsigned char*>(text_.c_str());
  const auto* const limit = begin + text_.size();
  const auto* cursor = begin + end_;
  const auto* marker = cursor;

  const auto found = [&](Token token) {
    end_ = static_cast<std::size_t>(cursor - begin);
    return token;
  };
  const bool isabelle = notation_ == ParseForm::Notation::Isabelle;
  // Isabelle reads `_x` as the dummy `_` applied to `x`.
  const auto word = [&](Token token, std::size_t prefix) {
    if (isabelle && begin[start_ + prefix] == '_') ParseForm::parse_error(text_, start_);
    return found(token);
  };

  for (;;) {
    start_ = static_cast<std::size_t>(cursor - begin);
    // Isabelle reads `x''` as one name.
    if (isabelle && *cursor == '\'' && start_ > 0 && goes_on_with_name(begin[start_ - 1]))
      ParseForm::parse_error(text_, start_);
    /*!re2c
      re2c:define:YYCTYPE = "unsigned char";
      re2c:define:YYCURSOR = cursor;
      re2c:define:YYMARKER = marker;
      re2c:define:YYLIMIT = limit;
      re2c:yyfill:enable = 0;
      re2c:eof = 0;

      name = [a-zA-Z_] [a-zA-Z0-9_]*;
      comment = "(*" ([^*] | "*"+ [^*)])* "*"+ ")";

      [ \t\n\r]                         { continue; }
      comment {
        // Isabelle nests comments, and the printer writes none.
        if (isabelle) ParseForm::parse_error(text_, start_);
        continue;
      }
      $                                 { return found(END); }

      "True"                            { return found(TRUE); }
      "False"                           { return found(FALSE); }
      "null"                            { return found(NULLCONST); }
      "{}" | "\\<emptyset>"             { return found(EMPTYSET); }
      "UNIV"                            { return found(UNIVSET); }
      "arrayRead"                       { return found(ARRAYREAD); }
      "arrayWrite"                      { return found(ARRAYWRITE); }
      "fieldRead"                       { return found(FIELDREAD); }
      "fieldWrite"                      { return found(FIELDWRITE); }

      "ALL" | "\\<forall>"              { return found(FORALL); }
      "EX" | "\\<exists>"               { return found(EXISTS); }
      "%" | "\\<lambda>"                { return found(LAMBDA); }
      "let"                             { return found(LET); }
      "in"                              { return found(IN); }
      "if"                              { return found(IF); }
      "then"                            { return found(THEN); }
      "else"                            { return found(ELSE); }
      "comment"                         { return found(COMMENT); }

      "&" | "\\<and>"                   { return found(AND); }
      "|" | "\\<or>"                    { return found(OR); }
      "~" | "\\<not>"                   { return found(NOT); }
      "-->" | "\\<longrightarrow>"      { return found(IMPL); }
      "==>"                             { return found(METAIMPL); }
      "<->"                             { return found(IFF); }

      "="                               { return found(EQ); }
      "=="                              { return found(EQQ); }
      "~=" | "!=" | "\\<noteq>"         { return found(NEQ); }
      "<"                               { return found(LT); }
      ">"                               { return found(GT); }
      "<=" | "\\<le>"                   { return found(LTEQ); }
      ">=" | "\\<ge>"                   { return found(GTEQ); }
      ":" | "\\<in>"                    { return found(COLON); }
      "~:" | "\\<notin>"                { return found(NCOLON); }
      "\\<subset>"                      { return found(SUBSET); }
      "<==" | "\\<subseteq>"            { return found(SUBSETEQ); }
      "==="                             { return found(SETEQ); }

      "Un" | "\\<union>"                { return found(CUP); }
      "Int" | "\\<inter>"               { return found(CAP); }
      "\\<setminus>"                    { return found(SETMINUS); }
      "+"                               { return found(PLUS); }
      "-"                               { return found(MINUS); }
      "*"                               { return found(TIMES); }
      "div"                             { return found(DIVIDE); }
      "mod"                             { return found(MOD); }
      "``"                              { return found(RIMAGE); }
      "$"                               { return found(DOLLAR); }
      "^"                               { return found(SUPERSCRIPT); }
      "card" | "Card" | "cardinality"   { return found(CARD); }
      "old"                             { return found(OLD); }
      "objlocs"                         { return found(OBJLOCS); }
      "rtrancl"                         { return found(RTRANCL); }

      "("                               { return found(LPAREN); }
      ")"                               { return found(RPAREN); }
      "["                               { return found(LBRACKET); }
      "]"                               { return found(RBRACKET); }
      "[|"                              { return found(ALBRACKET); }
      "|]"                              { return found(ARBRACKET); }
      "{"                               { return found(LBRACE); }
      "}"                               { return found(RBRACE); }
      ".["                              { return found(DOTLBRACKET); }
      "$["                              { return found(DOLLARLBRACKET); }
      ","                               { return found(COMMA); }
      ";"                               { return found(SEMICOLON); }
      "."                               { return found(DOT); }
      ".."                              { return found(DEREF); }
      "::"                              { return found(COLONCOLON); }
      ":="                              { return found(COLONEQ); }
      "=>" | "\\<Rightarrow>"           { return found(ARROW); }

      "unit"                            { return found(UNIT); }
      "int"                             { return found(INT); }
      "bool"                            { return found(BOOL); }
      "array"                           { return found(ARRAY); }
      "set"                             { return found(SET); }
      "list"                            { return found(LIST); }
      "obj"                             { return found(OBJ); }
      "@"                               { return found(APPLY); }
      "zf"                              { return found(ZF); }

      name                              { return word(IDENT, 0); }
      name ("." name)+                  { return word(QIDENT, 0); }
      "'" name                          { return word(TYPIDENT, 1); }
      "''" [^'"]* "''"                  { return found(STRING); }

      [0-9]+ {
        found(NATLIT);
        number_ = value_of(lexeme());
        return NATLIT;
      }
      "\\<" [a-zA-Z_]* ">" {
        throw Failure("unknown x-symbol token '" + std::string(begin + start_, cursor) + "'");
      }
      * { throw Failure("Unrecognized token '" + safe_print_char(begin[start_]) + "'"); }
    */
  }
}

}  // namespace vanto::LexForm
