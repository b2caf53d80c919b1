#include "decision/lemma_file.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "decision/lemma_matching.h"
#include "decision/printable.h"
#include "form/parse_form.h"
#include "util/files.h"
#include "util/format.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto::Vclemmas {
namespace {

/// A lemma or a sequent as it is printed. One that cannot be read matches by its text alone.
struct Statement {
  std::string text;
  std::optional<Form> form;
};

/// The newest first.
std::deque<Statement> facts;

Statement read_statement(std::string text, ParseForm::Notation notation, TypeVariables meaning) {
  const std::optional<Form> parsed = ParseForm::try_parse_formula(text, notation);
  if (!parsed) return {std::move(text), std::nullopt};
  return {std::move(text), read_types(*parsed, meaning)};
}

std::string remove_comments(std::string_view text) {
  std::string rest;
  for (std::size_t open; (open = text.find("(*")) != text.npos;) {
    const std::size_t close = text.find("*)", open + 2);
    if (close == text.npos) break;
    rest.append(text.substr(0, open)).push_back(' ');
    text.remove_prefix(close + 2);
  }
  return rest.append(text);
}

bool consume(std::string_view& text, char c) {
  if (!text.starts_with(c)) return false;
  text.remove_prefix(1);
  return true;
}

/// Reads what follows the word `lemma`, and on success moves `text` past it.
std::optional<std::string_view> read_lemma(std::string_view& text) {
  std::string_view rest = Util::left_trim(text);
  const std::size_t name_length = std::ranges::find_if_not(rest, Util::isalnum_) - rest.begin();
  if (name_length > 0) {
    if (rest.size() == text.size()) return std::nullopt;
    rest = Util::left_trim(rest.substr(name_length));
    if (!consume(rest, ':')) return std::nullopt;
    rest = Util::left_trim(rest);
  }
  if (!consume(rest, '"')) return std::nullopt;
  const std::size_t end = rest.find('"');
  if (end == rest.npos) return std::nullopt;
  text = rest.substr(end + 1);
  return rest.substr(0, end);
}

/// Does a word of Isar follow the statement that adds assumptions to it, fixes the types of its
/// variables or joins another statement to it? Then its text alone is not what was proved.
bool is_qualified(std::string_view rest) {
  rest = Util::left_trim(rest);
  const std::string_view word =
      rest.substr(0, std::ranges::find_if_not(rest, Util::isalnum_) - rest.begin());
  return word == "if" || word == "when" || word == "for" || word == "and";
}

/// The sequent as it is printed with its types, and as a pending proof has it.
struct Query {
  Statement typed;
  std::string plain_text;
};

/// Where both can be read, the matcher decides, for only it knows at which types a lemma holds. A
/// lemma that cannot be read must be the sequent's own text, typed or as a pending proof has it:
/// one without types was proved at its most general type.
bool implies(const Statement& fact, const Query& query) {
  if (fact.form && query.typed.form) return Vclemmas::implies(*fact.form, *query.typed.form);
  return fact.text == query.typed.text || fact.text == query.plain_text;
}

bool follows_from_lemma(const Sequent& s) {
  const Query query{read_statement(FormUtil::string_of_sequent(s), ParseForm::Notation::Vanto,
                                   TypeVariables::Unknown),
                    FormUtil::string_of_sequent(Decider::without_types(s))};
  const auto found =
      std::ranges::find_if(facts, [&](const Statement& fact) { return implies(fact, query); });
  if (found == facts.end()) return false;
  Util::msg("\nMatched known lemma:\n" + found->text + "\n\n");
  return true;
}

}  // namespace

std::vector<std::string> find_lemmas(std::string_view theory) {
  constexpr std::string_view keyword = "lemma";
  const std::string code = remove_comments(theory);
  std::string_view rest = code;
  std::vector<std::string> lemmas;
  for (std::size_t at; (at = rest.find(keyword)) != rest.npos;) {
    rest.remove_prefix(at + keyword.size());
    const auto statement = read_lemma(rest);
    if (statement && !is_qualified(rest)) lemmas.emplace_back(*statement);
  }
  return lemmas;
}

void init(const std::string& run_name) {
  const std::string file = run_name + "-lemmas.thy";
  Util::msg("opening lemma file : " + file + "\n");
  if (Util::file_exists(file)) {
    for (std::string& text : find_lemmas(Util::read_file(file))) {
      // The lemmas were proved in Isabelle, and mean what they mean there.
      facts.push_front(
          read_statement(std::move(text), ParseForm::Notation::Isabelle, TypeVariables::Any));
    }
  } else {
    Util::msg("No lemma file " + file);
  }
  Util::msg(fmt::format("Retrieved {} lemmas from lemma file {}.\n", facts.size(), file));
}

bool known_fact(const Sequent& s) {
  if (facts.empty()) return false;
  // Isabelle is given the shorter sequent, while a pending proof has the whole one.
  const Sequent whole = Decider::make_printable(s);
  const Sequent shorter = Decider::without_reachability(whole);
  return follows_from_lemma(shorter) || (shorter != whole && follows_from_lemma(whole));
}

}  // namespace vanto::Vclemmas
