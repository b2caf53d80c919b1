#include "specs/lex_spec.h"

#include <cassert>

#include "util/errors.h"
#include "util/strings.h"

namespace vanto::LexSpec {
namespace {

std::string safe_print_char(char c) {
  const int code = static_cast<unsigned char>(c);
  return code < 32 ? "ASCII " + std::to_string(code) : std::string(1, c);
}

std::int64_t number(std::string_view digits) {
  if (const auto value = Util::parse_integer(digits)) return *value;
  throw Failure("int_of_string");
}

}  // namespace

Scanner::Scanner(const std::string& text, const Util::Locate& locate)
    : text_(text), locate_(locate), cursor_(text.c_str()), start_(cursor_) {}

Util::Place Scanner::place(std::size_t offset, std::size_t length) const {
  if (!locate_) return {};
  const Util::Place place = locate_(offset, length);
  // A located text is the file's own, so the place quotes the same words from the kept file.
  assert(place.text == std::string_view(text_).substr(offset, length));
  return place;
}

Util::Locate Scanner::locate_from(std::size_t start) const {
  if (!locate_) return {};
  return [locate = locate_, start](std::size_t offset, std::size_t length) {
    return locate(start + offset, length);
  };
}

YaccSpec::Grammar::symbol_type Scanner::token() {
  using G = YaccSpec::Grammar;
  const char* const limit = text_.c_str() + text_.size();
  for (;;) {
    const char* const start = start_ = cursor_;
    const char* marker = cursor_;
    /*!re2c
      re2c:define:YYCTYPE = "unsigned char";
      re2c:yych:conversion = 1;
      re2c:define:YYCURSOR = cursor_;
      re2c:define:YYMARKER = marker;
      re2c:define:YYLIMIT = limit;
      re2c:yyfill:enable = 0;
      re2c:eof = 0;

      initial = [a-zA-Z_'];
      ident   = initial (initial | [0-9])*;
      dotted  = ident "." (initial | [0-9.])* initial;
      symbol  = "\\<" initial* ">";

      [ \t\n\r]+ | "//" [^\r\n]* { continue; }
      $ { return G::make_YYEOF(); }

      "("  { return G::make_LPAREN(); }
      ")"  { return G::make_RPAREN(); }
      ";"  { return G::make_SEMICOLON(); }
      ","  { return G::make_COMMA(); }
      ":"  { return G::make_COLON(); }
      "::" { return G::make_COLONCOLON(); }
      ":=" { return G::make_COLONEQUAL(); }
      "="  { return G::make_EQUAL(); }

      "assert"              { return G::make_ASSERT(); }
      "assume"              { return G::make_ASSUME(); }
      "assuming"            { return G::make_ASSUMING(); }
      "bycontradiction"     { return G::make_CONTRADICT(); }
      "cases"               { return G::make_CASES(); }
      "claimedby"           { return G::make_CLAIMEDBY(); }
      "constdefs"           { return G::make_CONSTDEFS(); }
      "contradiction"       { return G::make_FALSEINTRO(); }
      "disjoint"            { return G::make_DISJOINT(); }
      "encap"               { return G::make_ENCAP(); }
      "encap+"              { return G::make_EPLUS(); }
      "ensured"             { return G::make_ENSURED(); }
      "ensures"             { return G::make_ENSURES(); }
      "for"                 { return G::make_FOR(); }
      "forSuch"             { return G::make_FORSUCH(); }
      "from" | "by"         { return G::make_FROM(); }
      "ghost"               { return G::make_GHOST(); }
      "havoc"               { return G::make_HAVOC(); }
      "hidden"              { return G::make_HIDDEN(); }
      "induct"              { return G::make_INDUCT(); }
      "instantiate"         { return G::make_INSTANTIATE(); }
      "invariant" | "inv"   { return G::make_INVARIANT(); }
      "lemma"               { return G::make_LEMMA(); }
      "modifies"            { return G::make_MODIFIES(); }
      "mp"                  { return G::make_MP(); }
      "noteThat" | "note"   { return G::make_NOTETHAT(); }
      "of"                  { return G::make_OF(); }
      "over"                { return G::make_OVER(); }
      "pickAny"             { return G::make_PICKANY(); }
      "pickWitness"         { return G::make_PICKWITNESS(); }
      "private"             { return G::make_PRIVATE(); }
      "proof" | "localize"  { return G::make_PROOF(); }
      "public"              { return G::make_PUBLIC(); }
      "readonly"            { return G::make_READONLY(); }
      "requires"            { return G::make_REQUIRES(); }
      "showedcase"          { return G::make_SHOWEDCASE(); }
      "some"                { return G::make_SOME(); }
      "specfield"           { return G::make_SPECFIELD(); }
      "specstatic"          { return G::make_SPECSTATIC(); }
      "specvar"             { return G::make_SPECVAR(); }
      "split" | "noteOnly"  { return G::make_SPLIT(); }
      "static"              { return G::make_STATIC(); }
      "suchThat" | "ST"     { return G::make_SUCHTHAT(); }
      "vardefs"             { return G::make_VARDEFS(); }
      "with"                { return G::make_WITH(); }
      "witness"             { return G::make_WITNESS(); }

      ["] [^"]* ["]  {
        return G::make_STRING({{start + 1, cursor_ - 1}, token_offset() + 1});
      }
      ["] { throw Failure("The double quote here opens a formula that is never closed"); }
      ident | symbol { return G::make_IDENT({start, cursor_}); }
      dotted         { return G::make_QIDENT({start, cursor_}); }
      [0-9]+         { return G::make_NATLIT(number({start, cursor_})); }

      * {
        throw Failure("Unrecognized token '" + safe_print_char(*start) +
                      "'; a formula is written between double quotes");
      }
    */
  }
}

}  // namespace vanto::LexSpec
