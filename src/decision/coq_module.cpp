#include "decision/coq_module.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "util/errors.h"
#include "util/files.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto::Coq {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

enum Verdict : std::uint64_t { Unchecked = 0, Proved, Refused };

/// A section of the checker's summary of the context: "* title: value", or "* title:" and the
/// entries indented below it.
struct Section {
  std::string title;
  std::string value;
  std::vector<std::string> entries;
};

/// The sections of the summary that follows the heading, or none if anything else stands there.
std::optional<std::vector<Section>> sections_of(std::string_view summary) {
  std::vector<std::string> lines = Util::split_by("\n", summary);
  const auto blank = [](std::string_view line) { return Util::trim(line).empty(); };
  std::erase_if(lines, blank);
  if (lines.size() < 2 || lines[0] != "CONTEXT SUMMARY" || lines[1] != "===============")
    return std::nullopt;
  std::vector<Section> sections;
  for (auto line = lines.begin() + 2; line != lines.end(); ++line) {
    if (line->starts_with("    ") && !sections.empty() && sections.back().value.empty()) {
      sections.back().entries.emplace_back(Util::trim(*line));
      continue;
    }
    const std::size_t colon = line->find(':');
    if (!line->starts_with("* ") || colon == std::string::npos) return std::nullopt;
    sections.push_back({.title = line->substr(2, colon - 2),
                        .value = std::string(Util::trim(line->substr(colon + 1))),
                        .entries = {}});
  }
  return sections;
}

/// What the checker's summary says of a module that Coq's own logic proves, section by section:
/// the value of each, or, for the axioms, whose use each lemma's assumptions tell, nothing.
struct Expected {
  std::string_view title;
  std::optional<std::string_view> value;
};
constexpr std::array<Expected, 5> sound_summary{{
    {"Theory", "Set is predicative"},
    {"Axioms", std::nullopt},
    {"Constants/Inductives relying on type-in-type", "<none>"},
    {"Constants/Inductives relying on unsafe (co)fixpoints", "<none>"},
    {"Inductives whose positivity is assumed", "<none>"},
}};

std::optional<Util::Words> summary_refusal(std::string_view summary) {
  const auto sections = sections_of(summary);
  const auto unread = [&] {
    return Util::Words(
        "its summary of what the module rests on is not one that Vanto reads: \"{}\"",
        Util::Quote(Util::trim(summary)));
  };
  if (!sections || sections->size() != sound_summary.size()) return unread();
  for (std::size_t i = 0; i < sound_summary.size(); ++i) {
    const Section& section = (*sections)[i];
    const Expected& expected = sound_summary[i];
    if (section.title != expected.title) return unread();
    if (!expected.value) {
      if (!section.value.empty() && section.value != "<none>") return unread();
    } else if (section.value != *expected.value || !section.entries.empty()) {
      const std::string found =
          section.value.empty() ? Util::join(", ", section.entries) : section.value;
      return Util::Words("it says \"{}\"", Util::Quote(section.title + ": " + found));
    }
  }
  return std::nullopt;
}

/// Whether the run trusts the library of this logical name without a check: one of Coq's standard
/// library, whose root is `Coq`, or one of lib/, which Vanto's build compiled.
bool is_trusted_library(std::string name) {
  if (name.starts_with("Coq.")) return true;
  std::ranges::replace(name, '.', '/');
  return Util::file_exists(Util::lib_name(name + ".vo"));
}

/// The summary of the context with which the checker's answer ends, after the trace of what it
/// checked where it gives one.
std::string_view summary_in(std::string_view errors) {
  const std::size_t summary = errors.rfind("CONTEXT SUMMARY\n");
  return summary == std::string_view::npos ? errors : errors.substr(summary);
}

/// The files of the plugins of Coq's distribution, in the folders of `plugins` in its core library,
/// which the answer of `coqc -config` names; nothing where it names none.
std::optional<std::set<std::string>> own_plugins(std::string_view configuration) {
  constexpr std::string_view core_library = "COQCORELIB=";
  for (const std::string& line : Util::split_by("\n", configuration)) {
    if (!line.starts_with(core_library)) continue;
    std::set<std::string> files;
    std::error_code error;
    for (const auto& folder :
         fs::directory_iterator(fs::path(line.substr(core_library.size())) / "plugins", error)) {
      if (!folder.is_directory()) continue;
      for (const auto& file : fs::directory_iterator(folder.path(), error))
        files.insert(file.path().filename().string());
    }
    if (error) return std::nullopt;
    return files;
  }
  return std::nullopt;
}

/// The last line of `text` that holds more than blanks.
std::string_view last_line(std::string_view text) {
  const std::string_view rest = Util::right_trim(text);
  return rest.substr(rest.find_last_of('\n') + 1);
}

/// The last line that a program of Coq's said, on its standard error where it said anything there:
/// its reason for a failure.
std::string_view last_said(const Util::RunResult& answer) {
  return last_line(answer.errors.empty() ? answer.output : answer.errors);
}

}  // namespace

std::optional<std::vector<std::string>> admitted_libraries(std::string_view trace) {
  const std::vector<std::string> lines = Util::split_by("\n", trace);
  const auto list = std::ranges::find(lines, "Ordered list:");
  if (list == lines.end()) return std::nullopt;
  std::set<std::string> checked, admitted;
  for (const std::string& line : lines) {
    if (line.starts_with("Checking library: ")) checked.insert(line.substr(18));
    if (line.starts_with("Admitting library: ")) admitted.insert(line.substr(19));
  }
  std::vector<std::string> libraries;
  // The list is indented, and ends at a line of blanks.
  for (auto line = list + 1; line != lines.end() && line->starts_with("  "); ++line) {
    const std::string name(Util::trim(*line));
    if (name.empty()) break;
    if (admitted.contains(name)) {
      libraries.push_back(name);
    } else if (!checked.contains(name)) {
      return std::nullopt;
    }
  }
  return libraries;
}

std::optional<std::vector<std::string>> loaded_plugins(std::string_view answer) {
  const std::vector<std::string> lines = Util::split_by("\n", answer);
  const auto heading = std::ranges::find_if(
      lines, [](std::string_view line) { return Util::trim(line) == "Loaded ML Modules:"; });
  if (heading == lines.end()) return std::nullopt;
  std::vector<std::string> plugins;
  for (auto line = heading + 1; line != lines.end(); ++line) {
    const std::string_view entry = Util::trim(*line);
    if (entry.empty()) continue;
    if (!line->starts_with("  ")) return std::nullopt;
    // A plugin loaded by the name of its file says so after it: "(using legacy method)".
    plugins.emplace_back(entry.substr(0, entry.find(" (")));
  }
  return plugins;
}

std::optional<Util::Words> checker_refusal(const Util::RunResult& answer) {
  if (answer.missing()) return Util::Words("coqchk is not on the search path");
  if (answer.timed_out()) return Util::Words("it ran out of time");
  if (!answer.exited()) return Util::Words("it did not end normally");
  if (answer.code != 0) {
    return Util::Words("it says \"{}\"", Util::Quote(last_said(answer)));
  }
  return summary_refusal(summary_in(answer.errors));
}

Util::RunResult run_coq(Util::Invocation invocation) {
  // Coq looks for libraries and plugins in the folders that COQPATH, COQLIB, OCAMLPATH and the
  // folders of XDG name, and in ~/.local/share/coq, and coqc reads a resource file from the home.
  // A home and data folders that are no folders leave it none of these. Programs, such as the
  // prover that micromega calls, are found on the search path, which names no library.
  const char* search_path = std::getenv("PATH");
  invocation.environment = {"HOME=/dev/null", "XDG_DATA_DIRS=/dev/null"};
  if (search_path) invocation.environment.push_back(std::string("PATH=") + search_path);
  invocation.inherited = Util::Inherited::Nothing;
  return Util::run_with_timeout(invocation);
}

void ProvenModule::read(const std::string& run) {
  name_ = "already_proven_" + run;
  bytes_.reset();
  lemma_suffix_.clear();
  const std::string path = name_ + ".vo";
  if (!Util::file_exists(path)) return;
  try {
    // Read only where nobody else chose it, as the lemma file is: its hints change the verdict.
    bytes_ = Util::read_believed_file(path).text;
    lemma_suffix_ = fmt::format("_{:016x}", std::hash<std::string_view>()(*bytes_));
    verdict_.emplace();
  } catch (const SystemError& error) {
    Util::voice().warn({path}, "The hints of the last run are left out: {}.",
                       Util::Quote(error.message()));
  }
}

bool ProvenModule::accepted(int seconds) {
  if (!bytes_) return false;
  if (verdict_->value() == Unchecked) {
    const Util::PrivateDirectory directory("coqchk_");
    place_in(directory);
    std::optional<Util::Words> refusal = checker_refusal(directory, seconds);
    if (!refusal) refusal = plugin_refusal(directory, seconds);
    verdict_->set_first(refusal ? Refused : Proved);
    if (refusal) Util::voice().msg(refusal->str() + ".\n");
  }
  return verdict_->value() == Proved;
}

std::optional<Util::Words> ProvenModule::checker_refusal(const Util::PrivateDirectory& directory,
                                                         int seconds) const {
  const auto check = [&](const std::vector<std::string>& arguments) {
    return run_coq({.program = "coqchk",
                    .arguments = Util::concat(
                        std::vector<std::string>{"-o", "-Q", Util::lib_name(""), ""}, arguments),
                    .output = Util::Sink::capture(),
                    .errors = Util::Sink::capture(),
                    .runs_in = directory,
                    .seconds = seconds});
  };
  const auto refused = [&](const Util::Words& why) {
    return Util::Words(
        "Coq's checker does not prove {} in Coq's own logic, so no hint of it is used: {}",
        Util::Quote(name_ + ".vo"), why);
  };
  // Under -norec the checker admits every library on which the module rests. Coq's standard
  // library and lib/ are trusted; every other one is checked as the module is, for it may have been
  // compiled with -impredicative-set, which the module does not inherit.
  const Util::RunResult answer = check({"-norec", name_});
  if (const auto refusal = Coq::checker_refusal(answer)) return refused(*refusal);
  const auto admitted = admitted_libraries(answer.errors);
  if (!admitted) {
    return refused(
        Util::Words("its trace does not say of each library that it loaded whether it checked it"));
  }
  std::vector<std::string> others;
  std::ranges::copy_if(*admitted, std::back_inserter(others),
                       [](const std::string& name) { return !is_trusted_library(name); });
  if (others.empty()) return std::nullopt;
  std::vector<std::string> arguments{"-silent", "-norec", name_};
  for (const std::string& other : others) Util::append(arguments, std::vector{"-norec"s, other});
  const auto refusal = Coq::checker_refusal(check(arguments));
  if (!refusal) return std::nullopt;
  return refused(Util::Words("with {}, on which the module rests, {}",
                             Util::Quote(Util::join(", ", others)), *refusal));
}

std::optional<Util::Words> ProvenModule::plugin_refusal(const Util::PrivateDirectory& directory,
                                                        int seconds) const {
  const auto coqc = [&](const std::vector<std::string>& arguments) {
    return run_coq({.program = "coqc",
                    .arguments = arguments,
                    .output = Util::Sink::capture(),
                    .errors = Util::Sink::capture(),
                    .runs_in = directory,
                    .seconds = seconds});
  };
  const Util::TemporaryFile script = directory.new_file("plugins.v");
  for (const char* made : {"plugins.vo", "plugins.vok", "plugins.vos", ".plugins.aux"})
    directory.will_hold(made);
  script.write("Require " + name_ + ".\nPrint ML Modules.\n");
  const Util::RunResult answer =
      coqc({"-q", "-noglob", "-Q", Util::lib_name(""), "", script.name()});
  if (!answer.succeeded()) {
    return Util::Words("coqc does not load {}, so no hint of it is used: it says \"{}\"",
                       Util::Quote(name_ + ".vo"), Util::Quote(last_said(answer)));
  }
  const auto plugins = loaded_plugins(answer.output);
  const auto own = own_plugins(coqc({"-config"}).output);
  if (!plugins || !own) {
    return Util::Words(
        "coqc's list of the plugins that {} loads is not one that Vanto reads: \"{}\"",
        Util::Quote(name_ + ".vo"), Util::Quote(Util::trim(answer.output)));
  }
  std::vector<std::string> foreign;
  std::ranges::copy_if(*plugins, std::back_inserter(foreign), [&](const std::string& plugin) {
    return !plugin.starts_with("coq-core.plugins.") && !own->contains(plugin);
  });
  if (foreign.empty()) return std::nullopt;
  return Util::Words(
      "{} loads {}, which Coq's distribution does not hold, and a plugin may do anything in the "
      "Coq that loads it; so no hint of the module is used",
      Util::Quote(name_ + ".vo"), Util::Quote(Util::join(", ", foreign)));
}

void ProvenModule::place_in(const Util::PrivateDirectory& directory) const {
  directory.new_file(name_ + ".vo").write(*bytes_);
}

}  // namespace vanto::Coq
