// What the program says about itself when it starts.
#pragma once

namespace vanto {

/// The first line of every run.
void greet();

/// Prints the version and the name in verbose mode, and a dragon in debug mode.
void print_info();

}  // namespace vanto
