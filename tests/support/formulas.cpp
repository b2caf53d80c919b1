/*
 * Turns the text in a test into formulas, types and sequents, and prints such values back in
 * readable form when an assertion fails. Text that does not parse raises std::invalid_argument
 * with the text in its message, so the test stops there.
 */
#include "support/formulas.h"

#include <ostream>
#include <stdexcept>

#include "form/match.h"
#include "form/parse_form.h"
#include "form/print_form.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto {
namespace test {
namespace {

[[noreturn]] void unparsable(std::string_view text) {
  throw std::invalid_argument("the test's text does not parse: " + std::string(text));
}

}  // namespace

Form formula(std::string_view text) {
  if (const auto f = ParseForm::try_parse_formula(text)) return *f;
  unparsable(text);
}

Forms formulas(const std::vector<std::string_view>& texts) { return Util::map(texts, formula); }

// A type that does not parse shows itself by a warning, so a voice of its own counts the warnings
// of this call.
Type type(std::string_view text) {
  Util::Voice voice;
  const Type t = ParseForm::parse_type(text);
  if (voice.warnings() > 0) unparsable(text);
  return t;
}

// Text without a top-level ==> is a goal without assumptions. A premise [| a; b |] is split into a
// and b, while a & b stays one assumption.
Sequent sequent(std::string_view text) {
  const Form f = formula(text);
  Form premise, goal;
  if (!match(f, op(MetaImpl, &premise, &goal))) return {{}, f};
  return {premise.op() == MetaAnd ? premise.args() : Forms{premise}, goal};
}

Sequent sequent(const std::vector<std::string_view>& assumptions, std::string_view goal) {
  return {formulas(assumptions), formula(goal)};
}

}  // namespace test

// GoogleTest finds these overloads through the namespace of the argument's type, so they belong in
// vanto, not in vanto::test.
void PrintTo(Ident name, std::ostream* out) { *out << name.str(); }

void PrintTo(Type t, std::ostream* out) { *out << PrintForm::wr_type(t); }

void PrintTo(const TypedIdent& v, std::ostream* out) { *out << PrintForm::wr_binding(v); }

void PrintTo(Form f, std::ostream* out) { *out << PrintForm::wr_form(f); }

void PrintTo(const Sequent& s, std::ostream* out) {
  const auto& [assumptions, goal] = s;
  *out << PrintForm::wr_form_list("; ", assumptions) << " ==> " << PrintForm::wr_form(goal);
}

}  // namespace vanto
