#include "specs/parse_spec.h"

#include "specs/lex_spec.h"
#include "util/debug.h"
#include "util/messages.h"

namespace vanto::ParseSpec {
namespace {

constexpr auto debug_id = Debug::register_debug_module("ParseSpec");

/// The items, or a failure after one message about the comment: the warning of `parse_specs` if
/// it gave one, and else `complaint`. The failure says what was refused.
std::vector<Specs::Spec> one_item(const std::string& text, const Util::Locate& locate,
                                  const auto& is_wanted, const Util::Words& complaint,
                                  const std::string& refused) {
  Util::Voice& voice = Util::voice();
  const int warnings = voice.warnings();
  std::vector<Specs::Spec> items = parse_specs(text, locate);
  if (items.size() == 1 && is_wanted(items[0])) return items;
  if (voice.warnings() != warnings) throw Failure(refused);
  voice.fail(Util::placed(Util::place_of(locate, 0), complaint));
}

template <class Item>
Item parse_one(const Util::Words& kind, const std::string& context, const std::string& text,
               const Util::Locate& locate) {
  const auto is_item = [](const Specs::Spec& item) { return std::holds_alternative<Item>(item); };
  const Util::Words complaint("While parsing {} '{}'\n{}", kind, Util::Quote(text),
                              Util::Quote(context));
  return std::get<Item>(one_item(text, locate, is_item, complaint, context)[0]);
}

}  // namespace

std::vector<Specs::Spec> parse_specs(const std::string& text, const Util::Locate& locate) {
  Debug::debug_lmsg(debug_id, 0, [&] { return "About to lex+parse: " + text; });
  LexSpec::Scanner scanner(text, locate);
  try {
    std::vector<Specs::Spec> items;
    YaccSpec::Grammar(scanner, items).parse();
    Debug::debug_lmsg(debug_id, 0, " -- done parsing.\n");
    return items;
  } catch (const Failure& failure) {
    Util::voice().warn(scanner.place(scanner.token_offset()), "{}, in the annotation '{}'",
                       Util::Quote(failure.message()), Util::Quote(text));
    return {};
  }
}

Specs::Spec parse_spec(const std::string& text, const Util::Locate& locate) {
  const auto any = [](const Specs::Spec&) { return true; };
  const Util::Words complaint("Expected exactly one spec while parsing {}", Util::Quote(text));
  return one_item(text, locate, any, complaint, complaint.str())[0];
}

Specs::Invariant parse_inv(const std::string& context, const std::string& text,
                           const Util::Locate& locate) {
  return parse_one<Specs::Invariant>(Util::Words("invariant"), context, text, locate);
}

Specs::Contract parse_contract(const std::string& context, const std::string& text,
                               const Util::Locate& locate) {
  return parse_one<Specs::Contract>(Util::Words("contract"), context, text, locate);
}

Specs::Modifier parse_modifier(const std::string& context, const std::string& text,
                               const Util::Locate& locate) {
  return parse_one<Specs::Modifier>(Util::Words("modifier"), context, text, locate);
}

}  // namespace vanto::ParseSpec
