/*
 * Decides what a task selects, formats source positions, and turns option text into maps that are
 * then read by name. Option text passes through `split_equal` into a map, and `flag_positive`,
 * `get_option` and `int_option` look names up in it through `find_option`. That function also
 * enforces the list of the innermost live `ReadingOnly`, which is shared by the whole process
 * through `reading_only`.
 */
#include "util/common.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cmath>

#include "util/errors.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::Common {

bool task_is_empty(const Task& task) {
  return task.lemmas.empty() && task.methods.empty() && task.classes.empty();
}

// Naming a class covers its methods, so List.add is relevant when `classes` holds List. An empty
// task matches nothing here unless `all_methods` is set.
bool method_is_relevant(const Member& method, const Task& task) {
  return all_methods || Util::contains(task.methods, method) ||
         class_is_relevant(method.class_name, task);
}

bool class_is_relevant(std::string_view class_name, const Task& task) {
  return Util::contains(task.classes, class_name);
}

SourcePos unknown_pos() { return {"UnknownClass", "UnknownMethod"}; }

std::string string_of_pos(const SourcePos& pos) {
  return fmt::format("[{}.{}, {}]", pos.class_name, pos.method_name, pos.place);
}

std::string identlike_pos(const SourcePos& pos) {
  const std::string method = pos.class_name + "_" + pos.method_name;
  return pos.place.empty() ? method : method + "_" + pos.place;
}

Options options_of_string(std::string_view text) {
  Options options;
  for (const std::string& item : Util::split_by(":", text)) split_equal(options, item);
  return options;
}

void split_equal(Options& options, std::string_view item) {
  const std::vector<std::string> parts = Util::split_by("=", item);
  // A second "=" makes three parts, as in "a=b=c", and is refused, so a value cannot contain one.
  if (parts.empty() || parts.size() > 2) throw Failure("expected : opt or opt=value");
  options[parts[0]] = parts.size() == 2 ? parts[1] : "";
}

Options options_of_list(const std::vector<std::pair<std::string, std::string>>& pairs) {
  Options options;
  for (const auto& [name, value] : pairs) options[name] = value;
  return options;
}

Options merge_opts(Options base, const Options& overrides) {
  for (const auto& [name, value] : overrides) base[name] = value;
  return base;
}

namespace {

/// The options that the reader at work takes; null when no reader has said.
const OptionSpecs* reading_only = nullptr;

const std::string* find_option(const Options& options, std::string_view name) {
  // Tested before the look-up, so an unlisted name fails even when the map lacks it.
  if (reading_only &&
      std::ranges::find(*reading_only, name, &OptionSpec::name) == reading_only->end())
    throw Failure(fmt::format("option {} is read, but its prover does not list it", name));
  const auto found = options.find(name);
  return found == options.end() ? nullptr : &found->second;
}

bool is_seconds(std::string_view text) {
  double seconds = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
  // The test of `end` refuses "30s", and `isfinite` refuses "inf" and "nan", which `from_chars`
  // reads as numbers.
  return error == std::errc() && end == text.data() + text.size() && std::isfinite(seconds) &&
         seconds >= 0;
}

bool takes(const OptionSpec& spec, std::string_view value) {
  switch (spec.value) {
    case OptionValue::Flag: return value.empty() || value == "yes" || value == "no";
    // Text that does not parse becomes -1 and so fails the same test as a negative number.
    case OptionValue::Count: return Util::parse_int(value).value_or(-1) >= 0;
    case OptionValue::Bytes: return Util::parse_integer(value).value_or(-1) >= 0;
    case OptionValue::Seconds: return is_seconds(value);
    case OptionValue::Text:
      return spec.choices.empty() || std::ranges::find(spec.choices, value) != spec.choices.end();
  }
  return false;
}

std::string expected(const OptionSpec& spec) {
  switch (spec.value) {
    case OptionValue::Flag: return "no value, yes or no";
    case OptionValue::Count:
    case OptionValue::Bytes: return "an integer of 0 or more";
    case OptionValue::Seconds: return "a number of seconds, 0 or more";
    case OptionValue::Text:
      return "one of " + Util::join(", ", spec.choices, [](std::string_view c) { return c; });
  }
  return "";
}

}  // namespace

std::optional<std::string> wrong_value(const OptionSpec& spec, std::string_view value) {
  if (takes(spec, value)) return std::nullopt;
  return expected(spec);
}

// `previous_` is initialised first, so the address of `specs_` is stored before that member has
// its value; nothing reads through it until the constructor is done. Keeping the old pointer lets
// instances nest, provided that they end in reverse order.
ReadingOnly::ReadingOnly(OptionSpecs specs)
    : previous_(std::exchange(reading_only, &specs_)), specs_(specs) {}

ReadingOnly::~ReadingOnly() { reading_only = previous_; }

bool flag_positive(const Options& options, std::string_view name) {
  const std::string* found = find_option(options, name);
  // An option given without a value has empty text and so counts as set, as does "0".
  return found && *found != "no";
}

// The reference points into `options` and is valid only as long as that entry.
const std::string& get_option(const Options& options, std::string_view name) {
  const std::string* found = find_option(options, name);
  if (!found) throw NotFound();
  return *found;
}

int int_option(const Options& options, std::string_view name) {
  return Util::int_of_string(get_option(options, name));
}

// An empty value keeps its "=": the options a=1 and b without a value give "b=:a=1".
std::string string_of_options(const Options& options) {
  return Util::join(":", Util::reversed(options),
                    [](const auto& item) { return item.first + "=" + item.second; });
}

void set_pad(std::string_view text) { pad = text; }

}  // namespace vanto::Common
