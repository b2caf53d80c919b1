#include "decision/isabelle/theory_tokens.h"

#include <algorithm>
#include <array>
#include <functional>

#include "util/strings.h"

namespace vanto::Vclemmas {
namespace {

using Kind = KeywordKind;

static_assert(std::ranges::is_sorted(keywords, {}, &Keyword::word));
static_assert(std::ranges::is_sorted(methods, {}, &Method::word));
static_assert(std::ranges::is_sorted(attributes, {}, &Attribute::word));

/// The Greek letters that Isabelle counts as letters: all but `\<lambda>`, which binds.
constexpr std::array<std::string_view, 33> greek_letters{
    "alpha", "beta",  "gamma",   "delta", "epsilon", "zeta",  "eta",   "theta",  "iota",
    "kappa", "mu",    "nu",      "xi",    "pi",      "rho",   "sigma", "tau",    "upsilon",
    "phi",   "chi",   "psi",     "omega", "Gamma",   "Delta", "Theta", "Lambda", "Xi",
    "Pi",    "Sigma", "Upsilon", "Phi",   "Psi",     "Omega"};

constexpr std::string_view subscript = "\\<^sub>";

/// The brackets of a cartouche, each as a symbol and as the character beyond ASCII that Isabelle's
/// editor reads as that symbol: `\<open>` is also `\u2039`, and `\<close>` also `\u203a`.
constexpr std::array<std::string_view, 2> cartouche_opens{"\\<open>", "\xe2\x80\xb9"};
constexpr std::array<std::string_view, 2> cartouche_closes{"\\<close>", "\xe2\x80\xba"};

/// The length of the bracket of `brackets` with which `text` begins; 0 where none is there.
std::size_t bracket_length(std::string_view text, std::span<const std::string_view> brackets) {
  for (std::string_view bracket : brackets)
    if (text.starts_with(bracket)) return bracket.size();
  return 0;
}

/// The delimiters of the syntax of Pure, of Main and of Vanto.thy, as far as Vanto knows them: a
/// statement is read as Vanto prints it only where every delimiter that the two texts hold apart
/// is one of these, or stands apart in both.
constexpr std::string_view delimiters[] = {
    // Pure.
    "(", ")", ",", ";", "::", "=>", "\\<Rightarrow>", "[", "]", "{", "}", "{}", "_", "%",
    "\\<lambda>", ".", "==", "\\<equiv>", "!!", "\\<And>", "==>", "\\<Longrightarrow>", "[|", "|]",
    "\\<lbrakk>", "\\<rbrakk>", "&&&", "...", "\\<dots>", "PROP", "TYPE", "TERM", "CONST", "XCONST",
    "OFCLASS", "SORT_CONSTRAINT", "\\<^bsub>", "\\<^esub>", "\\<index>", "(==)", "(\\<equiv>)",
    "(==>)", "(\\<Longrightarrow>)", "(&&&)",
    // Main.
    "0", "1", "+", "-", "*", "/", "^", "\\<^sup>2", "=", "~=", "\\<noteq>", "~", "\\<not>", "&",
    "\\<and>", "|", "\\<or>", "-->", "\\<longrightarrow>", "\\<longleftrightarrow>", "<",
    "<=", "\\<le>", ">", ">=", "\\<ge>", "\\<forall>", "\\<exists>", "\\<exists>!", "\\<nexists>",
    "THE", "SOME", "LEAST", "GREATEST", "if", "then", "else", "let", "in", "case", "of", "o",
    "\\<circ>", "O", ":", "\\<in>", "~:", "\\<notin>", "Un", "\\<union>", "Int", "\\<inter>", "UN",
    "INT", "\\<Union>", "\\<Inter>", "\\<subseteq>", "\\<subset>", "`", "``", "#", "@", "[]", "..",
    "..<", "div", "mod", "dvd", "CHR", "ALL", "EX", "!", "?", "EX!", "?!", "?<", "\\<^sup>*",
    "\\<^sup>+", "\\<^sup>=", "(+)", "(-)", "(*)", "(/)", "(^)", "(=)", "(~=)", "(\\<noteq>)",
    "(&)", "(\\<and>)", "(|)", "(\\<or>)", "(-->)", "(\\<longrightarrow>)",
    "(\\<longleftrightarrow>)", "(<)", "(<=)", "(\\<le>)", "(>)", "(>=)", "(\\<ge>)", "(o)",
    "(\\<circ>)", "(O)", "(\\<in>)", "(~:)", "(\\<notin>)", "(Un)", "(\\<union>)", "(Int)",
    "(\\<inter>)", "(\\<subseteq>)", "(\\<subset>)", "(`)", "(``)", "(#)", "(@)", "(div)", "(mod)",
    "(dvd)",
    // Vanto.thy.
    "===", "(===)", "\\<setminus>", "(\\<setminus>)"};

/// The delimiters that begin with `c`, the longest first.
std::span<const std::string_view> delimiters_from(char c) {
  static const auto by_first = [] {
    std::array<std::vector<std::string_view>, 256> table;
    for (std::string_view word : delimiters)
      table[static_cast<unsigned char>(word[0])].push_back(word);
    for (auto& words : table)
      std::ranges::stable_sort(words, std::greater{}, &std::string_view::size);
    return table;
  }();
  return by_first[static_cast<unsigned char>(c)];
}

bool is_ascii(char c) { return static_cast<unsigned char>(c) < 0x80; }

bool is_blank(char c) { return std::string_view(" \t\n\v\f\r").find(c) != std::string_view::npos; }

bool is_symbolic_char(char c) {
  return std::string_view("!#$%&*+-/<=>?@^_|~").find(c) != std::string_view::npos;
}

/// Splits a text into Isabelle's tokens. Each `*_length` says how long a token of its class is at
/// a place, 0 where none begins there.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  std::vector<InnerToken> inner_tokens() {
    std::vector<InnerToken> tokens;
    bool spaced = true;
    for (;;) {
      const std::size_t start = pos_;
      while (pos_ < text_.size() && is_blank(text_[pos_])) ++pos_;
      spaced |= pos_ > start;
      if (pos_ == text_.size()) return tokens;
      if (std::size_t length = inner_comment_length(pos_)) {
        pos_ += length, spaced = true;
        continue;
      }
      tokens.push_back(inner_token());
      tokens.back().spaced = std::exchange(spaced, false);
      if (tokens.back().cls == InnerClass::Unread) return tokens;
    }
  }

  std::vector<Token> tokens() {
    std::vector<Token> tokens;
    for (;;) {
      while (pos_ < text_.size() && is_blank(text_[pos_])) ++pos_;
      if (pos_ == text_.size()) return tokens;
      tokens.push_back(token());
      if (tokens.back().cls == TokenClass::Unended) return tokens;
    }
  }

 private:
  bool at(std::size_t at, std::string_view piece) const {
    return text_.substr(std::min(at, text_.size())).starts_with(piece);
  }
  bool at(std::string_view piece) const { return at(pos_, piece); }

  /// A named symbol `\<name>` or `\<^name>`, with its brackets; 0 where there is none.
  std::size_t named_symbol_length(std::size_t at) const {
    if (!this->at(at, "\\<")) return 0;
    std::size_t end = at + 2 + (this->at(at + 2, "^") ? 1 : 0);
    while (end < text_.size() && Util::isalnum_(text_[end])) ++end;
    return this->at(end, ">") ? end + 1 - at : 0;
  }

  /// An ASCII letter, or a symbol that Isabelle reads as one, as `\<alpha>` or `\<AA>`.
  std::size_t letter_length(std::size_t at) const {
    if (at < text_.size() && Util::is_letter(text_[at])) return 1;
    const std::size_t length = named_symbol_length(at);
    if (length == 0) return 0;
    const std::string_view name = text_.substr(at + 2, length - 3);
    const bool latin = (name.size() == 1 && Util::is_letter(name[0])) ||
                       (name.size() == 2 && Util::is_letter(name[0]) && name[0] == name[1]);
    const bool greek = std::ranges::find(greek_letters, name) != greek_letters.end();
    return latin || greek ? length : 0;
  }

  std::size_t letdig_length(std::size_t at) const {
    if (at < text_.size() && (Util::isalnum_(text_[at]) || text_[at] == '\'')) return 1;
    return letter_length(at);
  }

  /// A letter, then letters, digits, `_` and `'`, each run maybe after a subscript: `x\<^sub>by`
  /// is one identifier, and holds no `by`.
  std::size_t ident_length(std::size_t at) const {
    std::size_t end = at + letter_length(at);
    if (end == at) return 0;
    for (;;) {
      if (const std::size_t part = letdig_length(end)) {
        end += part;
      } else if (const std::size_t after = this->at(end, subscript) ? letdig_length(end + 7) : 0) {
        end += subscript.size() + after;
      } else {
        return end - at;
      }
    }
  }

  std::size_t longident_length(std::size_t at) const {
    std::size_t end = at + ident_length(at);
    if (end == at) return 0;
    bool joined = false;
    while (this->at(end, ".")) {
      const std::size_t part = ident_length(end + 1);
      if (part == 0) break;
      end += 1 + part, joined = true;
    }
    return joined ? end - at : 0;
  }

  std::size_t nat_length(std::size_t at) const {
    std::size_t end = at;
    while (end < text_.size() && Util::is_digit(text_[end])) ++end;
    return end - at;
  }

  std::size_t float_length(std::size_t at) const {
    const std::size_t whole = nat_length(at);
    const std::size_t fraction =
        whole > 0 && this->at(at + whole, ".") ? nat_length(at + whole + 1) : 0;
    return fraction > 0 ? whole + 1 + fraction : 0;
  }

  /// An identifier and maybe an index, `.` and digits, after the `?` or `?'` of a variable. No name
  /// follows the dot: `?thesis.qed` is `?thesis`, `.` and `qed`.
  std::size_t indexed_length(std::size_t at) const {
    const std::size_t ident = ident_length(at);
    if (ident == 0) return 0;
    const std::size_t index = this->at(at + ident, ".") ? nat_length(at + ident + 1) : 0;
    return index > 0 ? ident + 1 + index : ident;
  }

  std::size_t var_length(std::size_t at) const {
    const std::size_t rest = this->at(at, "?") ? indexed_length(at + 1) : 0;
    return rest > 0 ? 1 + rest : 0;
  }

  std::size_t typevar_length(std::size_t at) const {
    const std::size_t rest = this->at(at, "?'") ? indexed_length(at + 2) : 0;
    return rest > 0 ? 2 + rest : 0;
  }

  std::size_t typefree_length(std::size_t at) const {
    const std::size_t rest = this->at(at, "'") ? ident_length(at + 1) : 0;
    return rest > 0 ? 1 + rest : 0;
  }

  /// A run of symbolic characters, or one named symbol that is no letter, bracket or control
  /// symbol.
  std::size_t symident_length(std::size_t at) const {
    std::size_t end = at;
    while (end < text_.size() && is_symbolic_char(text_[end])) ++end;
    if (end > at) return end - at;
    const std::size_t symbol = named_symbol_length(at);
    const bool symbolic = symbol > 0 && !this->at(at, "\\<^") && !this->at(at, "\\<open>") &&
                          !this->at(at, "\\<close>") && letter_length(at) == 0;
    return symbolic ? symbol : 0;
  }

  /// The longest keyword at `at`, a command before a minor keyword of the same length.
  std::optional<Keyword> longest_keyword(std::size_t at) const {
    std::optional<Keyword> longest;
    const std::string_view rest = text_.substr(at);
    const auto first = std::ranges::lower_bound(keywords, rest.substr(0, 1), {}, &Keyword::word);
    for (auto it = first; it != keywords.end() && it->word[0] == rest[0]; ++it) {
      if (!rest.starts_with(it->word)) continue;
      if (!longest || it->word.size() > longest->word.size() ||
          (it->word.size() == longest->word.size() && is_command(it->kind))) {
        longest = *it;
      }
    }
    return longest;
  }

  /// The first class of name, number or symbol that matches at `at`, as Isabelle tries them.
  std::pair<TokenClass, std::size_t> other_token(std::size_t at) const {
    using enum TokenClass;
    for (const auto& [cls, length] : {std::pair{LongIdent, &Lexer::longident_length},
                                      {Ident, &Lexer::ident_length},
                                      {Var, &Lexer::var_length},
                                      {TypeFree, &Lexer::typefree_length},
                                      {TypeVar, &Lexer::typevar_length},
                                      {Float, &Lexer::float_length},
                                      {Nat, &Lexer::nat_length},
                                      {SymIdent, &Lexer::symident_length}}) {
      if (const std::size_t n = (this->*length)(at)) return {cls, n};
    }
    return {BadInput, 0};
  }

  std::string_view since(std::size_t from) const { return text_.substr(from, pos_ - from); }

  std::size_t open_length(std::size_t at) const {
    return bracket_length(text_.substr(std::min(at, text_.size())), cartouche_opens);
  }
  std::size_t close_length(std::size_t at) const {
    return bracket_length(text_.substr(std::min(at, text_.size())), cartouche_closes);
  }

  /// A cartouche, nested, as Isabelle reads its brackets; 0 where none begins or it does not end.
  std::size_t cartouche_length(std::size_t at) const {
    if (open_length(at) == 0) return 0;
    int depth = 0;
    std::size_t end = at;
    do {
      if (const std::size_t open = open_length(end)) {
        ++depth, end += open;
      } else if (const std::size_t close = close_length(end)) {
        --depth, end += close;
      } else if (end < text_.size()) {
        ++end;
      } else {
        return 0;
      }
    } while (depth > 0);
    return end - at;
  }

  /// A comment of the inner syntax: `\<comment>`, blanks and a cartouche, or `\<^cancel>` or
  /// `\<^latex>` and a cartouche. Without its cartouche, Isabelle reads none.
  std::size_t inner_comment_length(std::size_t at) const {
    std::size_t end = at;
    if (this->at(at, "\\<comment>")) {
      end += 10;
      while (end < text_.size() && is_blank(text_[end])) ++end;
    } else if (this->at(at, "\\<^cancel>") || this->at(at, "\\<^latex>")) {
      end += named_symbol_length(at);
    } else {
      return 0;
    }
    const std::size_t cartouche = cartouche_length(end);
    return cartouche > 0 ? end + cartouche - at : 0;
  }

  /// `0x` and hexadecimal digits, `0b` and binary ones, or decimal ones.
  std::size_t num_length(std::size_t at) const {
    for (const auto& [prefix, digits] : {std::pair{"0x", "0123456789abcdefABCDEF"}, {"0b", "01"}}) {
      if (!this->at(at, prefix)) continue;
      std::size_t end = at + 2;
      while (end < text_.size() &&
             std::string_view(digits).find(text_[end]) != std::string_view::npos)
        ++end;
      if (end > at + 2) return end - at;
    }
    return nat_length(at);
  }

  /// An identifier, or `__`.
  std::size_t xid_length(std::size_t at) const {
    const std::size_t ident = ident_length(at);
    return ident > 0 ? ident : this->at(at, "__") ? 2 : 0;
  }

  /// A string between `open` and `close`, in which a backslash goes only before one of `escaped`
  /// or, where `codes`, three decimal digits.
  std::size_t quoted_length(std::size_t at, std::string_view quote, std::string_view escaped,
                            bool codes) const {
    if (!this->at(at, quote)) return 0;
    for (std::size_t end = at + quote.size(); end < text_.size();) {
      if (this->at(end, quote)) return end + quote.size() - at;
      if (text_[end] != '\\' || this->at(end, "\\<")) {
        ++end;
      } else if (end + 1 < text_.size() && escaped.find(text_[end + 1]) != escaped.npos) {
        end += 2;
      } else if (codes && end + 3 < text_.size() && Util::is_digit(text_[end + 1]) &&
                 Util::is_digit(text_[end + 2]) && Util::is_digit(text_[end + 3])) {
        end += 4;
      } else {
        return 0;
      }
    }
    return 0;
  }

  /// One token of the inner syntax, tried in the order of Isabelle's inner lexer: a cartouche;
  /// the longer of the longest delimiter and the first name or number that matches, the delimiter
  /// where they are as long; a string in double quotes; one in pairs of single quotes.
  InnerToken inner_token() {
    using enum InnerClass;
    const std::size_t start = pos_;
    const auto taken = [&](InnerClass cls, std::size_t length) {
      pos_ += length;
      return InnerToken{cls, since(start)};
    };
    if (const std::size_t length = cartouche_length(pos_)) return taken(Cartouche, length);
    std::size_t delimiter = 0;
    for (std::string_view word : delimiters_from(text_[pos_])) {
      if (at(word)) {
        delimiter = word.size();
        break;
      }
    }
    std::pair<InnerClass, std::size_t> value{Unread, 0};
    for (const auto& [cls, length] : {std::pair{TypeVar, &Lexer::typevar_length},
                                      {Var, &Lexer::var_length},
                                      {TypeFree, &Lexer::typefree_length},
                                      {Float, &Lexer::float_length},
                                      {Num, &Lexer::num_length},
                                      {LongIdent, &Lexer::longident_length},
                                      {Ident, &Lexer::xid_length}}) {
      if (const std::size_t n = (this->*length)(pos_)) {
        value = {cls, n};
        break;
      }
    }
    if (delimiter > 0 && delimiter >= value.second) return taken(Delimiter, delimiter);
    if (value.second > 0) return taken(value.first, value.second);
    if (const std::size_t length = quoted_length(pos_, "\"", "\"\\", true))
      return taken(String, length);
    if (const std::size_t length = quoted_length(pos_, "''", "'", false)) return taken(Str, length);
    std::size_t length = std::max<std::size_t>(named_symbol_length(pos_), 1);
    if (!is_ascii(text_[pos_]))
      while (pos_ + length < text_.size() && (text_[pos_ + length] & 0xc0) == 0x80) ++length;
    return taken(Unread, length);
  }

  Token token() {
    const std::size_t start = pos_;
    if (at("\"")) return quoted('"', TokenClass::String);
    if (at("`")) return quoted('`', TokenClass::AltString);
    if (at("{*")) {
      const std::size_t end = text_.find("*}", pos_ + 2);
      if (end == text_.npos) return {TokenClass::Unended, text_.substr(start, 2)};
      pos_ = end + 2;
      return {TokenClass::Verbatim, since(start)};
    }
    if (const std::size_t open = open_length(pos_)) {
      const std::size_t length = cartouche_length(pos_);
      if (length == 0) return {TokenClass::Unended, text_.substr(start, open)};
      pos_ += length;
      return {TokenClass::Cartouche, since(start)};
    }
    if (at("(*")) return nested("(*", "*)", TokenClass::Comment);
    if (!is_ascii(text_[pos_])) {
      while (pos_ < text_.size() && !is_ascii(text_[pos_])) ++pos_;
      return {TokenClass::Foreign, since(start)};
    }
    const std::optional<Keyword> keyword = longest_keyword(pos_);
    const auto [cls, length] = other_token(pos_);
    if (keyword && keyword->word.size() >= length) {
      pos_ += keyword->word.size();
      return {TokenClass::Keyword, since(start), keyword->kind};
    }
    if (cls == TokenClass::BadInput) {
      pos_ += std::max<std::size_t>(named_symbol_length(pos_), 1);
      return {TokenClass::BadInput, since(start)};
    }
    pos_ += length;
    return {cls, since(start)};
  }

  /// A group that nests, as comments and cartouches do.
  Token nested(std::string_view open, std::string_view close, TokenClass cls) {
    const std::size_t start = pos_;
    int depth = 0;
    do {
      if (at(open)) {
        ++depth, pos_ += open.size();
      } else if (at(close)) {
        --depth, pos_ += close.size();
      } else if (pos_ < text_.size()) {
        ++pos_;
      } else {
        return {TokenClass::Unended, text_.substr(start, open.size())};
      }
    } while (depth > 0);
    return {cls, since(start)};
  }

  /// A string up to the next `quote`. A backslash escapes the character after it, unless it begins
  /// a symbol such as `\<and>`.
  Token quoted(char quote, TokenClass cls) {
    Token token{cls, {}};
    const std::size_t start = ++pos_;
    while (pos_ < text_.size() && text_[pos_] != quote) {
      if (text_[pos_] == '\\' && !at("\\<")) token.escaped = true, ++pos_;
      ++pos_;
    }
    if (pos_ >= text_.size()) return {TokenClass::Unended, text_.substr(start - 1, 1)};
    token.text = text_.substr(start, pos_++ - start);
    return token;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<KeywordKind> keyword_kind(std::string_view word) {
  const auto [first, last] = std::ranges::equal_range(keywords, word, {}, &Keyword::word);
  if (first == last) return std::nullopt;
  const auto command = std::ranges::find_if(first, last, &is_command, &Keyword::kind);
  return (command == last ? first : command)->kind;
}

bool is_command(KeywordKind kind) {
  return kind != Kind::minor && kind != Kind::quasi_command && kind != Kind::before_command;
}

std::vector<Token> theory_tokens(std::string_view text) { return Lexer(text).tokens(); }

std::vector<InnerToken> inner_tokens(std::string_view text) { return Lexer(text).inner_tokens(); }

std::string content_of(const Token& token) {
  if (token.cls == TokenClass::Cartouche) {
    const std::size_t open = bracket_length(token.text, cartouche_opens);
    const auto closes = [&](std::string_view bracket) { return token.text.ends_with(bracket); };
    const std::size_t close = std::ranges::find_if(cartouche_closes, closes)->size();
    return std::string(token.text.substr(open, token.text.size() - open - close));
  }
  if ((token.cls != TokenClass::String && token.cls != TokenClass::AltString) || !token.escaped)
    return std::string(token.text);
  std::string content;
  const std::string_view text = token.text;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool code = i + 3 < text.size() && text[i] == '\\' &&
                      std::all_of(text.begin() + i + 1, text.begin() + i + 4, Util::is_digit);
    if (code) {
      content += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 3))));
      i += 3;
    } else if (text[i] == '\\' && !text.substr(i).starts_with("\\<") && i + 1 < text.size()) {
      content += text[++i];
    } else {
      content += text[i];
    }
  }
  return content;
}

std::optional<std::string> looked_up_name(const Token& token) {
  const std::string content = content_of(token);
  const std::vector<Token> read = theory_tokens(content);
  if (read.size() != 1 || read[0].text != content) return std::nullopt;
  switch (read[0].cls) {
    case TokenClass::LongIdent: return content.substr(content.rfind('.') + 1);
    case TokenClass::Ident:
    case TokenClass::SymIdent:
    case TokenClass::Nat:
    case TokenClass::Keyword: return content;
    default: return std::nullopt;
  }
}

namespace {

/// The one class that the rows of `word` in `table` give it; nothing where it has none, or where
/// its rows differ.
template <typename Row>
auto class_in(std::span<const Row> table, const Token& token) -> std::optional<decltype(Row::cls)> {
  const std::optional<std::string> word = looked_up_name(token);
  if (!word) return std::nullopt;
  const auto [first, last] = std::ranges::equal_range(table, *word, {}, &Row::word);
  if (first == last ||
      std::any_of(first, last, [&](const Row& row) { return row.cls != first->cls; }))
    return std::nullopt;
  return first->cls;
}

}  // namespace

std::optional<MethodClass> method_class(const Token& token) { return class_in(methods, token); }

std::optional<AttributeClass> attribute_class(const Token& token) {
  return class_in(attributes, token);
}

bool touches_trust(const Token& token) {
  constexpr std::array<std::string_view, 6> trusting{"quick_and_dirty",
                                                     "smt_oracle",
                                                     "smt_solver",
                                                     "smt_certificates",
                                                     "smt_read_only_certificates",
                                                     "z3_extensions"};
  const std::optional<std::string> word = looked_up_name(token);
  return !word || std::ranges::find(trusting, *word) != trusting.end();
}

}  // namespace vanto::Vclemmas
