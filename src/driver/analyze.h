// The verification driver: goes through the classes, methods and lemmas of the task, and has their
// obligations proved.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ast/ast.h"
#include "form/sequent.h"
#include "util/common.h"

namespace vanto::Analyze {

/// Refuses a task that names a class, method or lemma that `program` lacks, as a command line that
/// cannot be read is refused: such a run would verify less than it was asked to.
void check_task(const Ast::Program& program, const Common::Task& task);

/// True if every selected item is verified. All of them are tried, and a summary is printed. The
/// analyses that infer loop invariants write them into `program`, and `task` has passed
/// `check_task`.
bool analyze(Ast::Program& program, const Common::Task& task);

/// Verifies the procedure under each refinement mapping of its module.
bool analyze_proc(Ast::Program& program, Ast::ImplModule& module, Ast::ProcDef& proc);

/// Proves the obligations as one run of the decision procedures. The run counts as a method in the
/// summary, unless its name ends in "_INIT". `unproved` is given the index of each obligation that
/// no prover proved.
bool process_obligations(const std::string& run_name, const std::vector<Obligation>& obligations,
                         const std::function<void(std::size_t)>& unproved = {});

}  // namespace vanto::Analyze
