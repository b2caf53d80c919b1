/*
 * Wraps the grammar so that unreadable text ends in a warning and a substitute value where
 * possible. `try_parse_formula` turns failures into an empty result, and `parse_formula` replaces
 * that by a placeholder variable. The set of placeholder names is the state kept here between
 * calls, and it lets `is_placeholder` recognize them later.
 */
#include "form/parse_form.h"

#include <fmt/core.h>

#include <unordered_set>

#include "form/form_grammar.h"
#include "util/fresh_names.h"
#include "util/messages.h"

namespace vanto::ParseForm {

namespace {

/// The names of the placeholders made so far in the run.
std::unordered_set<Ident>& placeholders() {
  static std::unordered_set<Ident> made;
  return made;
}

}  // namespace

Form placeholder() {
  const Ident name = "unparsableFormula";
  // The empty set marks the first call, which takes the plain name. Each name must go into the set
  // before it is handed out, or `is_placeholder` would not know it.
  const Ident made = placeholders().empty() ? name : Util::fresh_name(name);
  placeholders().insert(made);
  return Form::var(made);
}

bool is_placeholder(Ident name) { return placeholders().contains(name); }

std::optional<Form> try_parse_formula(std::string_view text, Notation notation,
                                      const Util::Locate& locate) {
  // A failure of the lexer does not say where it stopped, so its warning names where the text
  // begins.
  Util::Voice& voice = Util::voice();
  try {
    const auto result = FormGrammar::parse(text, notation);
    if (const Form* f = std::get_if<Form>(&result)) return *f;
    // The text was read, but as something other than a formula, such as a type after a leading
    // colon.
    voice.warn(locate, 0, "Expected a formula while parsing '{}'.", Util::Quote(text));
  } catch (const SyntaxError& error) {
    voice.warn(locate, error.offset, "Syntax error while parsing formula '{}'", Util::Quote(text));
  } catch (const Failure& failure) {
    voice.warn(locate, 0, "{} while parsing formula '{}'.", Util::Quote(failure.message()),
               Util::Quote(text));
  }
  return std::nullopt;
}

Form parse_formula(std::string_view text, const Util::Locate& locate) {
  const auto f = try_parse_formula(text, Notation::Vanto, locate);
  return f ? *f : placeholder();
}

Type parse_type(std::string_view text, const Util::Locate& locate) {
  try {
    // The colon makes the grammar read a type, so the result can be taken out as one. A
    // `SyntaxError` is not caught here and reaches the caller.
    return std::get<Type>(FormGrammar::parse(fmt::format(":{}", text), Notation::Vanto));
  } catch (const Failure& failure) {
    Util::voice().warn(locate, 0, "{} while parsing '{}'.", Util::Quote(failure.message()),
                       Util::Quote(text));
    return Type::app(TypeUnit);
  }
}

Forms parse_formula_list(std::string_view text, const Util::Locate& locate) {
  Util::Voice& voice = Util::voice();
  try {
    // The result is dropped, as the parse serves only to find out which message to give.
    FormGrammar::parse(text, Notation::Vanto);
    voice.warn(locate, 0, "Expected a formula list while parsing '{}'.", Util::Quote(text));
  } catch (const Failure& failure) {
    voice.warn(locate, 0, "{} while parsing formula list '{}'.", Util::Quote(failure.message()),
               Util::Quote(text));
  }
  return {};
}

void parse_error(std::string_view text, std::size_t offset, const Util::Place& place,
                 const Util::Words& heading) {
  // The offset may be at most the length of the text, or `insert` throws. For `p & & q` and offset
  // 4 the text becomes `p &  <*> & q`.
  const std::string marked = std::string(text).insert(offset, " <*> ");
  Util::voice().amsg(
      Util::placed(place, "{}\n{}", heading, Util::Quote::around(marked, offset)).str() + "\n");
  throw SyntaxError(offset);
}

}  // namespace vanto::ParseForm
