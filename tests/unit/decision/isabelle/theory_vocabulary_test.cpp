// The vocabulary table against the theory that Isabelle loads.
#include <gmock/gmock.h>

#include <map>
#include <regex>

#include "decision/isabelle/theory_vocabulary.h"
#include "form/lex_form.h"
#include "form/parse_form.h"
#include "form/special_predicates.h"
#include "form/type_builders.h"
#include "support/program.h"
#include "util/files.h"

namespace vanto {
namespace {

/// `text` without what holds no declaration: comments, which nest, and the cartouches and
/// verbatim texts of prose, in the old syntax and the new.
std::string declarations_of(const std::string& text) {
  std::string kept;
  int comments = 0, cartouches = 0;
  bool verbatim = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto at = [&](std::string_view piece) {
      return text.compare(i, piece.size(), piece) == 0;
    };
    const auto skip = [&](std::string_view piece) { i += piece.size() - 1; };
    if (verbatim) {
      if (at("*}")) verbatim = false, skip("*}");
    } else if (at("(*")) {
      ++comments, skip("(*");
    } else if (comments > 0) {
      if (at("*)")) --comments, skip("*)");
    } else if (at("\\<open>")) {
      ++cartouches, skip("\\<open>");
    } else if (cartouches > 0) {
      if (at("\\<close>")) --cartouches, skip("\\<close>");
    } else if (at("{*")) {
      verbatim = true, skip("{*");
    } else {
      kept += text[i];
    }
  }
  return kept;
}

/// The constants that the theory declares, with their types as it writes them.
std::map<std::string, std::string> declared_constants(const std::string& theory) {
  const std::string text = declarations_of(theory);
  std::map<std::string, std::string> declared;
  static const std::regex definition(
      R"(\b(?:definition|abbreviation|fun|primrec|axiomatization)\s*(?:\(\w+\)\s*)?(\w+)\s*::\s*\"([^\"]*)\")");
  for (std::sregex_iterator it(text.begin(), text.end(), definition), end; it != end; ++it)
    declared[(*it)[1]] = (*it)[2];
  // A `consts` block declares names until the next command, which begins a line with a word that
  // no `::` follows.
  static const std::regex consts(R"(\bconsts\b((?:\s+\w+\s*::\s*(?:\"[^\"]*\"|\w+))+))");
  static const std::regex one(R"((\w+)\s*::\s*(?:\"([^\"]*)\"|(\w+)))");
  for (std::sregex_iterator block(text.begin(), text.end(), consts), end; block != end; ++block) {
    const std::string names = (*block)[1];
    for (std::sregex_iterator it(names.begin(), names.end(), one); it != end; ++it)
      declared[(*it)[1]] = (*it)[2].matched ? (*it)[2].str() : (*it)[3].str();
  }
  return declared;
}

TEST(TheoryVocabulary, IsTheVocabularyOfVantoThy) {
  const std::map<std::string, std::string> declared =
      declared_constants(Util::read_file(test::source_path("lib/Vanto.thy")));
  ASSERT_GT(declared.size(), 20U);
  std::map<std::string, std::string> listed;
  for (const Decider::TheoryName& name : Decider::theory_vocabulary())
    if (name.roles & Decider::Declared) listed[std::string(name.name)] = name.type;
  for (const auto& [name, type] : declared) {
    if (!listed.contains(name)) {
      ADD_FAILURE() << name << " is declared by Vanto.thy, not listed";
      continue;
    }
    EXPECT_TRUE(
        FormUtil::equal_types(ParseForm::parse_type(type), ParseForm::parse_type(listed[name])))
        << name << " :: " << type << " in Vanto.thy, " << listed[name] << " in the table";
  }
  for (const auto& [name, type] : listed)
    EXPECT_TRUE(declared.contains(name)) << name << " is listed, not declared by Vanto.thy";
}

TEST(TheoryVocabulary, GivesVantosPredicatesTheirTypesInSequents) {
  for (const TypedIdent& predicate : FormUtil::special_predicate_env()) {
    ASSERT_TRUE(Decider::is_theory_predicate(predicate.name)) << predicate.name.str();
    const auto constants = Decider::theory_constants();
    const auto found = std::ranges::find(constants, predicate.name, &TypedIdent::name);
    ASSERT_NE(found, constants.end());
    EXPECT_TRUE(FormUtil::equal_types(found->type, predicate.type)) << predicate.name.str();
  }
  // The names that the printer writes for operators, and the words of either syntax, are never
  // bound by a lemma.
  for (const char* name : {"intplus", "inttimes", "cardeq1", "cardleq7", "handleDisjoint", "null",
                           "comment", "O", "SOME", "tree"}) {
    EXPECT_FALSE(Decider::may_bind(name)) << name;
  }
  for (const char* name : {"x", "zero", "member", "card1", "Suc"})
    EXPECT_TRUE(Decider::may_bind(name)) << name;
}

/// Each word that the formula lexer reads as a keyword, as its source spells it, names no variable.
TEST(TheoryVocabulary, HasEveryKeywordOfTheFormulaLexerAsAWord) {
  const std::string lexer = Util::read_file(test::source_path("src/form/lex_form.re"));
  static const std::regex rule(R"re(\n\s*("[^"\n]*"(?:\s*\|\s*"[^"\n]*")*)\s*\{)re");
  static const std::regex word(R"re("([A-Za-z_]+)")re");
  std::vector<std::string> keywords;
  for (std::sregex_iterator it(lexer.begin(), lexer.end(), rule), end; it != end; ++it) {
    const std::string spellings = (*it)[1];
    for (std::sregex_iterator w(spellings.begin(), spellings.end(), word); w != end; ++w)
      keywords.push_back((*w)[1]);
  }
  ASSERT_GT(keywords.size(), 30U);
  for (const std::string& keyword : keywords) {
    EXPECT_NE(LexForm::Lexer(keyword).token(), LexForm::Token::IDENT) << keyword;
    const auto row =
        std::ranges::find(Decider::theory_vocabulary(), keyword, &Decider::TheoryName::name);
    if (row == Decider::theory_vocabulary().end()) {
      ADD_FAILURE() << keyword << " has no row";
      continue;
    }
    EXPECT_TRUE(row->roles & Decider::Word) << keyword << " is no word";
  }
}

}  // namespace
}  // namespace vanto
