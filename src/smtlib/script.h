// Today's solvers read SMT-LIB 2 only. This layer reads one of our SMT-LIB 1.2 benchmarks and
// writes the same problem as an SMT-LIB 2 script.
//
// It is also the last guard before a solver: it never guesses, and refuses whatever it does not
// fully understand, since that is a construct which the translation failed to remove.
#pragma once

#include <string>
#include <string_view>

namespace vanto::SmtScript {

/// A script whose only output is the answer to one `(check-sat)`. Every symbol and sort gets a
/// prefix, so none clashes with a solver's own. Division and remainder truncate towards zero.
/// Throws `Failure` to refuse.
std::string script_of_benchmark(std::string_view benchmark);

}  // namespace vanto::SmtScript
