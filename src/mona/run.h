// Running the `mona` program and reading its answer.
#pragma once

#include <string>
#include <string_view>

#include "form/verdict.h"
#include "mona/syntax.h"

namespace vanto::Mona {

/// Has MONA decide the program. Throws `EndOfFile` if it says nothing within the time limit.
Verdict run_and_parse(int seconds, const MonaForm::Program& program);

/// Writes the program to this process's input file, runs MONA on it, and gives its output.
std::string run_mona(int seconds, const MonaForm::Program& program);

/// The meaning of the first line of an answer. On a line that is none of MONA's answers it fails,
/// and leaves the input file behind for inspection.
Verdict parse_output_valid(std::string_view line);

/// The assignments of the counter-example in a file that holds MONA's output.
std::string parse_counterexample(const std::string& file);

}  // namespace vanto::Mona
