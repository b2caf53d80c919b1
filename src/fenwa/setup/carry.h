// The contexts of the locations: facts that are found cheaply, before the fixed point. Candidates
// are spread over the program, and then each is dropped wherever a transition may break it.
#pragma once

#include "fenwa/program.h"

namespace vanto::FenwaCarry {

/// Proposes the facts at `pp`, and wherever it leads but at the exit.
void propagate(FenwaProgram::Program& program, Ast::ProgramPoint pp, const Forms& facts);

/// Proposes `f m = n` behind each transition that sets `m` to some `a` and `n` to `f a`.
void speculate(FenwaProgram::Program& program);

/// Keeps the largest part of the contexts that every transition preserves, and drops the predicates
/// that only repeat it.
void fix(FenwaProgram::Program& program);

/// All three, with the conjuncts of the precondition proposed at the initial location.
void analyze(FenwaProgram::Program& program);

}  // namespace vanto::FenwaCarry
