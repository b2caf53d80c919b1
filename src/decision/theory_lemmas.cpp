#include "decision/theory_lemmas.h"

#include <algorithm>
#include <variant>

#include "util/strings.h"

namespace vanto::Vclemmas {
namespace {

enum class Kind {
  Word,    ///< a name, keyword or number, maybe qualified
  String,  ///< between double quotes, without them
  Text,    ///< a cartouche, a verbatim text or a string between back quotes
  Symbol,  ///< any other character, or a symbol such as `\<comment>`
};

struct Token {
  Kind kind;
  std::string_view text;
  bool escaped = false;  ///< a string whose characters are not all as they stand
};

/// The parts of the outer syntax, the comments left out. A comment, string or text that does not
/// end is not understood, and ends the tokens.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  std::vector<Token> tokens() {
    std::vector<Token> tokens;
    while (skip_blanks_and_comments()) {
      const std::optional<Token> token = next();
      if (!token) break;
      tokens.push_back(*token);
    }
    return tokens;
  }

 private:
  bool at(std::string_view piece) const { return text_.substr(pos_).starts_with(piece); }

  /// Is there a token left? Comments nest, as in Isabelle.
  bool skip_blanks_and_comments() {
    for (;;) {
      while (pos_ < text_.size() && Util::is_white(text_[pos_])) ++pos_;
      if (!at("(*")) return pos_ < text_.size();
      if (!skip_nested("(*", "*)")) return false;
    }
  }

  /// Moves past a nested group that starts here, if it ends.
  bool skip_nested(std::string_view open, std::string_view close) {
    int depth = 0;
    do {
      if (at(open)) {
        ++depth, pos_ += open.size();
      } else if (at(close)) {
        --depth, pos_ += close.size();
      } else if (pos_ < text_.size()) {
        ++pos_;
      } else {
        return false;
      }
    } while (depth > 0);
    return true;
  }

  std::optional<Token> next() {
    const std::size_t start = pos_;
    const auto since = [&](std::size_t from) { return text_.substr(from, pos_ - from); };
    if (at("\"")) return quoted('"', Kind::String);
    if (at("`")) return quoted('`', Kind::Text);
    if (at("\\<open>")) {
      if (!skip_nested("\\<open>", "\\<close>")) return std::nullopt;
      return Token{Kind::Text, since(start)};
    }
    if (at("{*")) {
      const std::size_t end = text_.find("*}", pos_ + 2);
      if (end == text_.npos) return std::nullopt;
      pos_ = end + 2;
      return Token{Kind::Text, since(start)};
    }
    if (at("\\<")) {
      const std::size_t end = text_.find('>', pos_);
      pos_ = end == text_.npos ? text_.size() : end + 1;
      return Token{Kind::Symbol, since(start)};
    }
    while (pos_ < text_.size() && is_word_char(text_[pos_])) ++pos_;
    const Kind kind = pos_ > start ? Kind::Word : Kind::Symbol;
    if (kind == Kind::Symbol) ++pos_;
    return Token{kind, since(start)};
  }

  static bool is_word_char(char c) { return Util::isalnum_(c) || c == '\'' || c == '.'; }

  /// A string up to the next `quote`. A backslash escapes the character after it, unless it begins
  /// a symbol such as `\<and>`.
  std::optional<Token> quoted(char quote, Kind kind) {
    Token token{kind, {}};
    const std::size_t start = ++pos_;
    while (pos_ < text_.size() && text_[pos_] != quote) {
      if (text_[pos_] == '\\' && !at("\\<")) token.escaped = true, ++pos_;
      ++pos_;
    }
    if (pos_ >= text_.size()) return std::nullopt;
    token.text = text_.substr(start, pos_++ - start);
    return token;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

bool is_word(const Token& token, std::string_view word) {
  return token.kind == Kind::Word && token.text == word;
}

bool is_symbol(const Token& token, std::string_view symbol) {
  return token.kind == Kind::Symbol && token.text == symbol;
}

/// Is `name`, as an import, Vanto.thy of whatever directory?
bool is_vanto(const Token& name) {
  if (name.kind != Kind::Word && name.kind != Kind::String) return false;
  const std::string_view text = name.text;
  return text.substr(text.rfind('/') + 1) == "Vanto";
}

/// Where the body of the theory begins, or why it is not read. Only a theory that imports Vanto
/// alone means by its operators what Vanto means: Main's `mod`, for one, rounds otherwise.
std::variant<std::size_t, std::string> body_of(const std::vector<Token>& t) {
  if (t.empty() || !is_word(t[0], "theory")) return std::size_t{0};
  const auto token = [&](std::size_t i) { return i < t.size() ? t[i] : Token{Kind::Symbol, ""}; };
  // The pending theory's own header: `theory Name = Vanto:`.
  if (is_symbol(token(2), "=") && is_vanto(token(3)) && is_symbol(token(4), ":"))
    return std::size_t{5};
  if (!is_word(token(2), "imports")) return std::string("its theory header is not understood");
  std::size_t begin = 3;
  while (begin < t.size() && !is_word(t[begin], "begin")) ++begin;
  if (begin == t.size()) return std::string("its theory header is not understood");
  if (begin != 4 || !is_vanto(t[3])) return std::string("it does not import Vanto alone");
  return begin + 1;
}

/// The words that begin a proof.
bool begins_proof(const Token& token) {
  constexpr std::string_view words[] = {"by",        "apply",  "proof", "using", "unfolding",
                                        "including", "supply", "sorry", ".",     ".."};
  return token.kind == Kind::Word && std::ranges::find(words, token.text) != std::end(words);
}

bool begins_statement(const Token& token) {
  return is_word(token, "lemma") || is_word(token, "theorem");
}

/// Is this the first token after a proof, at the latest? A proof holds none of these.
bool ends_proof(const Token& token) {
  return begins_statement(token) || is_word(token, "begin") || is_word(token, "end") ||
         is_word(token, "theory");
}

/// The statement of the lemma whose keyword stands before `t[i]`, if that lemma is surely proved
/// as it stands.
std::optional<std::string> statement_at(const std::vector<Token>& t, std::size_t i) {
  if (i + 1 < t.size() && t[i].kind == Kind::Word && is_symbol(t[i + 1], ":")) i += 2;
  if (i + 1 >= t.size() || t[i].kind != Kind::String || t[i].escaped || !begins_proof(t[i + 1]))
    return std::nullopt;
  const auto proof = std::ranges::subrange(t.begin() + i + 1, t.end());
  const auto end = std::ranges::find_if(proof, ends_proof);
  if (std::ranges::any_of(proof.begin(), end, [](const Token& x) { return is_word(x, "oops"); }))
    return std::nullopt;
  return std::string(t[i].text);
}

}  // namespace

TheoryLemmas find_lemmas(std::string_view theory) {
  const std::vector<Token> tokens = Lexer(theory).tokens();
  const auto body = body_of(tokens);
  if (const auto* why = std::get_if<std::string>(&body)) return {{}, *why};
  const std::size_t start = std::get<std::size_t>(body);
  // The level of the theory's own commands: inside its header's `begin`, if it has one.
  const int top = start > 0 ? 1 : 0;
  int depth = top;
  TheoryLemmas lemmas;
  for (std::size_t i = start; i < tokens.size(); ++i) {
    const Token& token = tokens[i];
    if (is_word(token, "theory")) return {{}, "it does not begin with its theory header"};
    if (is_word(token, "begin")) ++depth;
    if (is_word(token, "end")) --depth;
    if (depth != top || !begins_statement(token)) continue;
    if (auto statement = statement_at(tokens, i + 1))
      lemmas.statements.push_back(std::move(*statement));
  }
  return lemmas;
}

}  // namespace vanto::Vclemmas
