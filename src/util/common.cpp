#include "util/common.h"

#include <fmt/core.h>

#include "util/errors.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::Common {

bool task_is_empty(const Task& task) {
  return task.lemmas.empty() && task.methods.empty() && task.classes.empty();
}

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

bool flag_positive(const Options& options, std::string_view name) {
  const auto found = options.find(name);
  return found != options.end() && found->second != "no";
}

const std::string& get_option(const Options& options, std::string_view name) {
  const auto found = options.find(name);
  if (found == options.end()) throw NotFound();
  return found->second;
}

int int_option(const Options& options, std::string_view name) {
  return Util::int_of_string(get_option(options, name));
}

std::string string_of_options(const Options& options) {
  return Util::join(":", Util::reversed(options),
                    [](const auto& item) { return item.first + "=" + item.second; });
}

void set_pad(std::string_view text) { pad = text; }

}  // namespace vanto::Common
