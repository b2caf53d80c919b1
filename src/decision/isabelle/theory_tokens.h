// The tokens of Isabelle's outer syntax, in which a theory is written, and the keywords, methods
// and attributes that Pure and HOL declare, each with the kind or class that Isabelle gives it.
// They come from three tables, keywords.tsv, methods.tsv and attributes.tsv, which the build turns
// into rows; whatever the reader of a theory knows of Isabelle's commands, methods and attributes,
// it asks of these tables, by the name that Isabelle looks up.
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vanto::Vclemmas {

/// The kinds of keyword, under Isabelle's names. A command is a keyword of a kind other than
/// `minor`, `quasi_command` and `before_command`, and begins where Isabelle splits the theory.
enum class KeywordKind {
  minor,
  quasi_command,
  before_command,
  thy_begin,
  thy_end,
  thy_decl,
  thy_decl_block,
  thy_defn,
  thy_stmt,
  thy_load,
  thy_goal,
  thy_goal_defn,
  thy_goal_stmt,
  diag,
  document_heading,
  document_body,
  document_raw,
  prf_goal,
  prf_asm_goal,
  prf_script_goal,
  prf_script_asm_goal,
  prf_asm,
  prf_chain,
  prf_decl,
  prf_script,
  prf_block,
  next_block,
  prf_open,
  prf_close,
  qed,
  qed_block,
  qed_script,
  qed_global,
};

struct Keyword {
  std::string_view word;
  KeywordKind kind;
};

namespace keyword_table {
using Kind = KeywordKind;
inline constexpr Keyword rows[] = {
#include "decision/isabelle/keywords.inc"
};
}  // namespace keyword_table

/// Every keyword of Pure and HOL, sorted by word; a word declared twice has a row for each place.
inline constexpr std::span<const Keyword> keywords = keyword_table::rows;

/// `word`, which must be a keyword: a word that Vanto's reader names where it means a keyword, and
/// that the table lacks, is a fault of the build.
consteval std::string_view keyword(std::string_view word) {
  if (std::ranges::find(keywords, word, &Keyword::word) == keywords.end())
    throw "not a keyword of Isabelle's";
  return word;
}

/// The kind of `word` as a keyword, the command's where it is both a command and a minor keyword.
std::optional<KeywordKind> keyword_kind(std::string_view word);

bool is_command(KeywordKind kind);

/// The classes of token that Isabelle tells apart, and three for where it reads none.
enum class TokenClass {
  Keyword,    ///< the longest keyword at its place, unless a longer token of another class is there
  Ident,      ///< a letter and what goes on with it: `x`, `x'`, `x_1`, `x\<^sub>1`, `\<alpha>`
  LongIdent,  ///< identifiers joined by dots, each followed by a letter: `HOL.TrueI`
  SymIdent,   ///< symbolic characters, such as `==>`, or one named symbol such as `\<Rightarrow>`
  Nat,        ///< digits
  Float,      ///< digits, a dot and digits
  Var,        ///< `?x`, or with an index, `?x.1`; never with `.name` after it
  TypeFree,   ///< `'a`
  TypeVar,    ///< `?'a`, `?'a.1`
  String,     ///< between double quotes, which `text` leaves out
  AltString,  ///< between back quotes, which `text` leaves out
  Cartouche,  ///< `\<open>...\<close>`, nested, where either bracket may be the character that
              ///< Isabelle's editor shows for it
  Verbatim,   ///< `{* ... *}`
  Comment,    ///< `(* ... *)`, nested
  Unended,    ///< a comment, string or text that does not end: the tokens end with it
  Foreign,    ///< characters beyond ASCII, which Vanto does not tell apart as Isabelle does
  BadInput,   ///< a character where Isabelle reads no token, such as a lone `\<^sub>`
};

struct Token {
  TokenClass cls;
  std::string_view text;
  KeywordKind kind = KeywordKind::minor;  ///< of a keyword
  bool escaped = false;                   ///< a string whose characters are not all as they stand
};

/// The tokens of `text` as Isabelle reads them, blanks left out, up to the first that does not end.
std::vector<Token> theory_tokens(std::string_view text);

/// The classes of token of Isabelle's inner syntax, in which a statement is written, and one for
/// where Isabelle reads none.
enum class InnerClass {
  Delimiter,  ///< the longest delimiter of Vanto.thy's syntax, unless a longer name or number is
              ///< there
  Ident,      ///< as in the outer syntax
  LongIdent,  ///< as in the outer syntax
  Var,        ///< `?x`, `?x.1`
  TypeFree,   ///< `'a`
  TypeVar,    ///< `?'a`, `?'a.1`
  Num,        ///< decimal digits, or `0x` and hexadecimal ones, or `0b` and binary ones
  Float,      ///< digits, a dot and digits
  Str,        ///< between two pairs of single quotes
  String,     ///< between double quotes
  Cartouche,  ///< `\<open>...\<close>`, nested, where either bracket may be the character that
              ///< Isabelle's editor shows for it
  Unread,     ///< where Isabelle reads no token: the tokens end with it
};

struct InnerToken {
  InnerClass cls;
  std::string_view text;
  bool spaced = true;  ///< after a blank or a comment, or first
};

/// The tokens of the text of a term as Isabelle's inner syntax reads it under Vanto.thy, blanks and
/// comments left out, up to the first where it reads none.
std::vector<InnerToken> inner_tokens(std::string_view text);

/// What Isabelle reads in a token: a string's characters with its escapes `\"`, `\\` and `\ddd`
/// decoded, a cartouche's text inside its outermost brackets, and any other token as it stands.
std::string content_of(const Token& token);

/// How far a method can be believed, under Isabelle's names.
enum class MethodClass {
  checked,  ///< every step is an inference of Isabelle's kernel
  ml,       ///< runs a text of ML, which may skip the proof
  oracle,   ///< may close a goal by an oracle of the kernel's
  skip,     ///< closes any goal with no proof
};

/// What an attribute does, under Isabelle's names.
enum class AttributeClass {
  declares,    ///< adds the fact as stated to a tool's rules, or removes it
  transforms,  ///< stands for another theorem, which an inference derives from the given one
  config,      ///< sets a configuration option
  other,       ///< changes tags or the bookkeeping of cases
};

struct Method {
  std::string_view word;
  MethodClass cls;
};

struct Attribute {
  std::string_view word;
  AttributeClass cls;
};

namespace method_table {
using Kind = MethodClass;
inline constexpr Method rows[] = {
#include "decision/isabelle/methods.inc"
};
}  // namespace method_table

namespace attribute_table {
using Kind = AttributeClass;
inline constexpr Attribute rows[] = {
#include "decision/isabelle/attributes.inc"
};
}  // namespace attribute_table

/// The methods and the attributes that a theory under Main can name, each sorted by word; a word
/// declared twice has a row for each place.
inline constexpr std::span<const Method> methods = method_table::rows;
inline constexpr std::span<const Attribute> attributes = attribute_table::rows;

/// The name that Isabelle looks up for a token that names a method or an attribute: its content,
/// and of a long name the last part, which the name space of Pure and HOL resolves as the bare
/// name. Nothing where the content is no name.
std::optional<std::string> looked_up_name(const Token& token);

/// The class of the method that `token` names, the least believed of its rows; nothing where no
/// method of the table has that name.
std::optional<MethodClass> method_class(const Token& token);

/// The class of the attribute that `token` names, as `method_class` gives a method's.
std::optional<AttributeClass> attribute_class(const Token& token);

/// Does the configuration option that `token` names bear on what Isabelle believes: `sorry`
/// outside interactive mode, or an SMT solver's answer without its proof?
bool touches_trust(const Token& token);

}  // namespace vanto::Vclemmas
