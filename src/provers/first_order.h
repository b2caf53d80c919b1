// What the back ends for first-order provers share: the way from a sequent to one problem for each
// piece of its goal, and from a problem's text to the prover's output.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "form/fol/translation.h"
#include "form/verdict.h"
#include "provers/signature.h"
#include "util/messages.h"
#include "util/process.h"

namespace vanto::FirstOrder {

using Common::Options;

/// The defaults that all first-order provers have.
Options default_opts();

/// `Voice::msg`, unless the option "Quiet" is set.
void report(const Options& options, LazyText text);
/// Reports the labels of a goal that `interface` has not proved.
void report_failure(const Options& options, std::string_view interface, Form goal);

/// The sequent with the last "EarlyFiltering" percent of its assumptions, as one formula.
Form filter_early(const Options& options, Sequent sequent);
/// `f` as a sequent; under "KeepRtrancl" with reachability encoded by axioms.
Sequent encode_reachability(const Options& options, Form f);

/// What goes into one file.
struct Problem {
  const Fol::Translation& translation;
  /// The translation's, and the fixed ones.
  Fol::Formulas axioms;
  /// Those that "Sorting" and "Filtering" leave.
  std::vector<Fol::Translated> hypotheses;
  Fol::Translated goal;

  Problem(const Options& options, const Fol::Translation& whole, const Fol::Formula& piece);

  /// The symbols of the `chosen` hypotheses, the whole goal and the axioms.
  Signature signature(const std::vector<Fol::Translated>& chosen) const;
};

/// Translates the sequent and proves the pieces of its goal until one fails. If there are several,
/// `mark` is written after each.
Verdict prove_pieces(const Options& options, const Sequent& sequent, std::string_view mark,
                     const std::function<Verdict(const Problem&)>& prove);

/// The comment that opens a file, and the one before a formula. Labels may span lines, and no part
/// of one must reach the prover as input.
std::string head_comment(Form original);
std::string source_comment(Form source);

/// The command, with a wall-clock limit for a prover that overstays its "TimeOut".
Util::Invocation command(const Options& options, std::string program,
                         std::vector<std::string> arguments);

/// Writes the problem to a new file named after `file_stem` and runs the prover on it. What the
/// prover prints, unless it goes to the terminal, is in the result and in a second file.
/// `slow_mark` is written if the run took more than a second.
Util::RunResult run_prover(const Options& options, Util::Invocation invocation,
                           const std::string& file_stem, std::string_view problem,
                           std::string_view slow_mark = {});

}  // namespace vanto::FirstOrder
