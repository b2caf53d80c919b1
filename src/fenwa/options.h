// The switches of the shape analysis.
#pragma once

#include <string>

namespace vanto::FenwaOptions {

// These come from the command line.
inline bool progress = true;  ///< refinement may narrow a region when it finds no new predicate
inline bool no_splitting = false;
inline bool pred_discovery = true;
inline bool refine = true;
inline bool extra_precise = false;
inline bool instantiation = true;  ///< contexts speak of the program variables, without quantifiers
inline bool context = true;
inline bool abstract_final = false;  ///< the code after the last loop is abstracted too
inline std::string art_file = "art.dot";
inline bool print_art = false;

// No option changes these.
inline bool iterator_preds = true;
inline bool carry = true;
inline bool shortcuts = true;      ///< some questions are settled without the decider
inline bool disjunctwise = false;  ///< one Boolean heap at a time, rather than their disjunction
inline bool report_counterexample = true;
inline bool extra_context = false;       ///< intermediate results are checked with the decider
inline bool region_local_preds = false;  ///< what refinement finds is kept from the location

/// Copies the command-line settings into the switches.
void readCmdLine();

}  // namespace vanto::FenwaOptions
