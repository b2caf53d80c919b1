// The tokens of Isabelle's outer syntax, in which a theory is written, and the keywords that Pure
// and HOL declare, each with the kind that Isabelle gives it. The keywords come from one table,
// isabelle_keywords.tsv, which the build turns into the rows of `keywords`; whatever the reader of
// a theory knows of Isabelle's commands, it asks of this table.
#pragma once

#include <algorithm>
#include <optional>
#include <span>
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
#include "decision/isabelle_keywords.inc"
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
  Cartouche,  ///< `\<open>...\<close>`, nested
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

}  // namespace vanto::Vclemmas
