#include "decision/decider.h"

#include <algorithm>
#include <map>
#include <span>

#include "decision/forked_group.h"
#include "decision/isabelle/lemma_file.h"
#include "decision/portfolio.h"
#include "decision/splitter.h"
#include "form/type_reconstruct.h"
#include "util/debug.h"
#include "util/format.h"
#include "util/held_output.h"
#include "util/settings.h"

namespace vanto::Decider {
namespace {

constexpr auto debug_id = Debug::register_debug_module("Decider");

// The sequent numbers that stand for no place in an obligation.
constexpr int unsplit_number = 0;
constexpr int forked_number = 42;

using Sequents = std::span<const TypedSequent>;

bool prove(const SqObligation& obligation, const TypeEnv& env, int number) {
  if (CmdLine::try_hard) return prove_sqob_recursively(obligation, env, number) == Verdict::Valid;
  return prove_sqob(obligation, env, number);
}

bool prove_all(const Obligation& obligation, Sequents sequents, FailFast fail_fast) {
  bool all_proved = true;
  int number = 0;
  for (const auto& [sequent, env] : sequents) {
    ++number;
    Debug::debug_lmsg(debug_id, 0, [&] {
      return fmt::format("\nProving sequent {} of {}.   ", number, sequents.size());
    });
    const SqObligation part{obligation.pos, obligation.name + std::to_string(number), sequent};
    all_proved &= prove(part, env, number);
    if (!all_proved && fail_fast == FailFast::Yes) break;
  }
  return all_proved;
}

// A forked copy answers with one of these, followed by the lemmas that it used, a line break and
// its statistics.
constexpr char proved_mark = '+';
constexpr char failed_mark = '-';

/// A sequent proved under -maxvcpar stands apart from its obligation, wherever it is proved.
bool prove_apart(const TypedSequent& s) {
  return prove({Common::unknown_pos(), "", s.sequent}, s.env, forked_number);
}

std::string prove_in_copy(const TypedSequent& s) {
  clear_stats();
  const bool proved = prove_apart(s);
  return (proved ? proved_mark : failed_mark) + Vclemmas::packed_uses() + '\n' + pack_stats();
}

/// Nothing if the copy died.
using Answer = std::optional<std::string>;

bool says_proved(const Answer& answer) { return answer && answer->front() == proved_mark; }

void take_over_statistics(const Answer& answer) {
  if (!answer) return incr_prover_stat(checker_after_splitting, {}, {.attempts = 1});
  const std::string_view packed = std::string_view(*answer).substr(1);
  const std::size_t uses_end = packed.find('\n');
  if (uses_end == packed.npos) throw InvalidArgument("Decider.take_over_statistics");
  Vclemmas::add_packed_uses(packed.substr(0, uses_end));
  add_packed_stats(packed.substr(uses_end + 1));
}

/// Reports in the order of the sequents, whichever copy ends first, so that two runs print the
/// same. A copy that is stopped early, under fail-fast, counts as one that died: its sequent was
/// offered and not proved, however soon the failure of a sibling came.
bool prove_chunk(Sequents chunk, FailFast fail_fast) {
  // A lone sequent has nothing to run beside, so a fork would only cost time.
  if (chunk.size() == 1) return prove_apart(chunk.front());
  const std::vector<UnixUtil::HeldOutput> outputs(chunk.size());
  ForkedGroup copies(chunk.size(), [&](std::size_t i) {
    outputs[i].divert();
    return prove_in_copy(chunk[i]);
  });
  bool all_proved = true;
  std::map<std::size_t, Answer> answers;
  while (const auto outcome = copies.next()) {
    answers[outcome->member] = outcome->answer;
    all_proved &= says_proved(outcome->answer);
    if (!all_proved && fail_fast == FailFast::Yes) break;
  }
  for (std::size_t i = 0; i < chunk.size(); ++i) {
    const auto ended = answers.find(i);
    if (ended == answers.end()) {
      take_over_statistics(std::nullopt);
      continue;
    }
    outputs[i].print();
    take_over_statistics(ended->second);
  }
  return all_proved;
}

bool prove_all_concurrently(Sequents sequents, std::size_t chunk_size, FailFast fail_fast) {
  bool all_proved = true;
  while (!sequents.empty() && (all_proved || fail_fast == FailFast::No)) {
    const Sequents chunk = sequents.first(std::min(chunk_size, sequents.size()));
    sequents = sequents.subspan(chunk.size());
    all_proved &= prove_chunk(chunk, fail_fast);
  }
  return all_proved;
}

}  // namespace

void start(const std::string& run_name) {
  clear_stats();
  start_provers(run_name);
}

void stop(CountsAsMethod counts) {
  stop_provers();
  print_stats(counts);
  Vclemmas::stop();
}

bool split_and_decide(const Obligation& obligation, FailFast fail_fast) {
  const auto [form, env] = TypeReconstruct::reconstruct_types({}, obligation.form);
  if (CmdLine::no_vc_split) {
    return prove({obligation.pos, obligation.name, {{}, form}}, env, unsplit_number);
  }
  const std::vector<TypedSequent> sequents = generate_sequents(env, form);
  if (CmdLine::concurrency && CmdLine::max_vc_par > 0) {
    return prove_all_concurrently(sequents, CmdLine::max_vc_par, fail_fast);
  }
  return prove_all(obligation, sequents, fail_fast);
}

bool ob_valid(const Obligation& obligation, FailFast fail_fast) {
  return CmdLine::verify && split_and_decide(obligation, fail_fast);
}

bool traced_valid(Debug::Module caller, const Obligation& obligation, FailFast fail_fast) {
  Debug::debug_lmsg(caller, 0, [&] {
    return fmt::format("\nVERIFICATION CONDITION:\n{}\n",
                       Util::verbose ? FormUtil::string_of_oblig(obligation)
                                     : FormUtil::short_string_of_oblig(obligation));
  });
  const bool proved = ob_valid(obligation, fail_fast);
  Debug::debug_lmsg(caller, 0, [&] {
    return fmt::format("\nVERIFICATION CONDITION {} is {}.\n", FormUtil::name_of_oblig(obligation),
                       proved ? "VALID" : "INVALID");
  });
  return proved;
}

bool valid(Form f) { return ob_valid(FormUtil::form_to_oblig(f), FailFast{CmdLine::fail_fast}); }

bool ff_valid(Form f) { return ob_valid(FormUtil::form_to_oblig(f), FailFast::Yes); }

}  // namespace vanto::Decider
