#include "decision/isabelle/theory_lemmas.h"

#include <algorithm>
#include <array>
#include <variant>

#include "decision/isabelle/theory_tokens.h"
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

/// Is `token` one that may name a method: a bare or long name, a symbolic one but the bar that
/// joins alternatives, a number or a string, which Isabelle looks up by its content.
bool names_method(const Token& token) {
  return token.cls == Ident || token.cls == LongIdent || token.cls == Nat || token.cls == String ||
         (token.cls == SymIdent && token.text != "|");
}

/// Does `token` join two methods, as `,`, `;` and `|` do?
bool joins_methods(const Token& token) {
  return is_word(token, keyword(",")) || is_word(token, keyword(";")) ||
         is_word(token, keyword("|")) || (token.cls == SymIdent && token.text == "|");
}

/// Is `name`, as an import, the theory `Vanto` that Isabelle finds beside the lemma file or in its
/// library? A path names a theory of that name from another folder, which may mean anything.
bool is_vanto(const Token& name) {
  return (name.cls == Ident || name.cls == String) && content_of(name) == "Vanto";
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
  if (begin == 4 && content_of(t[3]).ends_with("/Vanto"))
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
/// as it reads the theory? It is looked for in what Isabelle reads, where `\064{` is `@{`.
bool has_antiquotation(const Token& text) {
  const std::string content = content_of(text);
  return content.find("@{") != content.npos || content.find("\\<^") != content.npos;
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

/// Is `token` a command that skips a proof, or may? `sorry` and `\<proof>` do, and a command
/// that runs ML, as `ML_prf` and `ML_val`, may call the tactic that they run.
bool skips(const Token& token) {
  return is_word(token, keyword("sorry")) || is_word(token, keyword("\\<proof>")) ||
         (is_command(token) && content_of(token).starts_with("ML"));
}

/// Does a method that `token` names build its proof of inferences of Isabelle's kernel alone? A
/// cartouche in a method's place is the method `cartouche`, which no theory of Vanto's declares.
bool is_checked_method(const Token& token) {
  return token.cls != Cartouche && method_class(token) == MethodClass::checked;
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
    if (token.text == "{*") return Util::Words("verbatim text");
    if (token.text == "\"" || token.text == "`") return Util::Words("string");
    return Util::Words("cartouche");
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

  /// Keeps the line of the first step of a proof that nobody made. Wherever it stands in a proof,
  /// it may leave a goal unproved, which a later proof may use.
  void note_unmade(const Token& token) {
    if (!sorry_line_) sorry_line_ = line_of(token);
  }

  void note_skip(const Token& token) {
    if (skips(token)) note_unmade(token);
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
      if (!names_method(peek()) || attribute_class(peek()) != AttributeClass::declares) break;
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
    Brackets brackets;
    while (!at_end() && !is_command(peek()) && !stops_the_reading(peek())) argument(brackets);
  }

  /// Where the arguments of a step or a method stand in their parentheses and brackets, and
  /// whether the next word names an attribute, as the first after `[` and each after a comma
  /// between brackets does.
  struct Brackets {
    std::vector<bool> square;  ///< for each open bracket, whether it is `[`
    bool names_attribute = false;
  };

  /// Moves past one token of arguments, and believes the attribute that it names, if it names one.
  void argument(Brackets& brackets) {
    const Token& token = peek();
    const bool names_attribute = std::exchange(brackets.names_attribute, false);
    if (is_word(token, keyword("[")) || is_word(token, keyword("("))) {
      brackets.square.push_back(is_word(token, keyword("[")));
      // `[[name]]` declares an attribute, as does the `[` of a list of them; `[1]` and `[!]`
      // after a method choose the goals that it works on.
      brackets.names_attribute = brackets.square.back() && !is_word(peek(1), keyword("!")) &&
                                 !(peek(1).cls == Nat && is_word(peek(2), keyword("]")));
    } else if (is_word(token, keyword("]")) || is_word(token, keyword(")"))) {
      if (!brackets.square.empty()) brackets.square.pop_back();
    } else if (is_word(token, keyword(","))) {
      brackets.names_attribute = !brackets.square.empty() && brackets.square.back();
    } else if (names_attribute) {
      believe_attribute();
    }
    ++at_;
  }

  /// Believes the attribute that the next token names, if Isabelle's tables say that it changes
  /// nothing that the kernel believes: one that declares a fact, derives another from it or keeps
  /// the bookkeeping of cases, or a configuration that bears on no trust, or one that does, set
  /// to false.
  void believe_attribute() {
    const Token& name = peek();
    const std::optional<AttributeClass> cls = attribute_class(name);
    const bool set_false =
        is_word(peek(1), keyword("=")) && peek(2).cls == Ident && peek(2).text == "false";
    if (!cls || (cls == AttributeClass::config && touches_trust(name) && !set_false))
      note_unmade(name);
  }

  /// Believes the method that `token` names, if Isabelle's tables say that it is checked.
  void believe_method(const Token& token) {
    if (!is_checked_method(token)) note_unmade(token);
  }

  /// Believes the method text that `text` holds, as the argument of `use ... in` and `subproofs`:
  /// a name, or a string or cartouche whose content Isabelle reads again as method text.
  void believe_method_text(const Token& text) {
    if (text.cls != String && text.cls != Cartouche) {
      if (names_method(text)) {
        believe_method(text);
      } else {
        note_unmade(text);
      }
      return;
    }
    const std::string content = content_of(text);
    std::vector<Token> tokens = theory_tokens(content);
    std::erase_if(tokens, [](const Token& token) { return token.cls == Comment; });
    Reader inner(content, tokens, 0);
    inner.lemma_line_ = lemma_line_;
    inner.whole_text_ = true;
    const bool read = !tokens.empty() && inner.method_text(Open::Method) && inner.at_end();
    if (!read || inner.sorry_line_) note_unmade(text);
  }

  /// Is there a method where one may stand: a name, a cartouche, or any in parentheses?
  bool method_follows() const {
    return is_word(peek(), keyword("(")) || names_method(peek()) || peek().cls == Cartouche;
  }

  /// Moves past methods joined by `,`, `;` and `|`, each with its arguments, as they stand in
  /// parentheses.
  bool method_text(Open open) {
    for (;;) {
      if (!method_with_arguments(open)) return false;
      if (!joins_methods(peek())) return true;
      ++at_;
    }
  }

  /// Moves past a method and its arguments, up to where the method text goes on.
  bool method_with_arguments(Open open) {
    const Token& name = peek();
    if (!names_method(name)) return method(open);
    believe_method(name);
    ++at_;
    const std::optional<std::string> looked_up = looked_up_name(name);
    const bool takes_text = looked_up == "use" || looked_up == "subproofs";
    bool text_next = looked_up == "subproofs";
    Brackets brackets;
    for (;;) {
      const Token& token = peek();
      if (at_end() && whole_text_) break;
      if (at_end() || stops_the_reading(token) || is_command(token)) {
        stop_in_lemma(token, open);
        return false;
      }
      const bool outermost = brackets.square.empty();
      if (outermost && (joins_methods(token) || is_word(token, keyword(")")) ||
                        is_word(token, keyword("+")) || is_word(token, keyword("?")))) {
        break;
      }
      if (takes_text && outermost && std::exchange(text_next, false)) {
        believe_method_text(token);
        ++at_;
        continue;
      }
      text_next = takes_text && outermost && is_word(token, keyword("in"));
      argument(brackets);
    }
    return goals_chosen();
  }

  /// Moves past a method: a name, a cartouche, or any in parentheses, and `+`, `?` or the goals
  /// that it works on after it.
  bool method(Open open) {
    const Token& token = peek();
    note_skip(token);
    if (is_word(token, keyword("("))) {
      ++at_;
      if (!method_text(open)) return false;
      if (!is_word(peek(), keyword(")"))) {
        stop_in_lemma(peek(), open);
        return false;
      }
      ++at_;
    } else if (names_method(token) || token.cls == Cartouche) {
      believe_method(token);
      ++at_;
    } else if (skips(token)) {
      ++at_;
    } else {
      stop_in_lemma(token, open);
      return false;
    }
    return goals_chosen();
  }

  /// Moves past `+`, `?` and the goals that a method works on, as `[2]`, `[1-3]` or `[!]`.
  bool goals_chosen() {
    for (;;) {
      if (is_word(peek(), keyword("+")) || is_word(peek(), keyword("?"))) {
        ++at_;
      } else if (is_word(peek(), keyword("[")) && is_word(peek(1), keyword("!")) &&
                 is_word(peek(2), keyword("]"))) {
        at_ += 3;
      } else if (is_word(peek(), keyword("[")) && peek(1).cls == Nat) {
        std::size_t end = at_ + 2;
        while (end < tokens_.size() && (tokens_[end].cls == Nat || tokens_[end].text == "-")) ++end;
        if (end == tokens_.size() || !is_word(tokens_[end], keyword("]"))) return true;
        at_ = end + 1;
      } else {
        return true;
      }
    }
  }

  std::string_view theory_;
  const std::vector<Token>& tokens_;
  std::size_t at_;
  std::size_t counted_ = 0;  ///< the offset up to which `line_` counts the lines
  int line_ = 1;
  std::optional<int> sorry_line_;  ///< of the first skip in a proof so far
  std::optional<Stop> stop_;
  int lemma_line_ = 1;       ///< of the lemma being read
  bool whole_text_ = false;  ///< do the tokens hold method text alone, which ends with them?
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
