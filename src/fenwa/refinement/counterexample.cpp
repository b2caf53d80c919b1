/*
 * Turns an error trace into text and ends the run where the outcome calls for it. `print_trace`
 * builds the text from one `print_step` per region and the prettified property, for real and
 * spurious counterexamples alike. Of the three reports, only the spurious one returns to its
 * caller.
 */
#include "fenwa/refinement/counterexample.h"

#include "fenwa/abstraction/states.h"
#include "fenwa/formulas.h"
#include "fenwa/refinement/debug.h"
#include "form/decorations.h"
#include "form/sequent.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/strings.h"

namespace vanto::FenwaRefine {

using namespace FormUtil;
using FenwaRegion::Region;

namespace {

std::string prettify_form(Form f) {
  return string_of_sequent(sequent_of_form(
      strip_types(FenwaUtil::normalize_form(FenwaUtil::BoolLiterals::Eliminate, f))));
}

std::string print_step(const Region& r, const FenwaProgram::Transition& transition) {
  // Keeps only the local predicates that are handed down to the region's own point.
  const FenwaPred::Preds preds = Util::filter(
      r.local_preds, [&](const FenwaPred::PredDecl& p) { return inherits_to(r.pp, p); });
  return fmt::format("Predicates:\n{}\nAbstract state:\n{}\nTransition:\n{}",
                     Util::join("", preds, FenwaPred::print_pred_decl),
                     FenwaAbstraction::print_abs_states(r.states), print_command(r.pp, transition));
}

std::string print_trace(const char* title, const ErrorTrace& trace) {
  std::string text = fmt::format("\n\n{}:\n\nError trace:\n\n", title);
  // An edge is stored in the child, so each step pairs the parent's state with the child's
  // command. Regions R0, R1, R2 give R0 with the edge of R1, then R1 with that of R2. The trace
  // must not be empty.
  for (auto r = trace.regions.begin() + 1; r != trace.regions.end(); ++r)
    text += print_step(*(*r)->edge.parent, {(*r)->edge.command, (*r)->pp});
  // The last region has no child in the trace; its step shows the path to the assertion, with a
  // default point as target.
  text += print_step(*trace.regions.back(), {trace.violated.path, Ast::ProgramPoint()});
  return text + "Violated property:\n\n" + prettify_form(trace.violated.formula) + "\n\n";
}

}  // namespace

void report_real_counterexample(const ErrorTrace& trace) {
  Util::voice().amsg(print_trace("COUNTEREXAMPLE", trace));
  throw RealCounterexample();
}

void abort_on_unanswered_query() {
  Util::voice().amsg(
      "\nA prover gave no answer, so whether the assertion fails is not known. Abort analysis.\n");
  throw Exit{1};
}

void report_spurious_counterexample(const ErrorTrace& trace, Form precondition) {
  debug(1, [&] {
    return print_trace("SPURIOUS COUNTEREXAMPLE", trace) +
           "Last violated weakest precondition:\n\n" + prettify_form(precondition) + "\n\n";
  });
}

}  // namespace vanto::FenwaRefine
