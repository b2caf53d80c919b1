#include "decision/coq_module.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "util/errors.h"
#include "util/files.h"
#include "util/format.h"
#include "util/messages.h"
#include "util/strings.h"

namespace vanto::Coq {
namespace {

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

/// The last line of `text` that holds more than blanks.
std::string_view last_line(std::string_view text) {
  const std::string_view rest = Util::right_trim(text);
  return rest.substr(rest.find_last_of('\n') + 1);
}

}  // namespace

std::optional<Util::Words> checker_refusal(const Util::RunResult& answer) {
  if (answer.missing()) return Util::Words("coqchk is not on the search path");
  if (answer.timed_out()) return Util::Words("it ran out of time");
  if (!answer.exited()) return Util::Words("it did not end normally");
  if (answer.code != 0) {
    const std::string_view line = last_line(answer.errors.empty() ? answer.output : answer.errors);
    return Util::Words("it says \"{}\"", Util::Quote(line));
  }
  return summary_refusal(answer.errors);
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
    bytes_ = Util::read_file(path);
    lemma_suffix_ = fmt::format("_{:016x}", std::hash<std::string_view>()(*bytes_));
    verdict_.emplace();
  } catch (const SystemError& error) {
    Util::voice().msg("The hints of the last run are left out: " + error.message() + "\n");
  }
}

bool ProvenModule::accepted(int seconds) {
  if (!bytes_) return false;
  if (verdict_->value() == Unchecked) {
    const Util::PrivateDirectory directory("coqchk_");
    place_in(directory);
    const std::optional<Util::Words> refusal = checker_refusal(run_coq(
        {.program = "coqchk",
         .arguments = {"-silent", "-o", "-Q", Util::lib_name(""), "", "-norec", name_},
         .output = Util::Sink::capture(),
         .errors = Util::Sink::capture(),
         .runs_in = directory,
         .seconds = seconds}));
    verdict_->set_first(refusal ? Refused : Proved);
    if (refusal) {
      Util::voice().msg(fmt::format(
          "Coq's checker does not prove {}.vo in Coq's own logic, so no hint of it is used: {}.\n",
          name_, *refusal));
    }
  }
  return verdict_->value() == Proved;
}

void ProvenModule::place_in(const Util::PrivateDirectory& directory) const {
  directory.new_file(name_ + ".vo").write(*bytes_);
}

}  // namespace vanto::Coq
