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

/// Is `name`, as an import, the theory `Vanto` that Isabelle finds beside the lemma file or in its
/// library? A path names a theory of that name from another folder, which may mean anything.
bool is_vanto(const Token& name) {
  return (name.kind == Kind::Word || name.kind == Kind::String) && name.text == "Vanto";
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
  if (begin == 4 && t[3].text.ends_with("/Vanto"))
    return std::string("it imports a theory Vanto of another folder, which may mean anything");
  if (begin != 4 || !is_vanto(t[3])) return std::string("it does not import Vanto alone");
  return begin + 1;
}

/// The commands that Vanto reads. Any other command may change what the later statements mean, as
/// `notation`, `definition` or `locale` do, so the reading stops there.
bool is_statement_keyword(const Token& token) {
  return is_word(token, "lemma") || is_word(token, "theorem");
}

bool is_text_keyword(const Token& token) {
  constexpr std::string_view words[] = {"text",          "txt",       "text_raw",
                                        "chapter",       "section",   "subsection",
                                        "subsubsection", "paragraph", "subparagraph"};
  return token.kind == Kind::Word && std::ranges::find(words, token.text) != std::end(words);
}

/// The words that begin a proof.
bool begins_proof(const Token& token) {
  constexpr std::string_view words[] = {"by",        "apply",     "proof",  "using",
                                        "unfolding", "including", "supply", "sorry",
                                        "oops",      ".",         ".."};
  return token.kind == Kind::Word && std::ranges::find(words, token.text) != std::end(words);
}

/// Reads a theory's body command by command, and stops at the first that it does not know. A proof
/// ends where the grammar of Isar ends it; one that it cannot delimit also stops the reading.
class Reader {
 public:
  Reader(std::string_view theory, const std::vector<Token>& tokens, std::size_t start)
      : theory_(theory), tokens_(tokens), at_(start) {}

  std::vector<Lemma> lemmas() {
    std::vector<Lemma> found;
    while (at_ < tokens_.size()) {
      if (is_text_keyword(peek()) && (peek(1).kind == Kind::String || peek(1).kind == Kind::Text)) {
        at_ += 2;
      } else if (!is_statement_keyword(peek()) || !lemma(found)) {
        break;
      }
    }
    return found;
  }

 private:
  enum class Proof { Done, Abandoned, Unknown };

  const Token& peek(std::size_t ahead = 0) const {
    static const Token none{Kind::Symbol, ""};
    return at_ + ahead < tokens_.size() ? tokens_[at_ + ahead] : none;
  }

  bool starts_command() const {
    return is_statement_keyword(peek()) || is_text_keyword(peek()) || is_word(peek(), "end") ||
           is_word(peek(), "theory") || is_word(peek(), "begin");
  }

  /// The line on which a token begins. Tokens are asked in their order, so the lines are counted
  /// once, from the last token asked.
  int line_of(const Token& token) {
    const std::size_t offset = static_cast<std::size_t>(token.text.data() - theory_.data());
    const auto since = theory_.substr(counted_, offset - counted_);
    line_ += static_cast<int>(std::ranges::count(since, '\n'));
    counted_ = offset;
    return line_;
  }

  /// Reads a lemma and its proof; false if the reading must stop.
  bool lemma(std::vector<Lemma>& found) {
    Lemma lemma{.line = line_of(tokens_[at_++])};
    if (peek().kind == Kind::Word && is_symbol(peek(1), ":")) {
      lemma.name = peek().text;
      at_ += 2;
    }
    // A statement counts only when the proof follows it at once: anything else may qualify it.
    std::optional<std::string> statement;
    if (peek().kind == Kind::String && !peek().escaped && begins_proof(peek(1))) {
      statement = std::string(peek().text);
    }
    while (at_ < tokens_.size() && !begins_proof(peek())) {
      if (starts_command()) return false;
      ++at_;
    }
    const Proof proof = this->proof();
    if (proof == Proof::Done && statement) {
      lemma.statement = std::move(*statement);
      lemma.sorry_line = sorry_line_;
      found.push_back(std::move(lemma));
    }
    return proof != Proof::Unknown;
  }

  /// Moves past a proof. Each `proof` opens a block that its `qed` closes; outside blocks, a
  /// terminal proof command ends the proof.
  Proof proof() {
    int blocks = 0;
    while (at_ < tokens_.size()) {
      if (starts_command()) return Proof::Unknown;
      const Token& token = tokens_[at_++];
      if (is_word(token, "oops")) return Proof::Abandoned;
      note_unproved(token);
      if (is_word(token, "proof")) {
        ++blocks;
      } else if (is_word(token, "qed")) {
        if (--blocks < 0) return Proof::Unknown;
        if (blocks == 0) return optional_method();
      } else if (blocks == 0 && is_word(token, "by")) {
        return method() ? optional_method() : Proof::Unknown;
      } else if (blocks == 0 && (is_word(token, "sorry") || is_word(token, "done") ||
                                 is_word(token, ".") || is_word(token, ".."))) {
        return Proof::Done;
      }
    }
    return Proof::Unknown;
  }

  /// Keeps the line of the first step of a proof that proves nothing: `sorry`, or the tactic that
  /// it runs, `cheat_tac`, called from the text of a method. Wherever it stands in a proof, it
  /// leaves a goal unproved, which a later proof may use.
  void note_unproved(const Token& token) {
    const bool unproved =
        is_word(token, "sorry") || token.text.find("cheat_tac") != std::string_view::npos;
    if (unproved && !sorry_line_) sorry_line_ = line_of(token);
  }

  /// Moves past a method: a name, or a text in parentheses, and `+` or `?` after it.
  bool method() {
    if (peek().kind == Kind::Word && !starts_command()) {
      ++at_;
    } else if (!parenthesized()) {
      return false;
    }
    while (is_symbol(peek(), "+") || is_symbol(peek(), "?")) ++at_;
    return true;
  }

  /// A method may follow `qed` and the method of `by`. Only one in parentheses is surely one: a
  /// name may as well begin the next command.
  Proof optional_method() {
    if (is_symbol(peek(), "(") && !method()) return Proof::Unknown;
    return Proof::Done;
  }

  bool parenthesized() {
    if (!is_symbol(peek(), "(")) return false;
    int depth = 0;
    do {
      if (at_ >= tokens_.size() || starts_command()) return false;
      if (is_symbol(peek(), "(")) ++depth;
      if (is_symbol(peek(), ")")) --depth;
      note_unproved(tokens_[at_++]);
    } while (depth > 0);
    return true;
  }

  std::string_view theory_;
  const std::vector<Token>& tokens_;
  std::size_t at_;
  std::size_t counted_ = 0;  ///< the offset up to which `line_` counts the lines
  int line_ = 1;
  std::optional<int> sorry_line_;  ///< of the first `sorry` in a proof so far
};

}  // namespace

TheoryLemmas find_lemmas(std::string_view theory) {
  const std::vector<Token> tokens = Lexer(theory).tokens();
  const auto body = body_of(tokens);
  if (const auto* why = std::get_if<std::string>(&body)) return {{}, *why};
  return {Reader(theory, tokens, std::get<std::size_t>(body)).lemmas(), std::nullopt};
}

}  // namespace vanto::Vclemmas
