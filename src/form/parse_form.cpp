#include "form/parse_form.h"

#include <fmt/core.h>

#include <utility>

#include "form/form_grammar.h"
#include "util/fresh_names.h"
#include "util/messages.h"

namespace vanto::ParseForm {
namespace {

Form placeholder() {
  static bool used_before = false;
  const Ident name = "unparsableFormula";
  return Form::var(std::exchange(used_before, true) ? Util::fresh_name(name) : name);
}

}  // namespace

std::optional<Form> try_parse_formula(std::string_view text, Notation notation) {
  try {
    const auto result = FormGrammar::parse(text, notation);
    if (const Form* f = std::get_if<Form>(&result)) return *f;
    Util::warn(fmt::format("Expected a formula while parsing '{}'.", text));
  } catch (const SyntaxError&) {
    Util::warn(fmt::format("Syntax error while parsing formula '{}'", text));
  } catch (const Failure& failure) {
    Util::warn(fmt::format("{} while parsing formula '{}'.", failure.message(), text));
  }
  return std::nullopt;
}

Form parse_formula(std::string_view text) {
  const auto f = try_parse_formula(text);
  return f ? *f : placeholder();
}

Type parse_type(std::string_view text) {
  try {
    return std::get<Type>(FormGrammar::parse(fmt::format(":{}", text), Notation::Vanto));
  } catch (const Failure& failure) {
    Util::warn(fmt::format("{} while parsing '{}'.", failure.message(), text));
    return Type::app(TypeUnit);
  }
}

Forms parse_formula_list(std::string_view text) {
  try {
    FormGrammar::parse(text, Notation::Vanto);
    Util::warn(fmt::format("Expected a formula list while parsing '{}'.", text));
  } catch (const Failure& failure) {
    Util::warn(fmt::format("{} while parsing formula list '{}'.", failure.message(), text));
  }
  return {};
}

void parse_error(std::string_view text, std::size_t offset) {
  Util::amsg("Parse error:\n" + std::string(text).insert(offset, " <*> ") + "\n");
  throw SyntaxError();
}

}  // namespace vanto::ParseForm
