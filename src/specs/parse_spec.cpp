#include "specs/parse_spec.h"

#include "specs/lex_spec.h"
#include "util/debug.h"
#include "util/format.h"
#include "util/messages.h"

namespace vanto::ParseSpec {
namespace {

constexpr auto debug_id = Debug::register_debug_module("ParseSpec");

template <class Item>
Item parse_one(const char* kind, const std::string& context, const std::string& text) {
  const std::vector<Specs::Spec> items = parse_specs(text);
  if (items.size() != 1 || !std::holds_alternative<Item>(items[0]))
    Util::fail(fmt::format("While parsing {} '{}'\n{}", kind, text, context));
  return std::get<Item>(items[0]);
}

}  // namespace

std::vector<Specs::Spec> parse_specs(const std::string& text) try {
  Debug::debug_lmsg(debug_id, 0, [&] { return "About to lex+parse: " + text; });
  LexSpec::Scanner scanner(text);
  std::vector<Specs::Spec> items;
  YaccSpec::Grammar(scanner, items).parse();
  Debug::debug_lmsg(debug_id, 0, " -- done parsing.\n");
  return items;
} catch (const Failure& failure) {
  Util::warn(failure.message() + " while parsing specification '" + text + ", returning empty.\n");
  return {};
}

Specs::Spec parse_spec(const std::string& text) {
  const std::vector<Specs::Spec> items = parse_specs(text);
  if (items.size() != 1) Util::fail("Expacted exactly one spec while parsing " + text);
  return items[0];
}

Specs::Invariant parse_inv(const std::string& context, const std::string& text) {
  return parse_one<Specs::Invariant>("invariant", context, text);
}

Specs::Contract parse_contract(const std::string& context, const std::string& text) {
  return parse_one<Specs::Contract>("contract", context, text);
}

Specs::Modifier parse_modifier(const std::string& context, const std::string& text) {
  return parse_one<Specs::Modifier>("modifier", context, text);
}

}  // namespace vanto::ParseSpec
