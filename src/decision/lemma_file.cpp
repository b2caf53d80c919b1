#include "decision/lemma_file.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "decision/lemma_matching.h"
#include "decision/printable.h"
#include "decision/theory_lemmas.h"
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

bool consume(std::string_view& text, std::string_view piece) {
  if (!text.starts_with(piece)) return false;
  text.remove_prefix(piece.size());
  return true;
}

/// A statement `!!x y. body`, which binds `x` and `y` in all of `body`.
struct Binding {
  Idents variables;
  std::string_view body;
};

/// Splits off the names that `!!` binds, if they are plainly names. After a name, a dot that a
/// letter follows would make it a qualified name, which Isabelle does not bind.
std::optional<Binding> split_binding(std::string_view text) {
  Binding binding{{}, Util::left_trim(text)};
  while (consume(binding.body, "!!")) {
    std::string_view rest = binding.body;
    const std::size_t before = binding.variables.size();
    for (;;) {
      rest = Util::left_trim(rest);
      const auto name_end =
          std::ranges::find_if_not(rest, [](char c) { return Util::isalnum_(c) || c == '\''; });
      const std::string_view name = rest.substr(0, name_end - rest.begin());
      if (name.empty()) break;
      if (!Util::is_letter(name[0])) return std::nullopt;
      binding.variables.emplace_back(name);
      rest.remove_prefix(name.size());
    }
    if (binding.variables.size() == before || !consume(rest, ".") ||
        (!rest.empty() && Util::is_letter(rest[0]))) {
      return std::nullopt;
    }
    binding.body = Util::left_trim(rest);
  }
  return binding;
}

bool reads_as_variable(Ident x, ParseForm::Notation notation) {
  const std::optional<Form> f = ParseForm::try_parse_formula(x.str(), notation);
  return f && f->is_var() && f->name() == x;
}

/// What a statement says, if it can be read: its bound names are its variables, and every other
/// name is a constant of the theory, which matches only itself.
std::optional<Form> meaning_of(std::string_view text, ParseForm::Notation notation,
                               TypeVariables meaning) {
  const std::optional<Binding> binding = split_binding(text);
  const auto is_variable = [&](Ident x) { return reads_as_variable(x, notation); };
  if (!binding || !std::ranges::all_of(binding->variables, is_variable)) return std::nullopt;
  const std::optional<Form> parsed = ParseForm::try_parse_formula(binding->body, notation);
  if (!parsed) return std::nullopt;
  const std::optional<Form> typed = read_types(*parsed, meaning);
  if (!typed) return std::nullopt;
  return with_constants(*typed, binding->variables);
}

Statement read_statement(std::string text, ParseForm::Notation notation, TypeVariables meaning) {
  std::optional<Form> form = meaning_of(text, notation, meaning);
  return {std::move(text), form};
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
  const Query query{
      read_statement(Decider::bound_statement(s, FormUtil::string_of_sequent(s)),
                     ParseForm::Notation::Vanto, TypeVariables::Unknown),
      Decider::bound_statement(s, FormUtil::string_of_sequent(Decider::without_types(s)))};
  const auto found =
      std::ranges::find_if(facts, [&](const Statement& fact) { return implies(fact, query); });
  if (found == facts.end()) return false;
  Util::msg("\nMatched known lemma:\n" + found->text + "\n\n");
  return true;
}

}  // namespace

void init(const std::string& run_name) {
  const std::string file = run_name + "-lemmas.thy";
  Util::msg("opening lemma file : " + file + "\n");
  if (Util::file_exists(file)) {
    TheoryLemmas lemmas = find_lemmas(Util::read_file(file));
    if (lemmas.unread)
      Util::warn("The lemma file " + file + " is not read: " + *lemmas.unread + ".");
    for (std::string& text : lemmas.statements) {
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
