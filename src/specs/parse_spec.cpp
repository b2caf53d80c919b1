/*
 * Parses the text of specification comments into items and reports bad input as warnings.
 * `parse_specs` runs the scanner and the grammar and turns their failures into a warning and an
 * empty list. The other entry points go through `one_item`, which insists on a single item of the
 * wanted kind. Where that fails, `parse_inv` and `parse_contract` return placeholders so that
 * their callers can go on, while `parse_spec` and `parse_modifier` return nothing.
 */
#include "specs/parse_spec.h"

#include "form/parse_form.h"
#include "specs/lex_spec.h"
#include "util/debug.h"
#include "util/messages.h"

namespace vanto::ParseSpec {
namespace {

constexpr auto debug_id = Debug::register_debug_module("ParseSpec");

/// The one item of the comment, or nothing after one message about it: the warning of
/// `parse_specs` if it gave one, and else `complaint`.
std::optional<Specs::Spec> one_item(const std::string& text, const Util::Locate& locate,
                                    const auto& is_wanted, const Util::Words& complaint) {
  Util::Voice& voice = Util::voice();
  // The count must be taken before parsing. If it is 2 here and a syntax error raises it to 3, the
  // complaint is suppressed; if the text parses quietly into two items, it is still 2 and the
  // complaint is given.
  const int warnings = voice.warnings();
  std::vector<Specs::Spec> items = parse_specs(text, locate);
  if (items.size() == 1 && is_wanted(items[0])) return items[0];
  if (voice.warnings() == warnings) voice.warn(Util::place_of(locate, 0), complaint);
  return std::nullopt;
}

// `Item` is one of the alternatives of `Specs::Spec`. `context` appears only in the complaint. The
// `std::get` below cannot throw, because `is_item` has already checked the alternative.
template <class Item>
std::optional<Item> parse_one(const Util::Words& kind, const std::string& context,
                              const std::string& text, const Util::Locate& locate) {
  const auto is_item = [](const Specs::Spec& item) { return std::holds_alternative<Item>(item); };
  const Util::Words complaint("While parsing {} '{}'\n{}", kind, Util::Quote(text),
                              Util::Quote(context));
  const auto item = one_item(text, locate, is_item, complaint);
  return item ? std::optional(std::get<Item>(*item)) : std::nullopt;
}

/// What stands for a formula of the comment that was left out.
Specs::Written left_out(const Util::Locate& locate) {
  return {ParseForm::placeholder(), Util::place_of(locate, 0)};
}

}  // namespace

std::vector<Specs::Spec> parse_specs(const std::string& text, const Util::Locate& locate) {
  Debug::debug_lmsg(debug_id, 0, [&] { return "About to lex+parse: " + text; });
  // Declared outside the `try` block because the handlers ask the scanner where it stopped.
  LexSpec::Scanner scanner(text, locate);
  try {
    // Items read before an error are lost with this vector, so a comment is taken as a whole or
    // not at all.
    std::vector<Specs::Spec> items;
    YaccSpec::Grammar(scanner, items).parse();
    Debug::debug_lmsg(debug_id, 0, " -- done parsing.\n");
    return items;
  } catch (const Failure& failure) {
    Util::voice().warn(scanner.place(scanner.token_offset()), "{}, in the annotation '{}'",
                       Util::Quote(failure.message()), Util::Quote(text));
  } catch (const SyntaxError&) {
    // The report of the grammar has marked the place.
    Util::voice().warn(scanner.place(scanner.token_offset()),
                       "Syntax error while parsing specification '{}'", Util::Quote(text));
  }
  return {};
}

// Accepts an item of any kind, so only the number of items can be wrong.
std::optional<Specs::Spec> parse_spec(const std::string& text, const Util::Locate& locate) {
  const auto any = [](const Specs::Spec&) { return true; };
  return one_item(text, locate, any,
                  Util::Words("Expected exactly one spec while parsing {}", Util::Quote(text)));
}

Specs::Invariant parse_inv(const std::string& context, const std::string& text,
                           const Util::Locate& locate) {
  const auto invariant =
      parse_one<Specs::Invariant>(Util::Words("invariant"), context, text, locate);
  // The caller gets an invariant in either case; after a failure it holds the placeholder, located
  // at the start of the text.
  return invariant ? *invariant : Specs::Invariant{left_out(locate)};
}

Specs::Contract parse_contract(const std::string& context, const std::string& text,
                               const Util::Locate& locate) {
  if (auto contract = parse_one<Specs::Contract>(Util::Words("contract"), context, text, locate))
    return *std::move(contract);
  // Two placeholders, so that the precondition does not prove the postcondition.
  Specs::Contract left{.precondition = left_out(locate)};
  left.postcondition = left_out(locate);
  return left;
}

std::optional<Specs::Modifier> parse_modifier(const std::string& context, const std::string& text,
                                              const Util::Locate& locate) {
  return parse_one<Specs::Modifier>(Util::Words("modifier"), context, text, locate);
}

}  // namespace vanto::ParseSpec
