// Bringing variables, objects and arrays into being with their initial values.
#pragma once

#include "analyses/interpreter/state.h"

namespace vanto::Interpreter {

/// Creates the global variables of all classes; of two declarations of a name the first counts.
void instantiate_classes(ExecState& state);

// In the activation of the running procedure.
void instantiate_formals(ExecState& state, const Ast::ProcDef& proc, const Values& arguments);
void instantiate_locals(ExecState& state, const Ast::ProcDef& proc);

// Each assigns the new object to the command's target.
void allocate(ExecState& state, const Ast::Alloc& alloc);
void allocate_array(ExecState& state, const Ast::ArrayAlloc& alloc);

}  // namespace vanto::Interpreter
