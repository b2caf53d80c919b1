// The code section of a method: a command that stands for one run of it, with variables of its own,
// so that it can be put in sequence with the section of another method.
#pragma once

#include "analyses/commute/methods.h"
#include "analyses/commute/renaming.h"

namespace vanto::Commute {

struct CodeSection {
  Ast::Command command;
  /// The variables that stand for its inputs.
  Idents arguments;
};

/// The renamed body, in which calls do nothing unless their callee is inlined.
Ast::Command extract_invocation_section(const Ast::ProcDef& proc, const RenameMap& map);

/// The update section: a call of the method with arbitrary arguments, on the receiver `this`.
CodeSection mk_proccall(const MethodInfo& method);

/// The update section of an update method, and the invocation section of any other, whose variables
/// get their names from `fresh`.
CodeSection extract_code(const MethodInfo& method, const NameFunction& fresh);

}  // namespace vanto::Commute
