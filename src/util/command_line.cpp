#include "util/command_line.h"

#include <algorithm>
#include <cctype>
#include <numeric>
#include <ranges>

#include "util/errors.h"
#include "util/format.h"
#include "util/messages.h"
#include "util/option_table.h"
#include "util/overloaded.h"
#include "util/settings.h"
#include "util/strings.h"

namespace vanto::CmdLine {
namespace {

[[noreturn]] void refuse(std::string_view complaint, std::string_view help) {
  Util::voice().emsg(fmt::format("{}: {}.\n{}", invocation_name, complaint, help));
  throw Exit{2};
}

[[noreturn]] void reject(std::string_view complaint) { refuse(complaint, help_listing()); }

/// The number of characters to insert, delete or replace to make `a` into `b`, ignoring case.
std::size_t edit_distance(std::string_view a, std::string_view b) {
  const auto same = [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  };
  std::vector<std::size_t> row(b.size() + 1);  // the distances from a prefix of `a`
  std::iota(row.begin(), row.end(), 0);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t replaced = diagonal + (same(a[i - 1], b[j - 1]) ? 0 : 1);
      diagonal = row[j];
      row[j] = std::min({replaced, row[j] + 1, row[j - 1] + 1});
    }
  }
  return row.back();
}

/// "a, b and c", the closest to `name` first, and at most a few of them.
std::string closest_first(std::string_view name, std::vector<std::string> known) {
  std::ranges::stable_sort(known, {}, [&](const std::string& k) { return edit_distance(name, k); });
  return Util::in_words(known, "and", "and {} more");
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
    } else if (is_help(argument)) {
      Util::voice().amsg(help_listing());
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
                   [&](Text action) { take(option, action.handle, text_for(option)); },
                   [&](Rest action) {
                     // A list left empty is a forgotten one: -usedp alone would run every prover.
                     if (!has_more())
                       reject(fmt::format("option `{}' needs an argument", option.name));
                     while (has_more()) take(option, action.handle, item_for(option));
                   },
               },
               option.action);
  }

  /// An option in the place of an argument means that the argument was forgotten.
  const std::string& text_for(const Option& option) {
    if (!has_more() || is_option(argv_[next_])) {
      reject(fmt::format("option `{}' needs an argument", option.name));
    }
    return argv_[next_++];
  }

  /// Every count of the options, of seconds, forks or rounds, is at least 0.
  int integer_for(const Option& option) {
    const std::string& text = text_for(option);
    const auto value = Util::parse_int(text);
    if (!value) reject(wrong_argument(text, option, "an integer"));
    if (*value < 0) reject(wrong_argument(text, option, "an integer of 0 or more"));
    return *value;
  }

  /// Gives `text` to the handler, which refuses a value by `InvalidArgument`.
  static void take(const Option& option, void (*handle)(std::string_view), std::string_view text) {
    try {
      handle(text);
    } catch (const InvalidArgument& expected) {
      reject(wrong_argument(text, option, expected.message()));
    }
  }

  /// The rest of the line is for the option's items, so an option there would be taken for one.
  const std::string& item_for(const Option& option) {
    const std::string& item = argv_[next_++];
    if (item.starts_with('-')) {
      reject(
          fmt::format("`{}' follows {}, but options go before {}", item, option.name, option.name));
    }
    return item;
  }

  static bool is_help(std::string_view argument) {
    return argument == "-help" || argument == "--help";
  }

  static bool is_option(std::string_view argument) {
    return find_option(argument) || is_help(argument);
  }

  static std::string wrong_argument(std::string_view text, const Option& option,
                                    std::string_view expected) {
    return fmt::format("wrong argument `{}'; option `{}' expects {}", text, option.name, expected);
  }

  const std::vector<std::string>& argv_;
  std::size_t next_ = 1;
};

/// An option that a prover does not take would be read in vain, and a value that it does not take
/// would fail in every sequent, while the run went on as if they had not been given.
void check_prover_options(const UsedProver& used, Common::OptionSpecs takes) {
  for (const auto& [name, value] : used.options) {
    const auto spec = std::ranges::find(takes, name, &Common::OptionSpec::name);
    if (spec == takes.end()) {
      reject(
          fmt::format("prover `{}' after -usedp takes no option `{}'; it takes {}", used.name, name,
                      Util::join(", ", takes, [](const Common::OptionSpec& o) { return o.name; })));
    }
    if (const auto expected = Common::wrong_value(*spec, value)) {
      reject(fmt::format("wrong value `{}' of `{}:{}' after -usedp; {} expects {}", value,
                         used.name, name, name, *expected));
    }
  }
}

/// A prover that is not known would be passed over in every sequent, and the run would go on as if
/// it had not been named.
void check_provers(const std::vector<KnownProver>& known) {
  const auto find = [&](std::string_view option, const std::string& name) {
    const auto found = std::ranges::find(known, name, &KnownProver::id);
    if (found != known.end()) return found;
    reject(fmt::format("unknown prover `{}' after {}; the provers are {}", name, option,
                       Util::join(", ", known, [](const KnownProver& p) { return p.id; })));
  };
  for (const UsedProver& used : std::views::reverse(used_provers))
    check_prover_options(used, find("-usedp", used.name)->options);
  for (const std::string& name : std::views::reverse(excluded_provers)) find("-excludedp", name);
}

/// Says which options this run does not read because they serve only the shape analysis. It is a
/// note, not a counted warning: what such an option asks for bears on no verdict.
void check_fenwa_only() {
  if (fenwa) return;
  const std::pair<bool, std::string_view> options[] = {
      {!cache_file.empty(), "-cachefile"},
      {store_cache, "-storecache"},
      {!excluded_provers.empty(), "-excludedp"},
      {!caching, "-nocaching"},
  };
  for (const auto& [given, name] : options) {
    if (given)
      Util::voice().amsg(
          fmt::format("Note: {} applies only to -fenwa; this run ignores it.\n", name));
  }
}

}  // namespace

void process(const std::vector<std::string>& argv, const Vocabulary& known) {
  invocation_name = argv.empty() ? "vanto" : argv.front();
  ArgumentReader(argv).read_all();
  check_provers(known.provers);
  check_fenwa_only();
  check_soundness();
}

void refuse_unknown(const UnknownName& unknown) {
  const std::string named = unknown.owner.empty()
                                ? std::string(unknown.name)
                                : fmt::format("{}.{}", unknown.owner, unknown.name);
  const std::string of_owner = unknown.owner.empty() ? "" : fmt::format(" of {}", unknown.owner);
  const std::string known =
      unknown.known.empty()
          ? fmt::format("{} has no {}", unknown.owner.empty() ? "the program" : unknown.owner,
                        unknown.kinds)
          : fmt::format("the {}{} are {}", unknown.kinds, of_owner,
                        closest_first(unknown.name, unknown.known));
  // The option is right and only its value wrong, so the listing of the options would not help.
  refuse(fmt::format("unknown {} `{}' after {}; {}", unknown.kind, named, unknown.option, known),
         "");
}

void check_soundness() {
  const std::pair<bool, std::string_view> shortcuts[] = {
      {unroll, "bounded loop unrolling"},
      {simp_call, "simplified call site frame conditions"},
      {!ignore_asserts.empty() || !prove_only_asserts.empty(), "assertion ignoring"},
  };
  Util::Voice& voice = Util::voice();
  unsound = false;
  for (const auto& [in_use, name] : shortcuts) {
    if (!in_use) continue;
    voice.msg(fmt::format("(!) Unsound option turned on: '{}'\n", name));
    unsound = true;
  }
  if (unsound) voice.announce_unsound();
}

}  // namespace vanto::CmdLine
