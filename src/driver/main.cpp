// The entry of the verifier. The exit status is 0 if everything selected was verified, 1 if not,
// and 2 for a command line that cannot be read.
#include <cstdlib>

#include "decision/prover_table.h"
#include "driver/banner.h"
#include "driver/phase_chain.h"
#include "form/start_up.h"
#include "util/command_line.h"
#include "util/large_stack.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto {
namespace {

constexpr int fatal_error = 2;

/// The command line, in util/, cannot see the prover table, so it is told the names.
CmdLine::Vocabulary vocabulary() {
  return {.provers = Util::map(Decider::prover_table(), [](const Decider::Prover& p) {
            return CmdLine::KnownProver{std::string(p.id), p.options};
          })};
}

int run_phases() {
  try {
    return invoke() ? EXIT_SUCCESS : EXIT_FAILURE;
  } catch (const std::exception& exception) {
    Util::voice().amsg("Vanto exception thrown:\n" + printed_form(exception) + "\n");
    return EXIT_FAILURE;
  }
}

int run(const std::vector<std::string>& argv) {
  // It speaks for the whole run, the command line's warnings included.
  Util::Voice voice;
  try {
    start_up();
    greet();
    CmdLine::process(argv, vocabulary());
    print_info();
    return run_phases();
  } catch (const Exit& exit) {
    return exit.status;
  } catch (const std::exception& exception) {
    voice.emsg("Fatal error: exception " + printed_form(exception) + "\n");
    return fatal_error;
  }
}

}  // namespace
}  // namespace vanto

int main(int argc, char** argv) {
  return vanto::Util::run_on_large_stack([&] { return vanto::run({argv, argv + argc}); });
}
