// Checking specifications during a run, and explaining those that are false.
#pragma once

#include "analyses/interpreter/state.h"

namespace vanto::Interpreter {

/// Does `f` hold? If not, prints the parts of it that are to blame.
bool assert_form(ExecState& state, Form f);

/// Does `f` hold? One that cannot be evaluated gives a warning, and counts as false.
bool resilient_check_form(ExecState& state, Form f);

/// Under -resilient prints the report; otherwise it is an `InterpreterFailure`.
void fail_unless_resilient(const std::string& report);
void report_and_continue(const std::string& report);

// A condition that cannot be evaluated stops the run, and so does a false precondition or
// postcondition, unless -resilient is given.
void evaluate_preconditions(ExecState& state, Ident procedure, Form precondition);
void evaluate_postconditions(ExecState& state, Ident procedure, Form postcondition);

}  // namespace vanto::Interpreter
