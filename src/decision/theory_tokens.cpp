#include "decision/theory_tokens.h"

#include <algorithm>
#include <array>

#include "util/strings.h"

namespace vanto::Vclemmas {
namespace {

using Kind = KeywordKind;

static_assert(std::ranges::is_sorted(keywords, {}, &Keyword::word));

/// The Greek letters that Isabelle counts as letters: all but `\<lambda>`, which binds.
constexpr std::array<std::string_view, 33> greek_letters{
    "alpha", "beta",  "gamma",   "delta", "epsilon", "zeta",  "eta",   "theta",  "iota",
    "kappa", "mu",    "nu",      "xi",    "pi",      "rho",   "sigma", "tau",    "upsilon",
    "phi",   "chi",   "psi",     "omega", "Gamma",   "Delta", "Theta", "Lambda", "Xi",
    "Pi",    "Sigma", "Upsilon", "Phi",   "Psi",     "Omega"};

constexpr std::string_view subscript = "\\<^sub>";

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
    if (at("\\<open>")) return nested("\\<open>", "\\<close>", TokenClass::Cartouche);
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

}  // namespace vanto::Vclemmas
