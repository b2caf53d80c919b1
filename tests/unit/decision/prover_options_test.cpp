// The option lists of the prover table against what the provers read. The command line takes the
// options of a prover's list and no others, so an option read but not listed could never be given.
#include <gmock/gmock.h>

#include <filesystem>
#include <regex>

#include "decision/prover_table.h"
#include "stand_in.h"
#include "support/output.h"
#include "support/program.h"
#include "support/sequent_table.h"
#include "support/settings.h"
#include "util/debug.h"
#include "util/errors.h"
#include "util/messages.h"

namespace vanto {
namespace {

namespace fs = std::filesystem;
using Common::OptionSpec, Common::OptionValue, Common::Options;
using Decider::Problem, Decider::Prover;

/// The option outside `allowed` that `prover` read first on `problem`, as the check tells of it: by
/// its failure, or by the warning of a prover that goes on past a failure.
std::optional<std::string> unlisted_read(const Prover& prover,
                                         const std::vector<OptionSpec>& allowed,
                                         const Problem& problem) {
  Prover restricted = prover;
  restricted.options = allowed;
  std::string failure;
  const std::string output = test::output_of([&] {
    try {
      Decider::decide_in_time(restricted, prover.decide, problem);
    } catch (const Error& error) {
      failure = error.message();
    }
  });
  static const std::regex told("option (\\S+) is read, but its prover does not list it");
  for (const std::string& text : {failure, output})
    if (std::smatch found; std::regex_search(text, found, told)) return found[1].str();
  return std::nullopt;
}

/// Every flag of the list turned on, for the paths that the flags open.
Options with_flags_on(const Prover& prover) {
  Options options = {{"TimeOut", "2"}};
  for (const OptionSpec& spec : prover.options)
    if (spec.value == OptionValue::Flag) options.emplace(spec.name, "yes");
  return options;
}

/// Runs the provers in a directory of their own, on stand-ins that answer nothing at once: every
/// prover then runs to its end, also one that is not installed.
class ProverOptions : public testing::Test {
 protected:
  ProverOptions() {
    for (const char* program : {"z3", "cvc5", "eprover", "vampire8", "SPASS", "paradox", "mona",
                                "coqc", "isabelle-process"})
      stand_ins_.write_script(program, "echo unknown");
    fs::current_path(stand_ins_.path());
    Util::verbose = true;  // for the provers that tell of a failure only then
    Decider::start_provers("options");
  }
  ~ProverOptions() override {
    Decider::stop_provers();
    fs::current_path(previous_);
  }

 private:
  const test::StandIns stand_ins_;
  const fs::path previous_ = fs::current_path();
  const test::SettingsGuard<bool, std::uint64_t> settings_{Util::verbose, Debug::debug_bits};
};

/// Allowed none of its options, a prover stops at the first that it reads; allowed that one too, at
/// the next; and so on, until it has read all that it reads. Each must be on its list.
TEST_F(ProverOptions, EachProverReadsOnlyTheOptionsOfItsList) {
  const char* const sequents[] = {
      "[| (a :: int) < b; b < a + 2 |] ==> b = a + 1",
      "[| (node :: obj) : Node; Node <= Object.alloc; card (A :: objset) = 0 |]"
      " ==> node : Object.alloc & A = {}",
      "[| tree [next]; rtrancl_pt (% u v. u..next = v) a b; a..next = null |] ==> a = b",
  };
  for (const Prover& prover : Decider::prover_table()) {
    std::vector<OptionSpec> read;
    for (const char* text : sequents) {
      const test::DispatchedSequent dispatched = test::dispatched_sequent(text);
      const SqObligation obligation{Common::unknown_pos(), "options", dispatched.sequent};
      for (const Options& options : {Options{{"TimeOut", "2"}}, with_flags_on(prover)}) {
        const Problem problem{dispatched.env, 1, obligation, options};
        while (const std::optional<std::string> name = unlisted_read(prover, read, problem)) {
          const auto listed = std::ranges::find(prover.options, *name, &OptionSpec::name);
          ASSERT_NE(listed, prover.options.end())
              << prover.id << " reads " << *name << ", which its list lacks, on " << text;
          read.push_back(*listed);
        }
      }
    }
    // A prover with options of its own reads some of them; if none is seen, the check is silent.
    const auto own = [](const OptionSpec& spec) { return spec.name != "TimeOut"; };
    if (std::ranges::any_of(prover.options, own)) {
      EXPECT_FALSE(read.empty()) << prover.id << " was seen to read none of its options";
    }
  }
}

}  // namespace
}  // namespace vanto
