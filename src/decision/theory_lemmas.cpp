#include "decision/theory_lemmas.h"

#include <algorithm>
#include <array>
#include <variant>

#include "util/messages.h"
#include "util/strings.h"

namespace vanto::Vclemmas {
namespace {

/// The Greek letters that Isabelle counts as letters: all but `\<lambda>`, which binds.
constexpr std::array<std::string_view, 33> greek_letters{
    "alpha", "beta",  "gamma",   "delta", "epsilon", "zeta",  "eta",   "theta",  "iota",
    "kappa", "mu",    "nu",      "xi",    "pi",      "rho",   "sigma", "tau",    "upsilon",
    "phi",   "chi",   "psi",     "omega", "Gamma",   "Delta", "Theta", "Lambda", "Xi",
    "Pi",    "Sigma", "Upsilon", "Phi",   "Psi",     "Omega"};

bool is_ascii(char c) { return static_cast<unsigned char>(c) < 0x80; }

enum class Kind {
  Name,     ///< an identifier, or a long name: identifiers joined by dots
  Number,   ///< digits, maybe with a fraction
  Var,      ///< a schematic variable such as `?thesis`
  String,   ///< between double quotes, without them
  Text,     ///< a cartouche, a verbatim text or a string between back quotes
  Symbol,   ///< a named symbol such as `\<proof>` or `\<comment>`
  Keyword,  ///< `.`, `..`, a bracket or a run of the symbolic characters
  Unended,  ///< a comment, string or text that does not end: the tokens end with it
  Foreign,  ///< characters beyond ASCII, which Vanto does not tell apart as Isabelle does
};

struct Token {
  Kind kind;
  std::string_view text;
  bool escaped = false;  ///< a string whose characters are not all as they stand
};

/// The tokens of Isabelle's outer syntax, the comments left out.
class Lexer {
 public:
  explicit Lexer(std::string_view text) : text_(text) {}

  std::vector<Token> tokens() {
    std::vector<Token> tokens;
    while (const std::optional<Token> token = next()) {
      tokens.push_back(*token);
      if (token->kind == Kind::Unended) break;
    }
    return tokens;
  }

 private:
  bool at(std::string_view piece) const { return text_.substr(pos_).starts_with(piece); }
  bool at_letter() const { return letter_length(pos_) > 0; }

  /// The length of the letter at `at`, or 0 where there is none: an ASCII letter, or a symbol that
  /// Isabelle reads as a letter, as `\<alpha>` or `\<AA>`, which may begin or go on with a name.
  std::size_t letter_length(std::size_t at) const {
    if (at >= text_.size()) return 0;
    if (Util::is_letter(text_[at])) return 1;
    if (!text_.substr(at).starts_with("\\<")) return 0;
    // No letter's name is longer than "upsilon", so the search for its end looks no further.
    const std::size_t length = text_.substr(at + 2, 8).find('>');
    if (length == std::string_view::npos) return 0;
    const std::string_view name = text_.substr(at + 2, length);
    const bool latin = (name.size() == 1 && Util::is_letter(name[0])) ||
                       (name.size() == 2 && Util::is_letter(name[0]) && name[0] == name[1]);
    const bool greek = std::ranges::find(greek_letters, name) != greek_letters.end();
    return latin || greek ? length + 3 : 0;
  }

  /// The length of what goes on with a name at `at`, or 0: a letter, a digit, `_` or `'`, maybe
  /// after a subscript.
  std::size_t name_part_length(std::size_t at) const {
    constexpr std::string_view subscript = "\\<^sub>";
    const std::size_t after = text_.substr(at).starts_with(subscript) ? subscript.size() : 0;
    if (at + after >= text_.size()) return 0;
    const char c = text_[at + after];
    if (Util::isalnum_(c) || c == '\'') return after + 1;
    const std::size_t letter = letter_length(at + after);
    return letter > 0 ? after + letter : 0;
  }
  std::string_view since(std::size_t from) const { return text_.substr(from, pos_ - from); }

  /// Comments nest, as in Isabelle.
  std::optional<Token> next() {
    for (;;) {
      while (pos_ < text_.size() && Util::is_white(text_[pos_])) ++pos_;
      if (pos_ == text_.size()) return std::nullopt;
      if (!at("(*")) break;
      const std::size_t start = pos_;
      if (!skip_nested("(*", "*)")) return Token{Kind::Unended, text_.substr(start, 2)};
    }
    return token();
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

  Token token() {
    const std::size_t start = pos_;
    if (at("\"")) return quoted('"', Kind::String);
    if (at("`")) return quoted('`', Kind::Text);
    if (at("\\<open>")) {
      if (!skip_nested("\\<open>", "\\<close>")) return {Kind::Unended, text_.substr(start, 7)};
      return {Kind::Text, since(start)};
    }
    if (at("{*")) {
      const std::size_t end = text_.find("*}", pos_ + 2);
      if (end == text_.npos) return {Kind::Unended, text_.substr(start, 2)};
      pos_ = end + 2;
      return {Kind::Text, since(start)};
    }
    if (at_letter()) return {Kind::Name, long_name()};
    if (!is_ascii(text_[pos_])) {
      while (pos_ < text_.size() && !is_ascii(text_[pos_])) ++pos_;
      return {Kind::Foreign, since(start)};
    }
    if (at("\\<")) {
      const std::size_t end = text_.find('>', pos_);
      pos_ = end == text_.npos ? text_.size() : end + 1;
      return {Kind::Symbol, since(start)};
    }
    if (Util::is_digit(text_[pos_])) return {Kind::Number, number()};
    if (at("?") && letter_length(pos_ + 1) > 0) {
      ++pos_;
      long_name();
      return {Kind::Var, since(start)};
    }
    if (at("..")) {
      pos_ += 2;
    } else if (is_symbolic(text_[pos_])) {
      while (pos_ < text_.size() && is_symbolic(text_[pos_])) ++pos_;
    } else {
      ++pos_;
    }
    return {Kind::Keyword, since(start)};
  }

  /// Identifiers joined by dots: a dot that no letter follows is a token of its own, so that
  /// `TrueI.` is the name `TrueI` and the proof `.`. An identifier is a letter and what goes on
  /// with it, as Isabelle reads it: `x\<^sub>by` is one name, and holds no `by`.
  std::string_view long_name() {
    const std::size_t start = pos_;
    do {
      if (text_[pos_] == '.') ++pos_;
      pos_ += letter_length(pos_);
      while (const std::size_t part = name_part_length(pos_)) pos_ += part;
    } while (at(".") && letter_length(pos_ + 1) > 0);
    return since(start);
  }

  std::string_view number() {
    const std::size_t start = pos_;
    do {
      if (text_[pos_] == '.') ++pos_;
      while (pos_ < text_.size() && Util::is_digit(text_[pos_])) ++pos_;
    } while (at(".") && pos_ + 1 < text_.size() && Util::is_digit(text_[pos_ + 1]));
    return since(start);
  }

  static bool is_symbolic(char c) {
    return std::string_view("!#$%&*+-/<=>?@^_|~").find(c) != std::string_view::npos;
  }

  /// A string up to the next `quote`. A backslash escapes the character after it, unless it begins
  /// a symbol such as `\<and>`.
  Token quoted(char quote, Kind kind) {
    Token token{kind, {}};
    const std::size_t start = ++pos_;
    while (pos_ < text_.size() && text_[pos_] != quote) {
      if (text_[pos_] == '\\' && !at("\\<")) token.escaped = true, ++pos_;
      ++pos_;
    }
    if (pos_ >= text_.size()) return {Kind::Unended, text_.substr(start - 1, 1)};
    token.text = text_.substr(start, pos_++ - start);
    return token;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

bool is_word(const Token& token, std::string_view word) {
  return (token.kind == Kind::Name || token.kind == Kind::Keyword || token.kind == Kind::Symbol) &&
         token.text == word;
}

bool is_one_of(const Token& token, std::initializer_list<std::string_view> words) {
  return std::ranges::any_of(words, [&](std::string_view word) { return is_word(token, word); });
}

/// Is `name`, as an import, the theory `Vanto` that Isabelle finds beside the lemma file or in its
/// library? A path names a theory of that name from another folder, which may mean anything.
bool is_vanto(const Token& name) {
  return (name.kind == Kind::Name || name.kind == Kind::String) && name.text == "Vanto";
}

/// Where the body of the theory begins, or why it is not read. Only a theory that imports Vanto
/// alone means by its operators what Vanto means: Main's `mod`, for one, rounds otherwise.
std::variant<std::size_t, Util::Words> body_of(const std::vector<Token>& t) {
  if (t.empty() || !is_word(t[0], "theory")) return std::size_t{0};
  const auto token = [&](std::size_t i) { return i < t.size() ? t[i] : Token{Kind::Keyword, ""}; };
  // The pending theory's own header: `theory Name = Vanto:`.
  if (is_word(token(2), "=") && is_vanto(token(3)) && is_word(token(4), ":")) return std::size_t{5};
  if (!is_word(token(2), "imports")) return Util::Words("its theory header is not understood");
  std::size_t begin = 3;
  while (begin < t.size() && !is_word(t[begin], "begin")) ++begin;
  if (begin == t.size()) return Util::Words("its theory header is not understood");
  if (begin == 4 && t[3].text.ends_with("/Vanto"))
    return Util::Words("it imports a theory Vanto of another folder, which may mean anything");
  if (begin != 4 || !is_vanto(t[3])) return Util::Words("it does not import Vanto alone");
  return begin + 1;
}

/// The commands that hold a text for the reader of the theory, which Isabelle does not read as
/// anything else unless it holds an antiquotation, such as `@{ML ...}`.
bool is_text_command(const Token& token) {
  return is_one_of(token, {"text", "txt", "text_raw", "chapter", "section", "subsection",
                           "subsubsection", "paragraph", "subparagraph"});
}

bool is_plain_text(const Token& token) {
  return (token.kind == Kind::String || token.kind == Kind::Text) &&
         token.text.find("@{") == token.text.npos && token.text.find("\\<^") == token.text.npos;
}

/// The commands of a proof that Vanto reads. Isabelle reserves them, so none is an argument.
bool begins_proof_step(const Token& token) {
  return is_one_of(token, {"using", "unfolding", "apply", "by", "done", "sorry", "\\<proof>",
                           "oops", "proof", ".", ".."});
}

/// Those of a `proof` block that state a goal, which a proof of its own follows.
bool states_goal(const Token& token) {
  return is_one_of(token, {"have", "show", "hence", "thus", "obtain"});
}

/// Those of a block that state no goal.
bool is_block_step(const Token& token) {
  return is_one_of(
      token, {"from", "with", "note", "fix", "assume", "presume", "let", "case", "define", "then",
              "next", "moreover", "ultimately", "also", "finally", "{", "}", "qed"});
}

/// Commands of a theory that change what later statements mean. None may stand in a proof, so
/// where one seems to be an argument of a step, the proof is not as Isabelle reads it.
bool changes_the_theory(const Token& token) {
  return is_one_of(token, {"axiomatization", "definition",     "abbreviation",
                           "notation",       "no_notation",    "syntax",
                           "no_syntax",      "translations",   "declare",
                           "setup",          "local_setup",    "ML",
                           "ML_file",        "consts",         "typedecl",
                           "type_synonym",   "datatype",       "fun",
                           "function",       "primrec",        "inductive",
                           "locale",         "context",        "interpretation",
                           "instantiation",  "instance",       "class",
                           "bundle",         "unbundle",       "lemmas",
                           "theorems",       "method_setup",   "attribute_setup",
                           "simproc_setup",  "oracle",         "corollary",
                           "proposition",    "schematic_goal", "specification",
                           "overloading",    "sublocale",      "record",
                           "typedef",        "theory",         "begin"});
}

/// Is `token` one that ends the reading wherever it stands? Where a name may go on with
/// characters beyond ASCII, one of them may hide a keyword that seems to follow it.
bool stops_the_reading(const Token& token) {
  return token.kind == Kind::Unended || token.kind == Kind::Foreign;
}

bool is_keyword(const Token& token) {
  return begins_proof_step(token) || states_goal(token) || is_block_step(token) ||
         is_one_of(token, {"lemma", "theorem", "end"}) || is_text_command(token) ||
         changes_the_theory(token);
}

/// Does `token` skip a proof, or may it? `sorry` and `\<proof>` do; the tactic that they run,
/// `cheat_tac`, may be called from ML text, which the methods `tactic` and `raw_tactic` and the
/// commands `ML_prf` and `ML_val` take; `eval` and `normalization` trust code that they compile to
/// ML, and `smt_oracle` lets `smt` trust its prover. A method or attribute may be named by its long
/// name, as `Pure.tactic`, so a name counts by its last part.
bool may_skip(const Token& token) {
  if (is_one_of(token, {"sorry", "\\<proof>"})) return true;
  if (token.kind != Kind::Name) return false;
  constexpr std::array<std::string_view, 5> trusting{"tactic", "raw_tactic", "eval",
                                                     "normalization", "smt_oracle"};
  const std::string_view base = token.text.substr(token.text.rfind('.') + 1);
  return std::ranges::find(trusting, base) != trusting.end() ||
         token.text.find("cheat_tac") != token.text.npos || token.text.starts_with("ML");
}

/// The methods that a proof by hand writes by their bare name, after `by` and `apply`. A method
/// with arguments is in parentheses, where any method may be.
bool is_method_name(const Token& token) {
  return is_one_of(
      token,
      {"simp",     "simp_all",      "auto",       "force",   "fastforce", "fast",     "blast",
       "best",     "slow",          "bestsimp",   "clarify", "clarsimp",  "safe",     "arith",
       "linarith", "presburger",    "algebra",    "metis",   "meson",     "smt",      "iprover",
       "argo",     "order",         "assumption", "rule",    "erule",     "drule",    "frule",
       "intro",    "elim",          "cases",      "induct",  "induction", "standard", "this",
       "fact",     "contradiction", "unfold",     "fold",    "subst",     "insert",   "code_simp"});
}

/// Reads a theory's body command by command, and stops at the first that it does not read.
class Reader {
 public:
  Reader(std::string_view theory, const std::vector<Token>& tokens, std::size_t start)
      : theory_(theory), tokens_(tokens), at_(start) {}

  TheoryLemmas lemmas() {
    TheoryLemmas read;
    while (at_ < tokens_.size() && !stop_) {
      const Token& token = peek();
      if (is_text_command(token) && is_plain_text(peek(1))) {
        at_ += 2;
      } else if (is_one_of(token, {"lemma", "theorem"})) {
        lemma(read.lemmas);
      } else if (is_word(token, "end")) {
        ++at_;
        if (at_ < tokens_.size()) stop_at(peek(), Util::Words("after the end of the theory"));
        break;
      } else {
        stop_at(token, std::nullopt);
      }
    }
    read.stop = std::move(stop_);
    return read;
  }

 private:
  enum class Proof { Done, Abandoned, Stopped };

  const Token& peek(std::size_t ahead = 0) const {
    static const Token none{Kind::Keyword, ""};
    return at_ + ahead < tokens_.size() ? tokens_[at_ + ahead] : none;
  }

  bool at_end() const { return at_ >= tokens_.size(); }

  /// The line on which a token begins. Tokens are asked in their order, so the lines are counted
  /// once, from the last token asked.
  int line_of(const Token& token) {
    const std::size_t offset = static_cast<std::size_t>(token.text.data() - theory_.data());
    if (offset < counted_) return line_;
    const auto since = theory_.substr(counted_, offset - counted_);
    line_ += static_cast<int>(std::ranges::count(since, '\n'));
    counted_ = offset;
    return line_;
  }

  /// Ends the reading at `token`, which Vanto does not read where it stands: `where` it stands in a
  /// lemma or after the theory, or as a command where it is not given.
  void stop_at(const Token& token, const std::optional<Util::Words>& where) {
    stop_ = Stop{line_of(token), why_stopped(token, where)};
  }

  static Util::Words why_stopped(const Token& token, const std::optional<Util::Words>& where) {
    const Util::Quote read(token.text);
    if (token.kind == Kind::Unended)
      return Util::Words("the {} that begins here does not end", unended_kind(token));
    if (token.kind == Kind::Foreign)
      return Util::Words("Vanto does not read \"{}\", which is not ASCII", read);
    if (where) return Util::Words("Vanto does not read \"{}\" {}", read, *where);
    return Util::Words("Vanto does not read the command \"{}\"", read);
  }

  static Util::Words unended_kind(const Token& token) {
    if (token.text == "(*") return Util::Words("comment");
    if (token.text == "\\<open>") return Util::Words("cartouche");
    if (token.text == "{*") return Util::Words("verbatim text");
    return Util::Words("string");
  }

  Proof stop_in_lemma(const Token& token) {
    if (at_end()) {
      stop_ = Stop{line_of(tokens_.back()),
                   Util::Words("the proof of the lemma of line {} does not end", lemma_line_)};
    } else {
      stop_at(token, Util::Words("in the lemma of line {}", lemma_line_));
    }
    return Proof::Stopped;
  }

  /// Keeps the line of the first step of a proof that may skip it. Wherever it stands in a proof,
  /// it may leave a goal unproved, which a later proof may use.
  void note_skip(const Token& token) {
    if (may_skip(token) && !sorry_line_) sorry_line_ = line_of(token);
  }

  void lemma(std::vector<Lemma>& found) {
    Lemma lemma{.line = line_of(tokens_[at_++])};
    lemma_line_ = lemma.line;
    if (peek().kind == Kind::Name) {
      // Attributes, or whatever else follows the name, may qualify the statement.
      if (!is_word(peek(1), ":")) {
        ++at_;
        stop_in_lemma(peek());
        return;
      }
      lemma.name = peek().text;
      at_ += 2;
    }
    // One statement, then its proof at once: anything else may qualify the statement.
    if (peek().kind != Kind::String || peek().escaped) {
      stop_in_lemma(peek());
      return;
    }
    lemma.statement = std::string(tokens_[at_++].text);
    if (proof() == Proof::Done) {
      lemma.sorry_line = sorry_line_;
      found.push_back(std::move(lemma));
    }
  }

  /// Reads a proof of the goal just stated, up to the command that ends it.
  Proof proof() {
    for (;;) {
      const Token& token = peek();
      note_skip(token);
      if (is_one_of(token, {"using", "unfolding"})) {
        ++at_;
        arguments();
      } else if (is_word(token, "apply")) {
        ++at_;
        if (!method()) return Proof::Stopped;
      } else if (is_word(token, "by")) {
        ++at_;
        // An initial and a terminal method, one proof to Isabelle.
        if (!method() || (method_follows() && !method())) return Proof::Stopped;
        return Proof::Done;
      } else if (is_one_of(token, {".", "..", "sorry", "\\<proof>", "done"})) {
        ++at_;
        return Proof::Done;
      } else if (is_word(token, "oops")) {
        ++at_;
        return Proof::Abandoned;
      } else if (is_word(token, "proof")) {
        ++at_;
        if ((method_follows() || is_word(peek(), "-")) && !method()) return Proof::Stopped;
        return block();
      } else {
        return stop_in_lemma(token);
      }
    }
  }

  /// Reads the steps of a `proof` block up to its `qed`.
  Proof block() {
    for (;;) {
      const Token& token = peek();
      if (is_word(token, "qed")) {
        ++at_;
        if (method_follows() && !method()) return Proof::Stopped;
        return Proof::Done;
      }
      if (is_word(token, "oops")) {
        ++at_;
        return Proof::Abandoned;
      }
      if (states_goal(token)) {
        ++at_;
        arguments();
        if (const Proof proved = proof(); proved != Proof::Done) return proved;
      } else if (is_block_step(token)) {
        ++at_;
        arguments();
      } else {
        return stop_in_lemma(token);
      }
    }
  }

  /// Moves past the arguments of a step: names, terms and attributes, up to the next command.
  void arguments() {
    while (!at_end() && !is_keyword(peek()) && !stops_the_reading(peek()))
      note_skip(tokens_[at_++]);
  }

  /// Is there a method where one may stand? A `sorry` there is read as one, so that it counts
  /// wherever it stands; a command such as `ML` is not, so that the reading stops at it.
  bool method_follows() const {
    return is_one_of(peek(), {"(", "sorry", "\\<proof>"}) || is_method_name(peek());
  }

  /// Moves past a method: a name that `is_method_name`, or any in parentheses, and `+`, `?` or a
  /// subgoal range after it.
  bool method() {
    const Token& token = peek();
    note_skip(token);
    if (is_word(token, "(")) {
      if (!parenthesized()) return false;
    } else if (is_method_name(token) || may_skip(token) || is_word(token, "-")) {
      ++at_;
    } else {
      stop_in_lemma(token);
      return false;
    }
    for (;;) {
      if (peek().kind == Kind::Keyword &&
          peek().text.find_first_not_of("+?") == std::string::npos && !peek().text.empty()) {
        ++at_;
      } else if (is_word(peek(), "[") && peek(1).kind == Kind::Number && is_word(peek(2), "]")) {
        at_ += 3;
      } else {
        return true;
      }
    }
  }

  bool parenthesized() {
    int depth = 0;
    do {
      const Token& token = peek();
      // A command in parentheses means that they do not close where Isabelle closes them.
      const bool command = token.kind == Kind::Name && is_keyword(token) && !may_skip(token);
      if (at_end() || stops_the_reading(token) || command) {
        stop_in_lemma(token);
        return false;
      }
      if (is_word(token, "(")) ++depth;
      if (is_word(token, ")")) --depth;
      note_skip(token);
      ++at_;
    } while (depth > 0);
    return true;
  }

  std::string_view theory_;
  const std::vector<Token>& tokens_;
  std::size_t at_;
  std::size_t counted_ = 0;  ///< the offset up to which `line_` counts the lines
  int line_ = 1;
  std::optional<int> sorry_line_;  ///< of the first skip in a proof so far
  std::optional<Stop> stop_;
  int lemma_line_ = 1;  ///< of the lemma being read
};

}  // namespace

TheoryLemmas find_lemmas(std::string_view theory) {
  const std::vector<Token> tokens = Lexer(theory).tokens();
  const auto body = body_of(tokens);
  if (const auto* why = std::get_if<Util::Words>(&body)) return {{}, *why, std::nullopt};
  return Reader(theory, tokens, std::get<std::size_t>(body)).lemmas();
}

}  // namespace vanto::Vclemmas
