// The tokens of Isabelle's outer syntax, and its table of keywords.
#include <gmock/gmock.h>

#include "decision/theory_tokens.h"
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
           // Where Isabelle reads no token, and where Vanto does not tell.
           {"x\\<^sub> ' \\<close>",
            {{Ident, "x"}, {BadInput, "\\<^sub>"}, {BadInput, "'"}, {BadInput, "\\<close>"}}},
           {"x\u00e9y", {{Ident, "x"}, {Foreign, "\u00e9"}, {Ident, "y"}}},
           {"a (* b", {{Ident, "a"}, {Unended, "(*"}}},
           {"a \"b", {{Ident, "a"}, {Unended, "\""}}},
           {"\\<open>a \\<open>b\\<close> c", {{Unended, "\\<open>"}}},
       }) {
    EXPECT_EQ(shown(text), tokens) << text;
  }
  EXPECT_TRUE(Vclemmas::theory_tokens("\"a\\\"b\"")[0].escaped);
  EXPECT_FALSE(Vclemmas::theory_tokens("\"a\\<and>b\"")[0].escaped);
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

}  // namespace
}  // namespace vanto
