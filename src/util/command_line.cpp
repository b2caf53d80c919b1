#include "util/command_line.h"

#include <fmt/core.h>

#include "util/messages.h"
#include "util/option_table.h"
#include "util/overloaded.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vanto::CmdLine {
namespace {

[[noreturn]] void reject(std::string_view complaint) {
  Util::emsg(fmt::format("{}: {}.\n{}", invocation_name, complaint, help_listing()));
  throw Exit{2};
}

class ArgumentReader {
 public:
  explicit ArgumentReader(const std::vector<std::string>& argv) : argv_(argv) {}

  void read_all() {
    while (has_more()) read(argv_[next_++]);
  }

 private:
  bool has_more() const { return next_ < argv_.size(); }

  void read(const std::string& argument) {
    if (!argument.starts_with('-')) {
      java_files.insert(java_files.begin(), argument);
    } else if (const Option* option = find_option(argument)) {
      apply(*option);
    } else if (argument == "-help" || argument == "--help") {
      Util::amsg(help_listing());
      throw Exit{0};
    } else {
      reject(fmt::format("unknown option `{}'", argument));
    }
  }

  void apply(const Option& option) {
    std::visit(Overloaded{
                   [](On flag) { *flag.cell = true; },
                   [](Off flag) { *flag.cell = false; },
                   [](Call action) { action.handle(); },
                   [&](Integer action) { action.handle(integer_for(option)); },
                   [&](Text action) { action.handle(text_for(option)); },
                   [&](Rest action) {
                     while (has_more()) action.handle(text_for(option));
                   },
               },
               option.action);
  }

  const std::string& text_for(const Option& option) {
    if (!has_more()) reject(fmt::format("option `{}' needs an argument", option.name));
    return argv_[next_++];
  }

  int integer_for(const Option& option) {
    const std::string& text = text_for(option);
    if (const auto value = Util::parse_int(text)) return *value;
    reject(fmt::format("wrong argument `{}'; option `{}' expects an integer", text, option.name));
  }

  const std::vector<std::string>& argv_;
  std::size_t next_ = 1;
};

}  // namespace

void process(const std::vector<std::string>& argv) {
  invocation_name = argv.empty() ? "vanto" : argv.front();
  ArgumentReader(argv).read_all();
  check_soundness();
}

void check_soundness() {
  const std::pair<bool, std::string_view> shortcuts[] = {
      {unroll, "bounded loop unrolling"},
      {simp_call, "simplified call site frame conditions"},
      {!ignore_asserts.empty() || !prove_only_asserts.empty(), "assertion ignoring"},
  };
  unsound = false;
  for (const auto& [in_use, name] : shortcuts) {
    if (!in_use) continue;
    Util::msg(fmt::format("(!) Unsound option turned on: '{}'\n", name));
    unsound = true;
  }
  if (unsound) Util::announce_unsound();
}

}  // namespace vanto::CmdLine
