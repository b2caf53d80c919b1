/*
 * Evaluates conditions in the running state and turns a false one into an explanation, and one
 * that cannot be evaluated into a warning or a failure. The whole condition is tried first; only
 * if it is false is it normalized and taken apart, and its parts are evaluated again in the same
 * state to find those to blame. The contract checks build on this and hand their report to
 * `fail_unless_resilient`, which throws, or prints and lets the run go on.
 */
#include "analyses/interpreter/checks.h"

#include "analyses/interpreter/evaluation.h"
#include "form/builders.h"
#include "form/connectives.h"
#include "form/match.h"
#include "form/ml_print_form.h"
#include "form/negation_normal_form.h"
#include "form/print_form.h"
#include "form/substitution.h"
#include "util/format.h"
#include "util/lists.h"
#include "util/messages.h"

namespace vanto::Interpreter {

using namespace FormUtil;
using PrintForm::wr_form;

namespace {

/// The negation normal form outside the binders. Inside them it would dissolve the implications
/// that tell which values to try.
Form outer_normal_form(Form f) {
  // The outermost binders are swapped for variables before normalizing and put back afterwards.
  // From `~(p & (ALL x. q))` comes `~p | ~(ALL x. q)`, with the quantifier itself untouched.
  SubstMap binders;
  const Form skeleton = transform(f, [&](Form g, auto& recur) -> Form {
    if (!g.is_binder()) return map_children(g, recur);
    binders.push_back({fmt::format("binder {}", binders.size()), g});
    return mk_var(binders.back().name);
  });
  return nsubst(binders, negation_normal_form(skeleton));
}

/// Of a conjunction only the first false conjunct counts, as the others may depend on it.
Forms find_false_conjuncts(ExecState& state, Form decorated) {
  const Form f = skip_decorations(decorated);
  Forms found;
  if (f.op() == Or) {
    // A false disjunction has only false disjuncts, so all of them are to blame; one that turns
    // out true adds nothing.
    for (Form disjunct : f.args()) Util::append(found, find_false_conjuncts(state, disjunct));
  } else if (is_conjunction(f)) {
    for (Form conjunct : f.args())
      if (!check_form(state, conjunct)) return find_false_conjuncts(state, conjunct);
  } else if (!check_form(state, f)) {
    found.push_back(f);
  }
  return found;
}

void complain_about_subformula(const Forms& false_parts) {
  Util::Voice& voice = Util::voice();
  if (false_parts.empty()) return voice.warn_unplaced("Could not determine false subformula.");
  voice.amsg("\nThese subformulas evaluated to false:\n");
  for (Form f : false_parts) {
    voice.amsg(wr_form(f) + "\n");
    debug([&] { return "i.e.\n" + MlPrintForm::wr_form(f) + "\n"; });
  }
}

/// One side of a contract.
struct Clause {
  const char* kind;
  const char* trace_mark;
  // Called only for a condition that was evaluated and is false; one that cannot be evaluated goes
  // to `fail_unless_resilient` directly.
  void (*on_violation)(const std::string& report);
};

void check_clause(ExecState& state, const Clause& clause, Ident procedure, Form condition) {
  debug([&] { return fmt::format("Checking {}: {}\n\n", clause.kind, wr_form(condition)); });
  const auto report = [&] {
    return fmt::format("\nThe following procedure {} for {} was not satisfied:\n\t{}", clause.kind,
                       procedure, wr_form(condition));
  };
  try {
    // A false condition is also explained in here, so a failure during the explanation ends in the
    // handler below, and `on_violation` is then not called.
    if (assert_form(state, condition)) return Util::voice().amsg(clause.trace_mark);
  } catch (const InterpreterFailure& failure) {
    return fail_unless_resilient(failure.message() + report());
  }
  clause.on_violation(report());
}

}  // namespace

bool assert_form(ExecState& state, Form f) {
  if (check_form(state, f)) return true;
  complain_about_subformula(find_false_conjuncts(state, outer_normal_form(f)));
  return false;
}

bool resilient_check_form(ExecState& state, Form f) {
  try {
    return check_form(state, f);
  } catch (const InterpreterFailure& failure) {
    Util::voice().amsg("\nWARNING: " + failure.message() + "\n");
  } catch (const Error&) {
    Util::voice().amsg("\nWARNING: resilient_check_form failed on " + wr_form(f));
  }
  return false;
}

void report_and_continue(const std::string& report) {
  Util::voice().amsg(report + "\nContinuing to execute...\n");
}

void fail_unless_resilient(const std::string& report) {
  if (!Util::resilient) throw InterpreterFailure(report);
  report_and_continue(report);
}

void evaluate_preconditions(ExecState& state, Ident procedure, Form precondition) {
  check_clause(state, {"precondition", "[", fail_unless_resilient}, procedure, precondition);
}

void evaluate_postconditions(ExecState& state, Ident procedure, Form postcondition) {
  check_clause(state, {"postcondition", "]", fail_unless_resilient}, procedure, postcondition);
}

}  // namespace vanto::Interpreter
