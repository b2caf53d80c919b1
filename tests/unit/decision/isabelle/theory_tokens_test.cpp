// The tokens of Isabelle's outer syntax, and its table of keywords.
#include <gmock/gmock.h>

#include "decision/isabelle/theory_tokens.h"
#include "util/lists.h"

namespace vanto {
namespace {

using Vclemmas::TokenClass;
using enum TokenClass;

/// How a token shows in a row: its class and its text.
using Shown = std::pair<TokenClass, std::string_view>;

std::vector<Shown> shown(std::string_view text) {
  return Util::map(Vclemmas::theory_tokens(text), [](const Vclemmas::Token& token) {
    return Shown{token.cls, token.text};
  });
}

TEST(TheoryTokens, SplitsATextAsIsabelleDoes) {
  for (const auto& [text, tokens] :
       std::initializer_list<std::pair<const char*, std::vector<Shown>>>{
           // Identifiers go on with letters, digits, `_`, `'` and subscripts; a long one joins
           // them by dots that a letter follows.
           {"x x' x_1 \\<alpha>\\<AA>x\\<^sub>1by",
            {{Ident, "x"}, {Ident, "x'"}, {Ident, "x_1"}, {Ident, "\\<alpha>\\<AA>x\\<^sub>1by"}}},
           {"HOL.TrueI TrueI. a.1",
            {{LongIdent, "HOL.TrueI"},
             {Ident, "TrueI"},
             {Keyword, "."},
             {Ident, "a"},
             {Keyword, "."},
             {Nat, "1"}}},
           {"12 1.5 1.", {{Nat, "12"}, {Float, "1.5"}, {Nat, "1"}, {Keyword, "."}}},
           // A variable takes an index, never a name, after a dot.
           {"?x ?x.1 ?thesis.qed",
            {{Var, "?x"}, {Var, "?x.1"}, {Var, "?thesis"}, {Keyword, "."}, {Keyword, "qed"}}},
           {"'a 'qed 'a.qed ?'b ?'b.1",
            {{TypeFree, "'a"},
             {TypeFree, "'qed"},
             {TypeFree, "'a"},
             {Keyword, "."},
             {Keyword, "qed"},
             {TypeVar, "?'b"},
             {TypeVar, "?'b.1"}}},
           // The longest keyword, unless a longer token of another class is there.
           {"lemma lemmas lemma_x", {{Keyword, "lemma"}, {Keyword, "lemmas"}, {Ident, "lemma_x"}}},
           {"== ==> | || _x - ..",
            {{Keyword, "=="},
             {SymIdent, "==>"},
             {Keyword, "|"},
             {SymIdent, "||"},
             {SymIdent, "_"},
             {Ident, "x"},
             {SymIdent, "-"},
             {Keyword, ".."}}},
           {"\\<Rightarrow> \\<proof> \\<comment>",
            {{SymIdent, "\\<Rightarrow>"}, {Keyword, "\\<proof>"}, {Keyword, "\\<comment>"}}},
           // Strings and texts, without their quotes where `text` reads them so.
           {"\"a b\" `c` {* d *} \\<open>e \\<open>f\\<close>\\<close>",
            {{String, "a b"},
             {AltString, "c"},
             {Verbatim, "{* d *}"},
             {Cartouche, "\\<open>e \\<open>f\\<close>\\<close>"}}},
           {"(* (* lemma *) *) by", {{Comment, "(* (* lemma *) *)"}, {Keyword, "by"}}},
           // Isabelle's editor reads the characters \u2039 and \u203a as the brackets of a
           // cartouche.
           {"\\<open>a\u203a sorry \u2039b\u2039c\\<close>\u203a",
            {{Cartouche, "\\<open>a\u203a"},
             {Keyword, "sorry"},
             {Cartouche, "\u2039b\u2039c\\<close>\u203a"}}},
           // Where Isabelle reads no token, and where Vanto does not tell.
           {"x\\<^sub> ' \\<close>",
            {{Ident, "x"}, {BadInput, "\\<^sub>"}, {BadInput, "'"}, {BadInput, "\\<close>"}}},
           {"x\u00e9y", {{Ident, "x"}, {Foreign, "\u00e9"}, {Ident, "y"}}},
           {"a (* b", {{Ident, "a"}, {Unended, "(*"}}},
           {"a \"b", {{Ident, "a"}, {Unended, "\""}}},
           {"\\<open>a \\<open>b\\<close> c", {{Unended, "\\<open>"}}},
           {"\u2039a", {{Unended, "\u2039"}}},
       }) {
    EXPECT_EQ(shown(text), tokens) << text;
  }
  EXPECT_TRUE(Vclemmas::theory_tokens("\"a\\\"b\"")[0].escaped);
  EXPECT_FALSE(Vclemmas::theory_tokens("\"a\\<and>b\"")[0].escaped);
  for (const char* text : {"\u2039b\u203a", "\\<open>b\u203a", "\u2039b\\<close>"})
    EXPECT_EQ(Vclemmas::content_of(Vclemmas::theory_tokens(text)[0]), "b") << text;
}

TEST(TheoryTokens, ReadsEveryKeywordWholeWithItsKind) {
  for (const Vclemmas::Keyword& keyword : Vclemmas::keywords) {
    const std::vector<Vclemmas::Token> tokens = Vclemmas::theory_tokens(keyword.word);
    ASSERT_EQ(tokens.size(), 1u) << keyword.word;
    EXPECT_EQ(tokens[0].cls, Keyword) << keyword.word;
    EXPECT_EQ(tokens[0].kind, Vclemmas::keyword_kind(keyword.word)) << keyword.word;
  }
  EXPECT_EQ(Vclemmas::keyword_kind("declaration"), Vclemmas::KeywordKind::thy_decl);
  EXPECT_EQ(Vclemmas::keyword_kind("subgoal"), Vclemmas::KeywordKind::prf_script_goal);
  EXPECT_EQ(Vclemmas::keyword_kind("simp"), std::nullopt);
}

TEST(TheoryTokens, SplitsAStatementAsIsabellesInnerSyntaxDoes) {
  using Vclemmas::InnerClass;
  using Inner = std::pair<InnerClass, std::string_view>;
  const auto inner = [](std::string_view text) {
    return Util::map(Vclemmas::inner_tokens(text), [](const Vclemmas::InnerToken& token) {
      return Inner{token.cls, token.text};
    });
  };
  using enum InnerClass;
  for (const auto& [text, tokens] :
       std::initializer_list<std::pair<const char*, std::vector<Inner>>>{
           // Numerals in each base, and the longer of a number and a delimiter.
           {"0xa 0x0a 0xFF 0b1 0b01 10 007",
            {{Num, "0xa"},
             {Num, "0x0a"},
             {Num, "0xFF"},
             {Num, "0b1"},
             {Num, "0b01"},
             {Num, "10"},
             {Num, "007"}}},
           {"0 1 0X1F 0xg 0b2 0b102 0x1g",
            {{Delimiter, "0"},
             {Delimiter, "1"},
             {Delimiter, "0"},
             {Ident, "X1F"},
             {Delimiter, "0"},
             {Ident, "xg"},
             {Delimiter, "0"},
             {Ident, "b2"},
             {Num, "0b10"},
             {Num, "2"},
             {Num, "0x1"},
             {Ident, "g"}}},
           {"1.5 1.x -5 2x",
            {{Float, "1.5"},
             {Delimiter, "1"},
             {Delimiter, "."},
             {Ident, "x"},
             {Delimiter, "-"},
             {Num, "5"},
             {Num, "2"},
             {Ident, "x"}}},
           // Identifiers with digits, quotes and subscripts; a delimiter hides a name only of its
           // own length.
           {"x0a xa x' x'' x_1 __ _x",
            {{Ident, "x0a"},
             {Ident, "xa"},
             {Ident, "x'"},
             {Ident, "x''"},
             {Ident, "x_1"},
             {Ident, "__"},
             {Delimiter, "_"},
             {Ident, "x"}}},
           {"x\\<^sub>1 \\<alpha>\\<^sub>0b \\<lambda>x in int",
            {{Ident, "x\\<^sub>1"},
             {Ident, "\\<alpha>\\<^sub>0b"},
             {Delimiter, "\\<lambda>"},
             {Ident, "x"},
             {Delimiter, "in"},
             {Ident, "int"}}},
           {"a.b a..b a.1 ?x.1 ?x.y 'a ?'a.2",
            {{LongIdent, "a.b"},
             {Ident, "a"},
             {Delimiter, ".."},
             {Ident, "b"},
             {Ident, "a"},
             {Delimiter, "."},
             {Delimiter, "1"},
             {Var, "?x.1"},
             {Var, "?x"},
             {Delimiter, "."},
             {Ident, "y"},
             {TypeFree, "'a"},
             {TypeVar, "?'a.2"}}},
           // The longest delimiter, strings, and what Isabelle reads no token at.
           {"A==>B a===b (+) ( + ) EX!x",
            {{Ident, "A"},
             {Delimiter, "==>"},
             {Ident, "B"},
             {Ident, "a"},
             {Delimiter, "==="},
             {Ident, "b"},
             {Delimiter, "(+)"},
             {Delimiter, "("},
             {Delimiter, "+"},
             {Delimiter, ")"},
             {Delimiter, "EX!"},
             {Ident, "x"}}},
           {"''it\\'s'' \"a\\\"b\" x \\<comment> \\<open>why\\<close> y",
            {{Str, "''it\\'s''"}, {String, "\"a\\\"b\""}, {Ident, "x"}, {Ident, "y"}}},
           {"''a\\b''", {{Unread, "'"}}},
           {"x $ y", {{Ident, "x"}, {Unread, "$"}}},
           {"x \\<comment> y", {{Ident, "x"}, {Unread, "\\<comment>"}}},
       }) {
    EXPECT_EQ(inner(text), tokens) << text;
  }
}

}  // namespace
}  // namespace vanto
