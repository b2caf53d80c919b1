// Deciding a sequent with an SMT solver. The answer is `Valid` or `Unknown`: the translation
// forgets too much for a model to be a counterexample. What cannot be translated gives a warning.
#pragma once

#include <string>
#include <string_view>

#include "form/sequent.h"
#include "form/verdict.h"
#include "smtlib/translate.h"
#include "util/common.h"
#include "util/process.h"

namespace vanto::SmtCvcl {

/// Whether to drop the solver's error output and the message about its time limit.
enum class Quiet { No, Yes };

/// Runs `cvcl` if it is on the search path, and otherwise `cvc5`.
Verdict cvcl_prove(Quiet quiet, const Sequent& sequent, const Common::Options& options);
Verdict z3_prove(const Sequent& sequent, const Common::Options& options);

/// "TimeOut", "MaxQuantInst", "TryHeuristics", "KeepRtrancl" and "KeepPointstos".
Common::Options default_opts();

enum class Answer {
  Proved,
  Failed,   ///< a model, an error or the time limit
  Unknown,  ///< the solver gave up by itself, perhaps over too many quantifiers
};

/// One run of a solver on the translation of `sequent`.
Answer invoke_cvcl(const Common::Options& options, const Sequent& sequent,
                   const SmtTranslate::Problem& problem, Quiet quiet);
Answer invoke_z3(const Common::Options& options, const Sequent& sequent,
                 const SmtTranslate::Problem& problem);

/// How `cvcl` itself is run on a benchmark file. Its output is captured.
Util::Invocation cvcl_command(Quiet quiet, const Common::Options& options,
                              const std::string& input_path);

/// Reads the first line of `output` and no other: a solver may report an error and carry on. The
/// line is an answer only if it holds one alone (`Util::is_answer`); any other is `Failed`. `name`
/// says in a debug message where the output is kept.
Answer check_cvcl_results(std::string_view name, std::string_view output);

}  // namespace vanto::SmtCvcl
