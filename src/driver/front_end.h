// The first phases of a run: from the Java files to the Java-level tree.
#pragma once

#include <string>
#include <vector>

#include "jast/javajast.h"

namespace vanto {

/// Parses the library's and the user's files and converts them, printing what `-java` and `-jast`
/// ask for. Fails after a phase that warned, unless `-resilient` is given. A file that cannot be
/// read ends the run with status 1 under any option.
Javajast::Converted run_front_end(const std::vector<std::string>& library_files);

}  // namespace vanto
