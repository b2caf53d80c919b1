#include "java/lexer.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "util/format.h"
#include "util/fresh_names.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto::Lexer {
namespace {

using Syntax::Grammar;
using T = Grammar::token;

/// The nesting depth of every token.
constexpr int leaf = 0;

Scanner::Token plain(Grammar::token_kind_type kind) { return {kind, leaf}; }

Scanner::Token with_text(Grammar::token_kind_type kind, std::string_view text) {
  return {kind, std::string(text), leaf};
}

std::optional<Grammar::token_kind_type> reserved_word(std::string_view word) {
  static const std::map<std::string_view, Grammar::token_kind_type> table = {
      {"abstract", T::TOKEN_ABSTRACT},         {"break", T::TOKEN_BREAK},
      {"case", T::TOKEN_CASE},                 {"catch", T::TOKEN_CATCH},
      {"class", T::TOKEN_CLASS},               {"const", T::TOKEN_CONST},
      {"continue", T::TOKEN_CONTINUE},         {"default", T::TOKEN_DEFAULT},
      {"do", T::TOKEN_DO},                     {"else", T::TOKEN_ELSE},
      {"extends", T::TOKEN_EXTENDS},           {"final", T::TOKEN_FINAL},
      {"finally", T::TOKEN_FINALLY},           {"for", T::TOKEN_FOR},
      {"goto", T::TOKEN_GOTO},                 {"if", T::TOKEN_IF},
      {"implements", T::TOKEN_IMPLEMENTS},     {"import", T::TOKEN_IMPORT},
      {"instanceof", T::TOKEN_INSTANCEOF},     {"interface", T::TOKEN_INTERFACE},
      {"native", T::TOKEN_NATIVE},             {"new", T::TOKEN_NEW},
      {"package", T::TOKEN_PACKAGE},           {"private", T::TOKEN_PRIVATE},
      {"protected", T::TOKEN_PROTECTED},       {"public", T::TOKEN_PUBLIC},
      {"return", T::TOKEN_RETURN},             {"static", T::TOKEN_STATIC},
      {"strictfp", T::TOKEN_STRICTFP},         {"super", T::TOKEN_SUPER},
      {"switch", T::TOKEN_SWITCH},             {"synchronized", T::TOKEN_SYNCHRONIZED},
      {"this", T::TOKEN_THIS},                 {"throw", T::TOKEN_THROW},
      {"throws", T::TOKEN_THROWS},             {"transient", T::TOKEN_TRANSIENT},
      {"try", T::TOKEN_TRY},                   {"void", T::TOKEN_VOID},
      {"volatile", T::TOKEN_VOLATILE},         {"while", T::TOKEN_WHILE},
      {"true", T::TOKEN_LITERAL},              {"false", T::TOKEN_LITERAL},
      {"null", T::TOKEN_LITERAL},
      {"boolean", T::TOKEN_PRIMITIVE_TYPE},    {"byte", T::TOKEN_PRIMITIVE_TYPE},
      {"char", T::TOKEN_PRIMITIVE_TYPE},       {"short", T::TOKEN_PRIMITIVE_TYPE},
      {"int", T::TOKEN_PRIMITIVE_TYPE},        {"long", T::TOKEN_PRIMITIVE_TYPE},
      {"float", T::TOKEN_PRIMITIVE_TYPE},      {"double", T::TOKEN_PRIMITIVE_TYPE},
  };
  const auto entry = table.find(word);
  return entry == table.end() ? std::nullopt : std::optional(entry->second);
}

/// `text` with each "\r\n" and "\r" made a "\n".
std::string normalize_line_breaks(std::string_view text) {
  std::string result;
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!text.substr(i).starts_with("\r\n")) result += text[i] == '\r' ? '\n' : text[i];
  return result;
}

/// Java decodes Unicode escapes before it looks for the end of a comment or literal, and we do not.
/// Tells whether `text` has an escape for which that makes a difference.
bool hides_delimiter(std::string_view text) {
  constexpr std::string_view delimiters = "\n\r*/\"'\\";
  for (std::size_t i = text.find('\\'); i < text.size(); i = text.find('\\', i + 2)) {
    const std::size_t digits = text.find_first_not_of('u', i + 1);
    if (digits == i + 1 || digits == text.npos) continue;
    const auto code = Util::parse_int("0x" + std::string(text.substr(digits, 4)));
    if (code && *code < 128 && delimiters.find(static_cast<char>(*code)) != text.npos) return true;
  }
  return false;
}

void reserve_identifiers(std::string_view text) {
  const auto is_initial = [](char c) { return Util::is_letter(c) || c == '_'; };
  for (auto end = text.begin(); end != text.end();) {
    const auto begin = std::find_if(end, text.end(), is_initial);
    end = std::find_if_not(begin, text.end(), Util::isalnum_);
    if (begin != end) Util::reserve_name({begin, end});
  }
}

}  // namespace

Scanner::Scanner(Source::File& file)
    : file_(file),
      start_(reinterpret_cast<const unsigned char*>(file.text.c_str())),
      cursor_(start_),
      limit_(start_ + file.text.size()) {}

std::string_view Scanner::lexeme() const {
  return {reinterpret_cast<const char*>(start_), reinterpret_cast<const char*>(cursor_)};
}

Source::Pos Scanner::lexeme_pos() const { return lexeme().data() - file_.text.data(); }

Scanner::Token Scanner::word() const {
  const auto kind = reserved_word(lexeme());
  if (!kind) {
    Util::reserve_name(lexeme());
    return Grammar::make_IDENTIFIER({std::string(lexeme()), lexeme_pos()}, leaf);
  }
  if (kind == T::TOKEN_LITERAL) return Grammar::make_LITERAL({std::string(lexeme()), lexeme_pos()}, leaf);
  if (kind == T::TOKEN_PRIMITIVE_TYPE) return with_text(*kind, lexeme());
  for (const auto placed :
       {T::TOKEN_BREAK, T::TOKEN_CONTINUE, T::TOKEN_DO, T::TOKEN_FOR, T::TOKEN_RETURN, T::TOKEN_SWITCH})
    if (kind == placed) return {*kind, lexeme_pos(), leaf};
  return plain(*kind);
}

Scanner::Token Scanner::literal() {
  pass_over_text();
  return Grammar::make_LITERAL({std::string(lexeme()), lexeme_pos()}, leaf);
}

Scanner::Token Scanner::annotation(std::string_view text) {
  pass_over_text();
  reserve_identifiers(text);
  const Source::Pos pos = text.data() - file_.text.data();
  return {T::TOKEN_ANNOTATION, Syntax::Annotation{std::string(text), pos}, leaf};
}

void Scanner::keep_comment() {
  check_comment_opening(lexeme());
  pass_over_text();
  std::string text = normalize_line_breaks(lexeme());
  if (text.ends_with('\n')) text.pop_back();
  file_.comments.push_back({std::move(text), lexeme_pos()});
}

void Scanner::check_comment_opening(std::string_view comment) const {
  // Only "/*:" and "//:" open an annotation, and a blank or a star before the colon is easily
  // missed: the contract would be left out in silence.
  const std::size_t first = comment.find_first_not_of(" \t\f\r\n*", 2);
  if (first != comment.npos && comment[first] == ':')
    Util::voice().warn(file_.place(),
                       "this comment is not read as an annotation; write /*: with no blank");
}

void Scanner::pass_over_text() {
  if (hides_delimiter(lexeme())) throw Failure("lexing: Unicode escape of a delimiter");
  file_.line += static_cast<int>(std::ranges::count(normalize_line_breaks(lexeme()), '\n'));
}

Scanner::Token Scanner::token() {
  Token token = next();
  remember(token);
  return token;
}

void Scanner::remember(const Token& token) {
  using K = Grammar::symbol_kind;
  const Kind before = recent_[0].kind;
  std::shift_right(recent_.begin(), recent_.end(), 1);
  recent_[0] = {token.kind(), lexeme()};
  for (const Kind boundary : {K::S_YYEMPTY, K::S_SM, K::S_LC, K::S_RC, K::S_COLON, K::S_ELSE,
                              K::S_ANNOTATION})
    if (before == boundary) statement_start_ = recent_[0];
}

Scanner::Place Scanner::place_of(const Seen& token) const {
  const std::string_view text = file_.text;
  const auto start = static_cast<std::size_t>(token.text.data() - text.data());
  const auto read = static_cast<std::size_t>(reinterpret_cast<const char*>(cursor_) - text.data());
  // `file_.line` is the line reached, at the end of the latest token.
  const auto breaks_since =
      std::ranges::count(normalize_line_breaks(text.substr(start, read - start)), '\n');
  const std::size_t line_break = text.substr(0, start).find_last_of("\r\n");
  const std::size_t column = line_break == text.npos ? start : start - line_break - 1;
  return {file_.line - static_cast<int>(breaks_since), static_cast<int>(column) + 1};
}

std::string Scanner::unreadable() const {
  const std::string_view rest(reinterpret_cast<const char*>(start_),
                              reinterpret_cast<const char*>(limit_));
  const unsigned char first = *start_;
  if (first == '"') return "the string does not end on its line";
  if (first == '\'') return "the character literal does not end after one character";
  if (rest.starts_with("\\u")) return "Unicode escapes are not supported outside literals";
  if (first >= 0x80) return "non-ASCII characters are not supported outside literals and comments";
  if (std::isprint(first)) return fmt::format("the character {} begins no token", rest[0]);
  return fmt::format("the control character 0x{:02x} begins no token", first);
}

Scanner::Token Scanner::next() {
  for (;;) {
    start_ = cursor_;
    const unsigned char* marker = cursor_;
    /*!re2c
      re2c:define:YYCTYPE = "unsigned char";
      re2c:define:YYCURSOR = cursor_;
      re2c:define:YYMARKER = marker;
      re2c:define:YYLIMIT = limit_;
      re2c:yyfill:enable = 0;
      re2c:eof = 0;

      line_break   = "\r\n" | "\r" | "\n";
      rest_of_line = [^\r\n]* line_break?;
      comment_text = ([^*] | "*"+ [^*/])* "*"*;

      digit    = [0-9];
      octal    = [0-7];
      hex      = [0-9a-fA-F];
      integer  = ("0" octal* | [1-9] digit* | '0x' hex+) 'l'?;
      exponent = 'e' [+-]? digit+;
      suffix   = [fFdD];
      floating = (digit+ "." digit* | "." digit+) exponent? suffix?
               | digit+ (exponent suffix? | suffix);
      escape   = "\\" ([btnfr"'\\] | [0-3]? octal{1,2} | "u" hex{4});
      char     = ['] ([^'\\\r\n] | escape) ['];
      string   = ["] ([^"\\\r\n] | escape)* ["];

      "/*:" comment_text "*/" { return annotation(lexeme().substr(3, lexeme().size() - 5)); }
      "//:" [^\r\n]* line_break { return annotation(lexeme().substr(3, lexeme().size() - 4)); }
      "//:" [^\r\n]* { return annotation(lexeme().substr(3)); }

      "/*" comment_text "*/" | "//" rest_of_line { keep_comment(); continue; }
      "/*" comment_text { pass_over_text(); throw UnterminatedComment(); }
      [ \t\f]+ { continue; }
      line_break { ++file_.line; continue; }

      [a-zA-Z_$] [a-zA-Z_$0-9]* { return word(); }
      integer | floating | char | string { return literal(); }

      // Later Java. Java 1.2 reads each of these as tokens that cannot follow one another.
      '"""' { throw Failure("lexing: text blocks are not supported"); }
      '0b' [01]+ 'l'? { throw Failure("lexing: binary literals are not supported"); }
      digit [0-9a-zA-Z_]* "_" [0-9a-zA-Z_]* {
        throw Failure("lexing: underscores in numbers are not supported");
      }
      "@" ([a-zA-Z_$] [a-zA-Z_$0-9]*)? { return with_text(T::TOKEN_AT, lexeme()); }
      "->"  { return plain(T::TOKEN_ARROW); }
      "::"  { return plain(T::TOKEN_COLON_COLON); }
      "..." { return plain(T::TOKEN_ELLIPSIS); }

      "("   { return plain(T::TOKEN_LP); }
      ")"   { return plain(T::TOKEN_RP); }
      "{"   { return plain(T::TOKEN_LC); }
      "}"   { return plain(T::TOKEN_RC); }
      "["   { return plain(T::TOKEN_LB); }
      "]"   { return plain(T::TOKEN_RB); }
      ";"   { return plain(T::TOKEN_SM); }
      ","   { return plain(T::TOKEN_CM); }
      "."   { return plain(T::TOKEN_DOT); }
      "="   { return plain(T::TOKEN_EQ); }
      ">"   { return plain(T::TOKEN_GT); }
      "<"   { return plain(T::TOKEN_LT); }
      "!"   { return plain(T::TOKEN_NOT); }
      "~"   { return plain(T::TOKEN_COMPL); }
      "?"   { return plain(T::TOKEN_COND); }
      ":"   { return plain(T::TOKEN_COLON); }
      "=="  { return plain(T::TOKEN_EQ_EQ); }
      "<="  { return plain(T::TOKEN_LE); }
      ">="  { return plain(T::TOKEN_GE); }
      "!="  { return plain(T::TOKEN_NOT_EQ); }
      "&&"  { return plain(T::TOKEN_AND_AND); }
      "||"  { return plain(T::TOKEN_OR_OR); }
      "++"  { return plain(T::TOKEN_INCR); }
      "--"  { return plain(T::TOKEN_DECR); }
      "+"   { return plain(T::TOKEN_PLUS); }
      "-"   { return plain(T::TOKEN_MINUS); }
      "*"   { return plain(T::TOKEN_TIMES); }
      "/"   { return plain(T::TOKEN_DIV); }
      "&"   { return plain(T::TOKEN_AND); }
      "|"   { return plain(T::TOKEN_OR); }
      "^"   { return plain(T::TOKEN_XOR); }
      "%"   { return plain(T::TOKEN_MOD); }
      "<<"  { return plain(T::TOKEN_LS); }
      ">>"  { return plain(T::TOKEN_SRS); }
      ">>>" { return plain(T::TOKEN_URS); }
      ([-+*/%&|^] | "<<" | ">>" | ">>>") "=" { return with_text(T::TOKEN_OPERATOR_EQ, lexeme()); }

      $ { return plain(T::TOKEN_YYEOF); }
      * {
        const bool final_control_z = lexeme() == "\x1a" && cursor_ == limit_;
        if (!final_control_z) throw Failure("lexing: " + unreadable());
        continue;
      }
    */
  }
}

}  // namespace vanto::Lexer
