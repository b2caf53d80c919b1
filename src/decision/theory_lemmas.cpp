#include "decision/theory_lemmas.h"

#include <algorithm>
#include <array>
#include <variant>

#include "decision/theory_tokens.h"
#include "util/messages.h"

namespace vanto::Vclemmas {
namespace {

using Kind = KeywordKind;
using enum TokenClass;

bool is_word(const Token& token, std::string_view word) {
  return token.cls == Keyword && token.text == word;
}

bool is_kind(const Token& token, std::initializer_list<Kind> kinds) {
  return token.cls == Keyword && std::ranges::find(kinds, token.kind) != kinds.end();
}

bool is_command(const Token& token) { return token.cls == Keyword && is_command(token.kind); }

/// A name as a method, a fact or an attribute has it.
bool is_name(const Token& token) { return token.cls == Ident || token.cls == LongIdent; }

/// Is `name`, as an import, the theory `Vanto` that Isabelle finds beside the lemma file or in its
/// library? A path names a theory of that name from another folder, which may mean anything.
bool is_vanto(const Token& name) {
  return (name.cls == Ident || name.cls == String) && name.text == "Vanto";
}

/// Where the body of the theory begins, or why it is not read. Only a theory that imports Vanto
/// alone means by its operators what Vanto means: Main's `mod`, for one, rounds otherwise.
std::variant<std::size_t, Util::Words> body_of(const std::vector<Token>& t) {
  if (t.empty() || !is_kind(t[0], {Kind::thy_begin})) return std::size_t{0};
  const auto token = [&](std::size_t i) { return i < t.size() ? t[i] : Token{BadInput, ""}; };
  // The pending theory's own header: `theory Name = Vanto:`.
  if (is_word(token(2), keyword("=")) && is_vanto(token(3)) && is_word(token(4), keyword(":")))
    return std::size_t{5};
  if (!is_word(token(2), keyword("imports")))
    return Util::Words("its theory header is not understood");
  std::size_t begin = 3;
  while (begin < t.size() && !is_word(t[begin], keyword("begin"))) ++begin;
  if (begin == t.size()) return Util::Words("its theory header is not understood");
  if (begin == 4 && t[3].text.ends_with("/Vanto"))
    return Util::Words("it imports a theory Vanto of another folder, which may mean anything");
  if (begin != 4 || !is_vanto(t[3])) return Util::Words("it does not import Vanto alone");
  return begin + 1;
}

/// The commands that hold a text for the reader of the theory, such as `text` and `section`.
bool is_text_command(const Token& token) {
  return is_kind(token, {Kind::document_heading, Kind::document_body, Kind::document_raw});
}

bool is_text(const Token& token) {
  return token.cls == String || token.cls == AltString || token.cls == Cartouche ||
         token.cls == Verbatim;
}

/// Does a text hold an antiquotation, such as `@{ML ...}` or `\<^term>`, which Isabelle evaluates
/// as it reads the theory?
bool has_antiquotation(const Token& text) {
  return text.text.find("@{") != text.text.npos || text.text.find("\\<^") != text.text.npos;
}

/// The steps of a proof that state a goal, which a proof of its own follows: `have`, `show`,
/// `obtain` and the like, and `subgoal` in a script of `apply` steps.
bool states_goal(const Token& token) {
  return is_kind(token, {Kind::prf_goal, Kind::prf_asm_goal, Kind::prf_script_goal,
                         Kind::prf_script_asm_goal});
}

/// The steps of a proof that take arguments and state no goal: `fix`, `then`, `using`, `note`,
/// `supply`, `next`, and the commands that only show something, as `thm`.
bool is_plain_step(const Token& token) {
  return is_kind(token, {Kind::prf_asm, Kind::prf_chain, Kind::prf_decl, Kind::prf_script,
                         Kind::next_block, Kind::prf_open, Kind::prf_close, Kind::diag});
}

/// The steps that apply a method: the rest of `prf_script` takes facts and subgoals.
bool applies_method(const Token& token) {
  return is_word(token, keyword("apply")) || is_word(token, keyword("apply_end"));
}

/// The commands of the theory, which may stand in no proof: where one seems to, the proof is
/// not as Isabelle reads it.
bool is_theory_command(const Token& token) {
  return is_command(token) && !states_goal(token) && !is_plain_step(token) &&
         !is_text_command(token) &&
         !is_kind(token, {Kind::prf_block, Kind::qed, Kind::qed_block, Kind::qed_script,
                          Kind::qed_global});
}

/// Is `token` one that ends the reading wherever it stands? Where a name may go on with
/// characters beyond ASCII, one of them may hide a keyword that seems to follow it.
bool stops_the_reading(const Token& token) {
  return token.cls == Unended || token.cls == Foreign || token.cls == BadInput;
}

/// Does `token` skip a proof, or may it? `sorry` and `\<proof>` do; the tactic that they run,
/// `cheat_tac`, may be called from ML text, which the methods `tactic` and `raw_tactic` and the
/// commands `ML_prf` and `ML_val` take; `eval` and `normalization` trust code that they compile to
/// ML, and `smt_oracle` lets `smt` trust its prover. A method or attribute may be named by its long
/// name, as `Pure.tactic`, so a name counts by its last part.
bool may_skip(const Token& token) {
  if (is_word(token, keyword("sorry")) || is_word(token, keyword("\\<proof>"))) return true;
  if (!is_name(token) && !is_command(token)) return false;
  constexpr std::array<std::string_view, 5> trusting{"tactic", "raw_tactic", "eval",
                                                     "normalization", "smt_oracle"};
  const std::string_view base = token.text.substr(token.text.rfind('.') + 1);
  return std::ranges::find(trusting, base) != trusting.end() ||
         token.text.find("cheat_tac") != token.text.npos || token.text.starts_with("ML");
}

/// The attributes that only declare a lemma as it is stated, to the simplifier or the classical
/// reasoner: with one of them, the lemma's name stands for its statement. Any other, as
/// `rule_format`, `symmetric` or `OF`, may make it stand for another fact.
constexpr std::array<std::string_view, 10> declaring_attributes{
    "simp", "intro", "elim", "dest", "iff", "cong", "split", "trans", "sym", "code"};

/// Reads a theory's body command by command, and stops at the first that it does not read.
class Reader {
 public:
  Reader(std::string_view theory, const std::vector<Token>& tokens, std::size_t start)
      : theory_(theory), tokens_(tokens), at_(start) {}

  TheoryLemmas lemmas() {
    TheoryLemmas read;
    while (at_ < tokens_.size() && !stop_) {
      const Token& token = peek();
      if (is_text_command(token)) {
        text();
      } else if (is_word(token, keyword("lemma")) || is_word(token, keyword("theorem"))) {
        lemma(read.lemmas);
      } else if (is_kind(token, {Kind::thy_end})) {
        ++at_;
        if (at_ < tokens_.size()) {
          stop_at(peek(),
                  Util::Words("Vanto does not read \"{}\" after the end of the theory",
                              Util::Quote(peek().text)),
                  Util::Words("Put the lemmas before the end"));
        }
        break;
      } else {
        stop_in_theory(token);
      }
    }
    read.stop = std::move(stop_);
    return read;
  }

 private:
  enum class Proof { Done, Abandoned, Stopped };

  /// What ends the proof that is being read: where the reading meets a command of the theory, the
  /// note says which end is missing.
  enum class Open { Method, Script, Block };

  const Token& peek(std::size_t ahead = 0) const {
    static const Token none{BadInput, ""};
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

  void stop_at(const Token& token, Util::Words why, Util::Words remedy) {
    stop_ = Stop{line_of(token), std::move(why), std::move(remedy)};
  }

  /// Ends the reading at a token that is no token of Isabelle's, or one that Vanto does not read.
  /// Returns whether it did.
  bool stop_at_unreadable(const Token& token) {
    const Util::Quote read(token.text);
    if (token.cls == Unended) {
      stop_at(token, Util::Words("the {} that begins here does not end", unended_kind(token)),
              Util::Words("Close it"));
    } else if (token.cls == Foreign) {
      stop_at(token, Util::Words("Vanto does not read \"{}\", which is not ASCII", read),
              Util::Words("Write it as a symbol of Isabelle's, such as \\<alpha>, or inside a "
                          "string, comment or text"));
    } else if (token.cls == BadInput) {
      stop_at(token, Util::Words("Isabelle reads no token at \"{}\"", read),
              Util::Words("Write it inside a string, comment or text"));
    } else {
      return false;
    }
    return true;
  }

  static Util::Words unended_kind(const Token& token) {
    if (token.text == "(*") return Util::Words("comment");
    if (token.text == "\\<open>") return Util::Words("cartouche");
    if (token.text == "{*") return Util::Words("verbatim text");
    return Util::Words("string");
  }

  /// Ends the reading at a token where a command of the theory begins.
  void stop_in_theory(const Token& token) {
    const Util::Quote read(token.text);
    if (stop_at_unreadable(token)) return;
    if (is_theory_command(token)) {
      stop_at(token, Util::Words("Vanto does not read the command \"{}\"", read),
              Util::Words("Put the lemmas before it, since it may change what the statements "
                          "after it mean"));
    } else if (is_command(token)) {
      stop_at(token,
              Util::Words("Vanto does not read the command \"{}\" where no proof is open", read),
              Util::Words("End each proof once, and begin each lemma with \"lemma\""));
    } else {
      stop_at(token, Util::Words("Vanto does not read \"{}\", which begins no command", read),
              Util::Words("Begin each lemma with \"lemma\""));
    }
  }

  /// Ends the reading at a token in a lemma that Vanto does not read there.
  Proof stop_in_lemma(const Token& token, Open open) {
    const Util::Quote read(token.text);
    if (at_end()) {
      stop_ = Stop{line_of(tokens_.back()),
                   Util::Words("the proof of the lemma of line {} does not end", lemma_line_),
                   Util::Words("End it with done, qed or by")};
    } else if (stop_at_unreadable(token)) {
    } else if (is_theory_command(token) && open != Open::Method) {
      const bool script = open == Open::Script;
      stop_at(
          token,
          Util::Words("the proof of the lemma of line {} has no {} before the command \"{}\"",
                      lemma_line_,
                      script ? Util::Words("done after its apply steps")
                             : Util::Words("qed after its proof block"),
                      read),
          script ? Util::Words("End the proof with done") : Util::Words("End the block with qed"));
    } else if (is_theory_command(token)) {
      stop_at(token,
              Util::Words("the proof of the lemma of line {} has not ended at the command \"{}\", "
                          "which stands in no proof",
                          lemma_line_, read),
              Util::Words("End the proof before it, as with by"));
    } else {
      stop_at(token,
              Util::Words("Vanto does not read \"{}\" in the proof of the lemma of line {}", read,
                          lemma_line_),
              Util::Words("Write each step with its command, and a method with arguments in "
                          "parentheses, as by (simp add: x)"));
    }
    return Proof::Stopped;
  }

  /// Ends the reading at a token in the head of a lemma, up to its proof, that Vanto does not
  /// read there.
  void stop_in_statement(const Token& token) {
    if (at_end() || stop_at_unreadable(token)) {
      stop_in_lemma(token, Open::Method);
      return;
    }
    stop_at(token,
            Util::Words("Vanto does not read \"{}\" in the lemma of line {}, where only its name, "
                        "its statement and its proof stand",
                        Util::Quote(token.text), lemma_line_),
            Util::Words("Write it as lemma name: \"...\" with its proof at once, since what "
                        "stands between may qualify the statement"));
  }

  /// Keeps the line of the first step of a proof that may skip it. Wherever it stands in a proof,
  /// it may leave a goal unproved, which a later proof may use.
  void note_skip(const Token& token) {
    if (may_skip(token) && !sorry_line_) sorry_line_ = line_of(token);
  }

  /// Moves past a command that holds a text, and its text, if the text holds no antiquotation.
  /// Returns whether it did.
  bool text() {
    const Token& command = peek();
    const Token& text = peek(1);
    if (!is_text(text)) {
      stop_at(command,
              Util::Words("Vanto does not read the command \"{}\" without its text",
                          Util::Quote(command.text)),
              Util::Words("Give it its text at once, as text \\<open>...\\<close>"));
      return false;
    }
    if (has_antiquotation(text)) {
      stop_at(command,
              Util::Words("the text of the command \"{}\" holds an antiquotation, which Isabelle "
                          "evaluates as it reads the theory",
                          Util::Quote(command.text)),
              Util::Words("Write the text without @{{...}} and \\<^name>, or after the lemmas"));
      return false;
    }
    at_ += 2;
    return true;
  }

  void lemma(std::vector<Lemma>& found) {
    Lemma lemma{.line = line_of(tokens_[at_++])};
    lemma_line_ = lemma.line;
    bool named = false;
    if (peek().cls == Ident && (is_word(peek(1), keyword(":")) || is_word(peek(1), keyword("[")))) {
      lemma.name = peek().text;
      ++at_, named = true;
    }
    if (is_word(peek(), keyword("["))) {
      if (!attributes()) return;
      named = true;
    }
    if (named) {
      if (!is_word(peek(), keyword(":"))) {
        stop_in_statement(peek());
        return;
      }
      ++at_;
    }
    if (is_word(peek(), keyword("(")) && is_word(peek(1), keyword("in"))) {
      stop_at(peek(),
              Util::Words("the lemma of line {} is stated in a locale or class, whose assumptions "
                          "it may rest on",
                          lemma_line_),
              Util::Words("State it in the theory itself"));
      return;
    }
    // One statement, then its proof at once: anything else may qualify the statement.
    if (peek().cls == String && peek().escaped) {
      stop_at(peek(),
              Util::Words("Vanto does not read \"{}\", the statement of the lemma of line {}, "
                          "which holds an escaped character",
                          Util::Quote(peek().text), lemma_line_),
              Util::Words("Write the statement as Vanto prints it, without a backslash"));
      return;
    }
    if (peek().cls != String) {
      stop_in_statement(peek());
      return;
    }
    lemma.statement = std::string(tokens_[at_++].text);
    if (!is_command(peek())) {
      stop_in_statement(peek());
      return;
    }
    const Proof proved = proof();
    if (proved == Proof::Stopped) return;
    // A skip just after the end of a proof may be meant for it, and Isabelle stops there.
    if (!at_end()) note_skip(peek());
    if (proved == Proof::Done) {
      lemma.sorry_line = sorry_line_;
      found.push_back(std::move(lemma));
    }
  }

  /// Moves past the attributes of a lemma, `[simp, intro!]`, where each only declares it as it is
  /// stated. Returns whether they do.
  bool attributes() {
    ++at_;
    for (;;) {
      const Token& name = peek();
      if (name.cls != Ident ||
          std::ranges::find(declaring_attributes, name.text) == declaring_attributes.end()) {
        break;
      }
      ++at_;
      if (is_word(peek(), keyword("!")) || is_word(peek(), keyword("?"))) ++at_;
      if (is_word(peek(), keyword("]"))) {
        ++at_;
        return true;
      }
      if (!is_word(peek(), keyword(","))) break;
      ++at_;
    }
    if (stop_at_unreadable(peek())) return false;
    stop_at(peek(),
            Util::Words("Vanto does not read the attribute \"{}\" of the lemma of line {}, which "
                        "may make its name stand for another fact than its statement",
                        Util::Quote(peek().text), lemma_line_),
            Util::Words("Write the lemma with no attribute, or with only those that declare it "
                        "as it is stated, such as [simp] or [intro]"));
    return false;
  }

  /// Reads a proof of the goal just stated, up to the command that ends it.
  Proof proof() {
    Open open = Open::Method;
    for (;;) {
      const Token& token = peek();
      note_skip(token);
      if (applies_method(token)) {
        ++at_;
        open = Open::Script;
        if (!method(open)) return Proof::Stopped;
      } else if (is_word(token, keyword("by"))) {
        ++at_;
        // An initial and a terminal method, one proof to Isabelle.
        if (!method(open) || (method_follows() && !method(open))) return Proof::Stopped;
        return Proof::Done;
      } else if (is_kind(token, {Kind::qed, Kind::qed_script})) {
        ++at_;
        return Proof::Done;
      } else if (is_kind(token, {Kind::qed_global})) {
        ++at_;
        return Proof::Abandoned;
      } else if (is_kind(token, {Kind::prf_block})) {
        ++at_;
        if (method_follows() && !method(open)) return Proof::Stopped;
        return block();
      } else if (states_goal(token)) {
        ++at_;
        arguments();
        if (const Proof proved = proof(); proved != Proof::Done) return proved;
      } else if (is_plain_step(token)) {
        ++at_;
        arguments();
      } else if (!is_text_command(token) || !text()) {
        return stop_ ? Proof::Stopped : stop_in_lemma(token, open);
      }
    }
  }

  /// Reads the steps of a `proof` block up to its `qed`.
  Proof block() {
    for (;;) {
      const Token& token = peek();
      note_skip(token);
      if (is_kind(token, {Kind::qed_block})) {
        ++at_;
        if (method_follows() && !method(Open::Block)) return Proof::Stopped;
        return Proof::Done;
      }
      if (is_kind(token, {Kind::qed_global})) {
        ++at_;
        return Proof::Abandoned;
      }
      if (states_goal(token)) {
        ++at_;
        arguments();
        if (const Proof proved = proof(); proved != Proof::Done) return proved;
      } else if (is_plain_step(token) && !applies_method(token)) {
        ++at_;
        arguments();
      } else if (!is_text_command(token) || !text()) {
        return stop_ ? Proof::Stopped : stop_in_lemma(token, Open::Block);
      }
    }
  }

  /// Moves past the arguments of a step: names, terms and attributes, up to the next command.
  /// Every command of Pure and HOL is a keyword, so none stands unseen among them.
  void arguments() {
    while (!at_end() && !is_command(peek()) && !stops_the_reading(peek()))
      note_skip(tokens_[at_++]);
  }

  /// Is there a method where one may stand: a name, or any in parentheses?
  bool method_follows() const {
    return is_word(peek(), keyword("(")) || is_name(peek()) || peek().cls == SymIdent;
  }

  /// Moves past a method: a name, or any in parentheses, and `+`, `?` or a subgoal range after it.
  bool method(Open open) {
    const Token& token = peek();
    note_skip(token);
    if (is_word(token, keyword("("))) {
      if (!parenthesized(open)) return false;
    } else if (is_name(token) || token.cls == SymIdent || may_skip(token)) {
      ++at_;
    } else {
      stop_in_lemma(token, open);
      return false;
    }
    for (;;) {
      if (is_word(peek(), keyword("+")) || is_word(peek(), keyword("?"))) {
        ++at_;
      } else if (is_word(peek(), keyword("[")) && peek(1).cls == Nat &&
                 is_word(peek(2), keyword("]"))) {
        at_ += 3;
      } else {
        return true;
      }
    }
  }

  bool parenthesized(Open open) {
    int depth = 0;
    do {
      const Token& token = peek();
      // A command in parentheses means that they do not close where Isabelle closes them.
      if (at_end() || stops_the_reading(token) || (is_command(token) && !may_skip(token))) {
        stop_in_lemma(token, open);
        return false;
      }
      if (is_word(token, keyword("("))) ++depth;
      if (is_word(token, keyword(")"))) --depth;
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
  std::vector<Token> tokens = theory_tokens(theory);
  std::erase_if(tokens, [](const Token& token) { return token.cls == Comment; });
  const auto body = body_of(tokens);
  if (const auto* why = std::get_if<Util::Words>(&body)) return {{}, *why, std::nullopt};
  return Reader(theory, tokens, std::get<std::size_t>(body)).lemmas();
}

}  // namespace vanto::Vclemmas
