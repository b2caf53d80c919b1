#include "decision/lemma_file.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <filesystem>
#include <optional>
#include <variant>

#include "decision/lemma_matching.h"
#include "decision/printable.h"
#include "decision/theory_lemmas.h"
#include "decision/theory_vocabulary.h"
#include "form/free_variables.h"
#include "form/parse_form.h"
#include "form/type_builders.h"
#include "util/files.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto::Vclemmas {
namespace {

using namespace FormUtil;

/// A lemma that was read, with its text for the message that it matched.
struct Fact {
  std::string text;
  Statement statement;
};

/// The newest first.
std::deque<Fact> facts;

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

/// What a statement says, or why it is not read.
using Reading = std::variant<Form, std::string>;

/// A statement is read where each of its names means to Vanto what it means to Isabelle under
/// Vanto.thy: the names that it binds are its variables, and may not be names that the theory or
/// the printer gives a meaning; every other name must be a constant of the theory, at the type
/// that the theory gives it. Any other name may fix the types or the meaning of the rest in
/// Isabelle, so the statement is left out.
Reading meaning_of(std::string_view text, ParseForm::Notation notation, TypeVariables meaning) {
  const std::optional<Binding> binding = split_binding(text);
  if (!binding) return "its `!!` binds something other than plain names";
  const std::optional<Form> parsed = ParseForm::try_parse_formula(binding->body, notation);
  if (!parsed) return "it is not written as Vanto writes for Isabelle";
  for (Ident x : Util::union_of(binding->variables, bound_variables({}, *parsed))) {
    if (!reads_as_variable(x, notation) || !Decider::may_bind(x))
      return fmt::format("it binds {}, a name of Vanto's theory", x.str());
  }
  for (Ident x : fv(*parsed)) {
    if (!Util::contains(binding->variables, x) &&
        !Util::contains(names_of(Decider::theory_constants()), x))
      return fmt::format("it names {}, which it does not bind and Vanto's theory does not define",
                         x.str());
  }
  const std::optional<Form> typed = read_types(*parsed, meaning);
  if (!typed) return "its types do not fit";
  return with_constants(*typed, binding->variables);
}

/// Does a lemma imply the sequent, as printed with its types? Only the matcher knows at which
/// types a lemma holds.
bool follows_from_lemma(const Sequent& s) {
  const Reading query = meaning_of(Decider::bound_statement(s, FormUtil::string_of_sequent(s)),
                                   ParseForm::Notation::Vanto, TypeVariables::Unknown);
  const Form* form = std::get_if<Form>(&query);
  if (!form) return false;
  const Statement asked = prepared(*form);
  const auto found =
      std::ranges::find_if(facts, [&](const Fact& fact) { return implies(fact.statement, asked); });
  if (found == facts.end()) return false;
  Util::msg("\nMatched known lemma:\n" + found->text + "\n\n");
  return true;
}

/// Where Isabelle would find the theory `Vanto` that `file` imports, if not in Vanto's library.
std::filesystem::path local_vanto(const std::string& file) {
  return std::filesystem::path(file).parent_path() / "Vanto.thy";
}

void read_lemmas(const std::string& file) {
  if (Util::file_exists(local_vanto(file))) {
    Util::warn("The lemma file " + file +
               " is not read: a Vanto.thy stands beside it, which Isabelle would load in place of "
               "Vanto's.");
    return;
  }
  std::string text;
  try {
    text = Util::read_file(file);
  } catch (const SystemError& error) {
    // Whatever else the system refuses ends the run.
    if (error.error_number != EFBIG) throw;
    Util::warn(
        fmt::format("The lemma file {} is not read: it is larger than the {} GiB that Vanto "
                    "reads.",
                    file, Util::largest_file_read >> 30));
    return;
  }
  TheoryLemmas found = find_lemmas(text);
  if (found.unread) Util::warn("The lemma file " + file + " is not read: " + *found.unread + ".");
  for (Lemma& lemma : found.lemmas) {
    // The lemmas were proved in Isabelle, and mean what they mean there.
    Reading reading =
        meaning_of(lemma.statement, ParseForm::Notation::Isabelle, TypeVariables::Any);
    if (const auto* why = std::get_if<std::string>(&reading)) {
      const std::string name = lemma.name.empty() ? "A lemma" : "The lemma " + lemma.name;
      Util::warn(Util::placed(fmt::format("file {}, line {}", file, lemma.line),
                              fmt::format("{} is left out: {}.", name, *why)));
    } else {
      facts.push_front({std::move(lemma.statement), prepared(std::get<Form>(reading))});
    }
  }
}

}  // namespace

void init(const std::string& run_name) {
  const std::string file = run_name + "-lemmas.thy";
  Util::msg("opening lemma file : " + file + "\n");
  if (Util::file_exists(file)) {
    read_lemmas(file);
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
