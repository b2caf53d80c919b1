/*
 * Runs MONA on a program and turns its answer into a verdict. `run_and_parse` prints the program
 * to an input file, waits for the output, and judges its first line that is not empty. The input
 * file is shared by the runs of one process through `input_file`, so the output has to be read as
 * the answer to the latest program written.
 */
#include "mona/run.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sstream>

#include "mona/printer.h"
#include "util/debug.h"
#include "util/files.h"
#include "util/format.h"
#include "util/process.h"
#include "util/scratch_files.h"
#include "util/strings.h"

namespace vanto::Mona {
namespace {

constexpr auto debug_id = Debug::register_debug_module("Mona");

/// The file that each run overwrites. A forked copy of the verifier makes its own, or else MONA
/// could answer one process about the program of another.
struct InputFile {
  pid_t owner = 0;
  std::optional<Util::TemporaryFile> file;
};

InputFile input_file;

const Util::TemporaryFile& current_infile() {
  // No process here has the id 0, so the initial state matches no owner. The first call therefore
  // creates a file, as does the first call after a fork or after `make_new_infile`.
  if (input_file.owner != getpid()) input_file = {getpid(), Util::new_temporary_file("in.mona")};
  return *input_file.file;
}

/// The next run writes to another file.
void make_new_infile() { input_file = {}; }

std::string_view first_nonempty_line(std::string_view output) {
  if (output.empty()) throw EndOfFile();
  // On output of newlines alone the search gives `npos`; the minimum cuts that to the size, which
  // `remove_prefix` must not exceed, and the line is empty.
  output.remove_prefix(std::min(output.find_first_not_of('\n'), output.size()));
  return Util::first_line(output);
}

void report_model_size(std::string_view line) {
  constexpr std::string_view lead = "counter-example of least length (";
  const std::size_t at = line.find(lead);
  if (at == line.npos) return;
  // From `counter-example of least length (3)` this leaves `3)`, and the message then cuts at the
  // parenthesis.
  line.remove_prefix(at + lead.size());
  Debug::msg(
      [&] { return fmt::format("size of counter-model: {}\n", line.substr(0, line.find(')'))); });
}

}  // namespace

Verdict run_and_parse(int seconds, const MonaForm::Program& program) {
  Debug::debug_lmsg(debug_id, 4, "Running MONA executable...\n");
  // `line` is a view into this string, so the string has to live until the verdict and the model
  // size have been read.
  const std::string output = run_mona(seconds, program);
  Debug::debug_lmsg(debug_id, 4, "MONA terminated, parsing output...");
  const std::string_view line = first_nonempty_line(output);
  const Verdict verdict = parse_output_valid(line);
  Debug::debug_lmsg(debug_id, 4, "Parsed MONA output.\n");
  if (verdict == Verdict::Invalid) report_model_size(line);
  return verdict;
}

std::string run_mona(int seconds, const MonaForm::Program& program) {
  const Util::TemporaryFile& file = current_infile();
  // The whole text is built before the file is touched, so an exception while printing leaves the
  // file as it was.
  std::ostringstream text;
  MonaPrint::print_prog(text, program);
  // A program without formulas is valid, so half a file must never be run: a failed write throws.
  file.write(text.str());
  return Util::run_with_timeout({.program = "mona",
                                 .arguments = {"-q", file.name()},
                                 .errors = Util::Sink::verbose_only(),
                                 .runs_in = file,
                                 .seconds = seconds})
      .output;
}

Verdict parse_output_valid(std::string_view line) {
  if (Util::is_answer(line, {"Formula is valid"})) return Verdict::Valid;
  // A counter-example comes with its length.
  if (Util::is_answer(line, {"Formula is unsatisfiable"}) || line.starts_with("A counter-example"))
    return Verdict::Invalid;
  // Running out of memory says nothing about the formula, so it is reported and gives `Unknown`
  // instead of failing.
  if (Util::is_answer(line, {"*** out of memory, execution aborted ***"})) {
    Util::report_run_without_answer("mona", std::strerror(ENOMEM));
    return Verdict::Unknown;
  }
  // This has to come before `fail`, which does not return. The next run then makes a new file and
  // does not overwrite the program that caused the error.
  make_new_infile();
  Util::voice().fail("Error when calling MONA: {}", Util::Quote(line));
}

std::string parse_counterexample(const std::string& file) {
  const std::string output = Util::read_file(file);
  if (!output.starts_with("A counter-example of least length"))
    return "\nFailed to retrieve a counterexample.\n";
  const std::vector<std::string> lines = Util::split_by("\n", output);
  std::string text;
  // The search starts below the heading and takes the first unbroken block of lines with `=`. The
  // first other line after it ends the reading; without any such block the result is empty.
  for (auto line = lines.begin() + 1; line != lines.end(); ++line) {
    if (Util::substring("=", *line)) {
      if (text.empty()) text = *line + "\n";
      text += *line + ", ";
    } else if (!text.empty()) {
      return text + "\n";
    }
  }
  return text;
}

}  // namespace vanto::Mona
