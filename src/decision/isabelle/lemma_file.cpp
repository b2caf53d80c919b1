#include "decision/isabelle/lemma_file.h"

#include <algorithm>
#include <cerrno>
#include <deque>
#include <filesystem>
#include <optional>
#include <set>
#include <utility>
#include <variant>

#include "decision/isabelle/lemma_matching.h"
#include "decision/isabelle/theory_lemmas.h"
#include "decision/isabelle/theory_tokens.h"
#include "decision/isabelle/theory_vocabulary.h"
#include "decision/printable.h"
#include "decision/prover_table.h"
#include "form/free_variables.h"
#include "form/parse_form.h"
#include "form/print_form.h"
#include "form/type_builders.h"
#include "form/walk.h"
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
  Util::Place place;
  Util::Words name;  ///< "The lemma q", or "A lemma"
  std::optional<int> sorry_line;
  bool used = false;  ///< has it proved a sequent?
  bool cut = false;   ///< has a search for its match with a sequent stopped at the bound?
};

/// The newest first.
std::deque<Fact> facts;

/// How many of the newest facts the lemma file of the current run gave.
std::size_t facts_of_run = 0;

/// The lemma file of the current run.
std::string file_of_run;

bool consume(std::string_view& text, std::string_view piece) {
  if (!text.starts_with(piece)) return false;
  text.remove_prefix(piece.size());
  return true;
}

/// A statement `!!x y. body`, which binds `x` and `y` in all of `body`.
struct Binding {
  Idents variables;
  std::string_view body;
  int groups = 0;  ///< of `!!`, which Vanto prints once
};

/// Splits off the names that `!!` binds, if they are plainly names. After a name, a dot that a
/// letter follows would make it a qualified name, which Isabelle does not bind.
std::optional<Binding> split_binding(std::string_view text) {
  Binding binding{{}, Util::left_trim(text)};
  while (consume(binding.body, "!!")) {
    ++binding.groups;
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

/// Is `token` a delimiter of operator symbols alone, as `==>` or `-`? Two of them that no blank
/// parts may be one delimiter that Vanto does not know of. One that holds a bracket, a comma or a
/// semicolon is none: the delimiters that join one to an operator, as `(+)` and `[|`, are known.
bool is_symbolic(const InnerToken& token) {
  const auto letdig = [](char c) { return Util::isalnum_(c) || c == '\''; };
  return token.cls == InnerClass::Delimiter && !letdig(token.text.front()) &&
         !letdig(token.text.back()) && token.text.find_first_of("()[]{},;") == token.text.npos;
}

/// Isabelle's tokens of a formula's text. A negative numeral in parentheses is the numeral: the
/// printer writes `(-1)` where the numeral is an argument, and `-1` where nothing stands before it,
/// and Isabelle reads both alike there.
std::vector<InnerToken> tokens_of(std::string_view text) {
  const std::vector<InnerToken> raw = inner_tokens(text);
  const auto is = [&](std::size_t i, std::string_view word) {
    return i < raw.size() && raw[i].cls == InnerClass::Delimiter && raw[i].text == word;
  };
  const auto is_numeral = [&](std::size_t i) {
    return i < raw.size() && Util::is_digit(raw[i].text.front()) &&
           (raw[i].cls == InnerClass::Num || raw[i].cls == InnerClass::Delimiter);
  };
  std::vector<InnerToken> tokens;
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (is(i, "(") && is(i + 1, "-") && is_numeral(i + 2) && is(i + 3, ")")) {
      tokens.insert(tokens.end(), {{raw[i + 1].cls, raw[i + 1].text, raw[i].spaced}, raw[i + 2]});
      i += 3;
    } else {
      tokens.push_back(raw[i]);
    }
  }
  return tokens;
}

/// The first of the tokens `written` at which Isabelle may read them otherwise than `printed`, or
/// nothing where it reads them alike: the same tokens, and symbolic delimiters side by side in the
/// one where they are in the other.
std::optional<std::size_t> first_difference(const std::vector<InnerToken>& written,
                                            const std::vector<InnerToken>& printed) {
  for (std::size_t i = 0; i < written.size(); ++i) {
    if (i == printed.size() || written[i].cls != printed[i].cls ||
        written[i].text != printed[i].text || written[i].cls == InnerClass::Unread ||
        (i > 0 && is_symbolic(written[i - 1]) && is_symbolic(written[i]) &&
         written[i].spaced != printed[i].spaced)) {
      return i;
    }
  }
  if (written.size() < printed.size()) return written.size();
  return std::nullopt;
}

/// Is `body` the text that the printer writes for what Vanto reads in it, with the types or
/// without, in full or in the compact form of a pending proof, as Isabelle's tokens go? Then
/// Isabelle reads it as the pending theory means it, and no grouping, priority or notation of its
/// own can read it otherwise. Where it is not, the token of `body` at which it first differs from
/// the full print.
std::optional<std::string> unprinted_token(std::string_view body, Form read) {
  std::optional<std::vector<InnerToken>> written;
  const auto differs = [&](Form f) {
    for (const std::string& printed : {PrintForm::wr_form(f), PrintForm::short_string_of_form(f)}) {
      // The same text is the same tokens, as it is where the lemma was copied from the print.
      if (printed == body) return false;
      if (!written) written = tokens_of(body);
      if (!first_difference(*written, tokens_of(printed))) return false;
    }
    return true;
  };
  const Form flat = with_flat_chains(read);
  if (!differs(read) || (flat != read && !differs(flat))) return std::nullopt;
  const std::size_t at = *first_difference(*written, tokens_of(PrintForm::wr_form(read)));
  if (written->empty()) return std::string();
  return std::string((*written)[std::min(at, written->size() - 1)].text);
}

/// What a statement says, or why it is not read.
using Reading = std::variant<Form, Util::Words>;

/// Does a lemma say what Vanto reads in it? Each of its names must mean to Vanto what it means to
/// Isabelle under Vanto.thy: the names that it binds are its variables, and may not be names that
/// the theory or the printer gives a meaning; every other name must be a constant of the theory,
/// at the type that the theory gives it. Any other name may fix the types or the meaning of the
/// rest in Isabelle. A lemma, which comes in Isabelle's notation, must also be written as Vanto
/// prints what it reads in it; the text of a sequent is the printer's by its making.
std::optional<Util::Words> why_unread(const Binding& binding, Form parsed,
                                      ParseForm::Notation notation) {
  for (Ident x : Util::union_of(binding.variables, bound_variables({}, parsed))) {
    if (!reads_as_variable(x, notation) || !Decider::may_bind(x))
      return Util::Words("it binds {}, a name of Vanto's theory", x);
  }
  for (Ident x : fv(parsed)) {
    if (Util::contains(binding.variables, x) ||
        Util::contains(names_of(Decider::theory_constants()), x)) {
      continue;
    }
    const Util::Words why("it names {}, which it does not bind and Vanto's theory does not define",
                          x);
    if (const auto spelling = Decider::theory_spelling(x))
      return Util::Words("{}: write {} in its place", why, Util::Quote(*spelling));
    return why;
  }
  if (notation != ParseForm::Notation::Isabelle) return std::nullopt;
  const std::optional<std::string> unprinted =
      binding.groups > 1 ? std::optional<std::string>("!!") : unprinted_token(binding.body, parsed);
  if (unprinted) {
    // The text that Vanto would read is for the user to copy into the file, so it goes out whole.
    return Util::Words(
        "it is not written as Vanto prints it, which would be \"{}\": Isabelle's tokens of the "
        "two differ at \"{}\"",
        Util::Quote::whole(Decider::bound_statement(binding.variables, PrintForm::wr_form(parsed))),
        Util::Quote(*unprinted));
  }
  return std::nullopt;
}

Reading meaning_of(std::string_view text, ParseForm::Notation notation, Role role) {
  const std::optional<Binding> binding = split_binding(text);
  if (!binding) return Util::Words("its `!!` binds something other than plain names");
  const std::optional<Form> parsed = ParseForm::try_parse_formula(binding->body, notation);
  if (!parsed) return Util::Words("it is not written as Vanto writes for Isabelle");
  if (std::optional<Util::Words> why = why_unread(*binding, *parsed, notation)) return *why;
  // A lemma was proved at its most general type; a sequent has the types that it has.
  const std::optional<Form> typed =
      read_types(*parsed, role == Role::Lemma ? TypeVariables::Any : TypeVariables::Unknown);
  if (!typed) return Util::Words("its types do not fit");
  return with_constants(*typed, binding->variables, role);
}

/// Does a lemma imply the sequent, as printed with its types? Only the matcher knows at which
/// types a lemma holds.
bool follows_from_lemma(const Sequent& s) {
  const Reading query = meaning_of(Decider::bound_statement(s, FormUtil::string_of_sequent(s)),
                                   ParseForm::Notation::Vanto, Role::Sequent);
  const Form* form = std::get_if<Form>(&query);
  if (!form) return false;
  const Statement asked = prepared(*form);
  const auto found = std::ranges::find_if(facts, [&](Fact& fact) {
    const Implication implication = implies(fact.statement, asked);
    fact.cut |= implication == Implication::Cut;
    return implication == Implication::Shown;
  });
  if (found == facts.end()) return false;
  found->used = true;
  Util::Voice& voice = Util::voice();
  voice.msg("\nMatched known lemma:\n" + found->text + "\n\n");
  if (found->sorry_line) {
    voice.msg(Util::placed(found->place, "{} rests on the sorry of line {}.\n", found->name,
                           *found->sorry_line)
                  .str());
  }
  return true;
}

/// Where Isabelle would find the theory `Vanto` that `file` imports, if not in Vanto's library.
std::filesystem::path local_vanto(const std::string& file) {
  return std::filesystem::path(file).parent_path() / "Vanto.thy";
}

void read_lemmas(const std::string& file) {
  Util::Voice& voice = Util::voice();
  Util::BelievedFile believed;
  try {
    believed = Util::read_believed_file(file);
  } catch (const SystemError& error) {
    if (error.error_number == EFBIG) {
      voice.warn_unplaced(
          "The lemma file {} is not read: it is larger than the {} GiB that Vanto reads.",
          Util::Quote(file), Util::largest_file_read >> 30);
    } else {
      // Such as a file that someone else may have chosen, which the error says where to keep.
      voice.warn({file}, "The lemma file is not read: {}.", Util::Quote(error.message()));
    }
    return;
  }
  // Beside the name, or beside the file that it leads to, Isabelle would find the theory `Vanto`
  // that the file imports in place of Vanto's library.
  if (Util::file_exists(local_vanto(file)) || believed.has_beside("Vanto.thy")) {
    voice.warn_unplaced(
        "The lemma file {} is not read: a Vanto.thy stands beside it, which Isabelle would load in "
        "place of Vanto's.",
        Util::Quote(file));
    return;
  }
  TheoryLemmas found = find_lemmas(believed.text);
  if (found.unread)
    voice.warn({file}, "The lemma file {} is not read: {}.", Util::Quote(file), *found.unread);
  if (found.stop) {
    voice.amsg("\n");
    voice.note({file, found.stop->line}, "{}, so the lemmas from here on are not read. {}.",
               found.stop->why, found.stop->remedy);
  }
  for (Lemma& lemma : found.lemmas) {
    // The lemmas were proved in Isabelle, and mean what they mean there.
    Reading reading = meaning_of(lemma.statement, ParseForm::Notation::Isabelle, Role::Lemma);
    Util::Place place{file, lemma.line};
    Util::Words name = lemma.name.empty() ? Util::Words("A lemma")
                                          : Util::Words("The lemma {}", Util::Quote(lemma.name));
    if (const auto* why = std::get_if<Util::Words>(&reading)) {
      voice.warn(place, "{} is left out: {}.", name, *why);
    } else {
      facts.push_front({std::move(lemma.statement), prepared(std::get<Form>(reading)),
                        std::move(place), std::move(name), lemma.sorry_line});
      ++facts_of_run;
    }
  }
}

/// What the end of a run tells of a lemma that proved nothing or whose search was cut.
Util::Words note_on(const Fact& fact) {
  if (!fact.cut) return Util::Words("proved no sequent of this run");
  return Util::Words(
      "proved {} sequent of this run, and the search for a renaming that matches it with {} was "
      "cut short at its bound of {} steps, before it had tried every way in which alike parts "
      "match",
      fact.used ? Util::Words("a") : Util::Words("no"),
      fact.used ? Util::Words("another") : Util::Words("one"), match_step_limit);
}

}  // namespace

void init(const std::string& run_name) {
  facts_of_run = 0;
  file_of_run = run_name + "-lemmas.thy";
  const std::string& file = file_of_run;
  Util::Voice& voice = Util::voice();
  voice.msg("opening lemma file : " + file + "\n");
  if (Util::file_exists(file)) {
    read_lemmas(file);
  } else {
    voice.msg("No lemma file " + file);
  }
  voice.msg(fmt::format("Retrieved {} lemmas from lemma file {}.\n", facts.size(), file));
}

bool known_fact(const Sequent& s) {
  if (facts.empty()) return false;
  // Isabelle is given the shorter sequent, while a pending proof has the whole one, with its types
  // or as the pending theory states it without them, which says the same in other operators.
  const Sequent whole = Decider::make_printable(s);
  const Sequent shorter = Decider::without_reachability(whole);
  const Sequent plain = Decider::without_types(whole);
  return follows_from_lemma(shorter) || (shorter != whole && follows_from_lemma(whole)) ||
         (plain != whole && follows_from_lemma(plain));
}

void stop() {
  Util::Voice& voice = Util::voice();
  const bool asked =
      std::ranges::count(Decider::used_provers(), "proven_lemmas", &CmdLine::UsedProver::name) > 0;
  if (facts_of_run > 0 && !asked) {
    // Its lemmas had no sequent to prove, so saying that each proved none would mislead.
    voice.note({},
               "the lemma file {} was not asked in this run, since -usedp names isa; name the "
               "other provers alone for its lemmas to count.",
               Util::Quote(file_of_run));
    facts_of_run = 0;
  }
  // Oldest first, in the order of the file.
  for (std::size_t i = facts_of_run; i-- > 0;) {
    const Fact& fact = facts[i];
    if (!fact.used || fact.cut) voice.note(fact.place, "{} {}.", fact.name, note_on(fact));
  }
  facts_of_run = 0;
}

int sorry_lemmas_used() {
  std::set<std::pair<std::string_view, int>> places;
  for (const Fact& fact : facts)
    if (fact.used && fact.sorry_line) places.emplace(fact.place.file.str(), fact.place.line);
  return static_cast<int>(places.size());
}

// The index of each fact that has proved a sequent, oldest first, as `3,`, and of each whose
// search was cut, as `~3,`.
std::string packed_uses() {
  std::string packed;
  for (std::size_t i = 0; i < facts.size(); ++i) {
    const std::string index = std::to_string(facts.size() - 1 - i) + ",";
    if (facts[i].used) packed += index;
    if (facts[i].cut) packed += "~" + index;
  }
  return packed;
}

void add_packed_uses(std::string_view packed) {
  for (std::string_view index : Util::split_by(",", packed)) {
    if (index.empty()) continue;
    const bool cut = index.starts_with('~');
    if (cut) index.remove_prefix(1);
    const std::size_t oldest_first = static_cast<std::size_t>(Util::int_of_string(index));
    if (oldest_first >= facts.size()) throw InvalidArgument("Vclemmas.add_packed_uses");
    Fact& fact = facts[facts.size() - 1 - oldest_first];
    (cut ? fact.cut : fact.used) = true;
  }
}

}  // namespace vanto::Vclemmas
